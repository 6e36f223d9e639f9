// Labels and jumps: the label table, the return stack and the LABEL, GOTO, GOSUB and RETURN
// statements. A jump stores the line before the one to run next; here that is the label
// line itself, so the run continues after it.
#include "exec/labels.h"

#include "exec/interpreter.h"
#include "exec/splitters.h"

namespace vel {

namespace {

constexpr int32_t Max_Return_Depth = 999;

}  // namespace

bool Is_Label(const RunState& run, std::string_view name, int32_t& line) {
  const auto& labels = run.Tableau_Labels;
  for (int32_t k = 1; k <= labels.Count && static_cast<size_t>(k) < labels.Entries.size(); ++k) {
    if (labels.Entries[static_cast<size_t>(k)].Name == name) {
      line = labels.Entries[static_cast<size_t>(k)].Line;
      return true;
    }
  }
  return false;
}

void Insere_Label(RunState& run, std::string_view name, int32_t line) {
  auto& labels = run.Tableau_Labels;
  LabelEntry& e = labels.At_Grow(labels.Count + 1);
  e.Name = Text(name);
  e.Line = line;
  ++labels.Count;
}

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

int32_t Cherche_Label_Dans_Source(const RunState& run, std::string_view name) {
  Text wanted = Text(name) + ":";
  int32_t found = -1;
  for (size_t i = 0; i < run.Lignes.size(); ++i) {
    if (Upper(run.Lignes[i]) != wanted) continue;
    if (found >= 0) return -2;
    found = static_cast<int32_t>(i);
  }
  return found;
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
  Text list = in.run.Parametre[1];
  Text name;
  while (Extrait_Gauche_LABEL(list, name)) {
    int32_t line = 0;
    if (Is_Label(in.run, name, line)) Erreur_Execution(in, 68);  // Label defined twice
    if (!Syntaxe_Label(name)) Erreur_Execution(in, 70);          // Label not defined (LABEL)
    int32_t found = Cherche_Label_Dans_Source(in.run, name);
    if (found == -2) Erreur_Execution(in, 149);                  // LABEL found several times
    if (found == -1) Erreur_Execution(in, 70);
    Insere_Label(in.run, name, found);
  }
}

// GOTO and GOSUB take the label exactly as it follows the keyword and its one blank.
void Instruction_GOTO(Interpreter& in) {
  int32_t line = 0;
  if (!Is_Label(in.run, std::string_view(in.run.Texte_Ligne).substr(5), line))
    Erreur_Execution(in, 56);  // Not a legal label
  in.run.Ligne_Courante = line;
}

void Instruction_GOSUB(Interpreter& in) {
  int32_t line = 0;
  if (!Is_Label(in.run, std::string_view(in.run.Texte_Ligne).substr(6), line))
    Erreur_Execution(in, 56);
  if (!Empile_Retour(in.run, in.run.Ligne_Courante))
    Erreur_Structure(in, 27);  // Too much nested GOSUB or EVENTS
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
  Erreur_Execution(in, 83);  // RETURN without GOSUB
}

}  // namespace vel
