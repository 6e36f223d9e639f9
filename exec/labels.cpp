// Labels and jumps: the label table, the return stack and the LABEL, GOTO, GOSUB and RETURN
// statements. A jump stores the line before the one to run next; here that is the label
// line itself, so the run continues after it.
#include "exec/labels.h"

#include "exec/interpreter.h"
#include "exec/keywords.h"
#include "exec/splitters.h"

namespace vel {

namespace {

constexpr int32_t Max_Return_Depth = 999;

}  // namespace

bool Is_Label(const RunState& run, std::string_view name, int32_t& line) {
  return run.Tableau_Labels.Find(name, line);
}

void Insere_Label(RunState& run, std::string_view name, int32_t line) { run.Tableau_Labels.Insert(name, line); }

bool Syntaxe_Label(std::string_view name) {
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (!Is_Letter(c) && !Is_Digit(c) && c != '_') return false;
  }
  return true;
}

bool Controle_Label(const RunState& run, std::string_view name) {
  int32_t line = 0;
  return Is_Label(run, name, line);
}

int32_t Cherche_Label_Dans_Source(RunState& run, std::string_view name) {
  // Prepared lines never change during a run: they are indexed once, at the first lookup.
  LabelTable& labels = run.Tableau_Labels;
  if (!labels.Lines_Indexed) {
    labels.Lines_Indexed = true;
    for (size_t i = 0; i < run.Lignes.size(); ++i) {
      const Text& line = run.Lignes[i];
      if (line.empty() || line.back() != ':') continue;
      Text key = Upper(std::string_view(line).substr(0, line.size() - 1));
      auto [it, fresh] = labels.Label_Lines.emplace(std::move(key), static_cast<int32_t>(i));
      if (!fresh) it->second = -2;
    }
  }
  const auto it = labels.Label_Lines.find(name);
  return it == labels.Label_Lines.end() ? -1 : it->second;
}

bool Empile_Retour(RunState& run, int32_t line) {
  if (run.Profondeur_Retour + 1 > Max_Return_Depth) return false;
  ++run.Profondeur_Retour;
  size_t depth = static_cast<size_t>(run.Profondeur_Retour);
  if (run.Pile_Retour.size() <= depth) run.Pile_Retour.resize(depth + 1);
  run.Capacite_Retour = static_cast<int32_t>(run.Pile_Retour.size());
  run.Pile_Retour[depth] = line;
  return true;
}

void Instruction_LABEL(Interpreter& in) {
  const Text& list = in.run.Parametre[1];
  size_t pos = 0;
  std::string_view name;
  while (Next_LABEL_Name(list, pos, name)) {
    int32_t line = 0;
    if (Is_Label(in.run, name, line)) Erreur_Execution(in, Err::Label_Defined_Twice);
    if (!Syntaxe_Label(name)) Erreur_Execution(in, Err::Label_Not_Defined);
    int32_t found = Cherche_Label_Dans_Source(in.run, name);
    if (found == -2) Erreur_Execution(in, Err::Label_Found_Several_Times);
    if (found == -1) Erreur_Execution(in, Err::Label_Not_Defined);
    Insere_Label(in.run, name, found);
  }
}

// GOTO and GOSUB take the label exactly as it follows the keyword and its one blank, upper
// case and untrimmed (the Raw_Upper shape): "GOTO  A" names the label " A".
void Instruction_GOTO(Interpreter& in) {
  int32_t line = 0;
  if (!Is_Label(in.run, in.run.Parametre[1], line)) Erreur_Execution(in, Err::Not_A_Legal_Label);
  in.run.Ligne_Courante = line;
}

void Instruction_GOSUB(Interpreter& in) {
  int32_t line = 0;
  if (!Is_Label(in.run, in.run.Parametre[1], line)) Erreur_Execution(in, Err::Not_A_Legal_Label);
  if (!Empile_Retour(in.run, in.run.Ligne_Courante))
    Erreur_Structure(in, StructErr::Too_Much_Nesting);
  in.run.Ligne_Courante = line;
}

void Instruction_RETURN(Interpreter& in) {
  RunState& run = in.run;
  if (run.Profondeur_Retour > 0) {
    run.Ligne_Courante = run.Pile_Retour[static_cast<size_t>(run.Profondeur_Retour)];
    --run.Profondeur_Retour;
    return;
  }
  if (run.Dans_Evenement) {
    // The label of a queued event has finished: hand control back to the queue runner.
    run.Dans_Evenement = false;
    run.Arret = true;
    return;
  }
  Erreur_Execution(in, Err::Return_Without_Gosub);
}

namespace {

constexpr Keyword Rows[] = {
    {"RETURN", ArgShape::None, Instruction_RETURN, {}},
    {"GOSUB", ArgShape::Raw_Upper, Instruction_GOSUB, {}},
    {"GOTO", ArgShape::Raw_Upper, Instruction_GOTO, {}},
    {"LABEL", ArgShape::A1U, Instruction_LABEL, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Labels() { return Rows; }

}  // namespace vel
