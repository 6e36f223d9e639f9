// Execute_Ligne: recognises the keyword of the current line, fills the argument slots by the
// row's shape and runs the statement. A line without keyword is an assignment, a label line
// or a SUB call. Errors unwind the statement as StatementAbort, caught here once they have
// been reported.
#include "exec/dispatcher.h"

#include <new>

#include "exec/assignment.h"
#include "exec/interpreter.h"
#include "exec/keywords.h"
#include "exec/labels.h"
#include "exec/splitters.h"
#include "exec/sub_calls.h"

namespace vel {

namespace {

// The text between two positions of the line, trimmed; empty when they are out of order.
Text Between(std::string_view line, size_t from, size_t to) {
  if (from > line.size() || to < from) return Text();
  return Trim(line.substr(from, to - from));
}

// FOR variable = start TO end [STEP step], read on the upper-cased line into Parametre[1..4].
void Parse_FOR(Interpreter& in) {
  RunState& run = in.run;
  std::string_view line = run.Texte_Ligne;
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) Erreur_Execution(in, Err::Equals_Missing);
  size_t to = line.find(" TO ");
  if (to == std::string_view::npos) Erreur_Execution(in, Err::To_Missing);
  run.Parametre[1] = Between(line, 4, equals);
  run.Parametre[2] = Between(line, equals + 1, to);
  size_t step = line.find("STEP ");
  if (step != std::string_view::npos) {
    run.Parametre[3] = Between(line, to + 4, step);
    run.Parametre[4] = Trim(line.substr(step + 5));
  } else {
    run.Parametre[3] = Trim(line.substr(to + 4));
    run.Parametre[4] = Text(1, '1');
  }
}

// Fills the argument slots by the row's shape.
void Fill_Arguments(Interpreter& in, Shape shape) {
  RunState& run = in.run;
  size_t blank = run.Ligne_Ecrite.find(' ');
  std::string_view written = blank == Text::npos ? std::string_view() : std::string_view(run.Ligne_Ecrite).substr(blank + 1);
  std::string_view upper = blank == Text::npos ? std::string_view() : std::string_view(run.Texte_Ligne).substr(blank + 1);
  switch (shape) {
    case Shape::A1: run.Parametre[1] = Trim(written); break;
    case Shape::A1U: run.Parametre[1] = Trim(upper); break;
    case Shape::P2: case Shape::P3: case Shape::P4: case Shape::P5: {
      int n = 2 + static_cast<int>(shape) - static_cast<int>(Shape::P2);
      Separe_Expression(in, written, n);
      if (run.Erreur_Separation) Erreur_Execution(in, Err::Wrong_Parameter_Count);
      break;
    }
    case Shape::For_Form: Parse_FOR(in); break;
    default: break;
  }
}

void Execute_Statement(Interpreter& in) {
  RunState& run = in.run;
  for (size_t k = 1; k < run.Parametre.size(); ++k) run.Parametre[k].clear();
  run.Code_Commande = 0;
  run.Erreur_Separation = false;
  run.Ligne_Ecrite = run.Texte_Ligne;
  run.Texte_Ligne = Upper(run.Texte_Ligne);

  if (const KeywordEntry* entry = Recognise_Keyword(run.Texte_Ligne)) {
    run.Code_Commande = entry->Code;
    Shape shape = entry->Row->Form;
    if (shape == Shape::Skip_Args || shape == Shape::Skip_None) return;
    Fill_Arguments(in, shape);
    if (entry->Row->Run) entry->Row->Run(in);
    return;
  }

  if (run.Texte_Ligne.find('=') != Text::npos && Affectation(in)) return;

  const Text& line = run.Texte_Ligne;
  if (line.size() >= 2 && line.back() == ':' &&
      Controle_Label(run, std::string_view(line).substr(0, line.size() - 1)))
    return;

  Appel_Sub(in);
}

}  // namespace

void Execute_Ligne(Interpreter& in) {
  try {
    Execute_Statement(in);
  } catch (const StatementAbort&) {
    // Already reported: the trap has moved Ligne_Courante, or Arret is set.
  } catch (const std::bad_alloc&) {
    Erreur_Plateforme(in, "Out of memory");
  }
}

}  // namespace vel
