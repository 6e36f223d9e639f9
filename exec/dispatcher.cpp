// Execute_Ligne: recognises the keyword of the current line, fills the argument slots by the
// row's shape and runs the statement. A line without keyword is an assignment, a label line
// or a SUB call. Errors unwind the statement as StatementAbort, caught here once they have
// been reported. This is the one place that cuts a line into argument texts; the rows of the
// comment statement, whose lines are skipped, are at the bottom.
#include "exec/dispatcher.h"

#include <memory>
#include <new>

#include "eval/fast/fast_path.h"
#include "exec/assignment.h"
#include "exec/event_seam.h"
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

// IF: the single-line form when the upper-cased line has " THEN " anywhere. Its condition is
// the line as written from `start` (after "IF ") to " THEN ", its statement the rest after
// " THEN ", trimmed. The block form's condition is all of the line from `start`.
void Parse_IF(Interpreter& in, size_t start) {
  RunState& run = in.run;
  std::string_view written = run.Ligne_Ecrite;
  size_t then = run.Texte_Ligne.find(" THEN ");
  if (then == Text::npos) {
    run.Parametre[1].assign(written.substr(start));
    return;
  }
  if (then > start) run.Parametre[1].assign(written.substr(start, then - start));
  run.Parametre[2].assign(Trim_View(written.substr(then + 6)));
}

// Fills the argument slots by the row's shape. A keyword holds no blank and a line that takes
// arguments begins with its keyword and a blank, so the line's first blank ends the keyword;
// the upper-cased line has its blanks where the written one has them.
void Fill_Arguments(Interpreter& in, ArgShape shape) {
  RunState& run = in.run;
  size_t blank = run.Ligne_Ecrite.find(' ');
  std::string_view written = blank == Text::npos ? std::string_view() : std::string_view(run.Ligne_Ecrite).substr(blank + 1);
  std::string_view upper = blank == Text::npos ? std::string_view() : std::string_view(run.Texte_Ligne).substr(blank + 1);
  switch (shape) {
    case ArgShape::A1: run.Parametre[1] = Trim(written); break;
    case ArgShape::A1U: run.Parametre[1] = Trim(upper); break;
    case ArgShape::Raw_Upper: run.Parametre[1].assign(upper); break;
    case ArgShape::P2: case ArgShape::P3: case ArgShape::P4: case ArgShape::P5: {
      int n = 2 + static_cast<int>(shape) - static_cast<int>(ArgShape::P2);
      Separe_Expression(in, written, n);
      if (run.Erreur_Separation) Erreur_Execution(in, Err::Wrong_Parameter_Count);
      break;
    }
    case ArgShape::Condition: run.Parametre[1].assign(written); break;
    case ArgShape::If_Form: Parse_IF(in, blank + 1); break;
    case ArgShape::For_Form: Parse_FOR(in); break;
    case ArgShape::None: case ArgShape::Skip_Args: case ArgShape::Skip_None: break;
  }
}

// The kept recognition of the current line, or nullptr when it may not be kept (the fast path
// is off). A Reexecuter text (the statement after THEN) has the one kept beside its line's.
fast::LineRecognition* Line_Slot(Interpreter& in) {
  const RunState& run = in.run;
  fast::FastState& f = *in.fast;
  if (!f.Enabled || run.Ligne_Courante < 0) return nullptr;
  const size_t index = static_cast<size_t>(run.Ligne_Courante);
  if (index >= f.Lines.size()) {
    if (index >= run.Lignes.size()) return nullptr;
    f.Lines.resize(run.Lignes.size());
  }
  fast::LineRecognition& line = f.Lines[index];
  if (!run.Reexecuter) return &line;
  if (!line.Then) line.Then = std::make_unique<fast::LineRecognition>();
  return line.Then.get();
}

// Runs a recognised line: the keyword's statement, or the line without keyword below, whose
// "=" and target come from the kept recognition when there is one.
void Run_Recognised(Interpreter& in, const KeywordEntry* entry, const fast::LineRecognition* kept);

// True when the kept recognition was made from the text of the current line. The line is in
// Lignes when the run loop left it there, otherwise in Texte_Ligne.
bool Kept_Is_Current(Interpreter& in, fast::LineRecognition& kept, bool in_lines) {
  RunState& run = in.run;
  fast::FastState& f = *in.fast;
  if (f.Fault == fast::Planted_Fault::Line_Cache_Stale) return true;
  if (!in_lines) return kept.Written == run.Texte_Ligne;
  if (kept.Same_As_Source == f.Loop_Epoch) return true;
  if (kept.Written != run.Lignes[static_cast<size_t>(run.Ligne_Courante)]) return false;
  kept.Same_As_Source = f.Loop_Epoch;
  return true;
}

// Runs the current line from its kept recognition, found equal to it.
[[gnu::always_inline]] inline void Run_Kept(Interpreter& in, fast::LineRecognition& kept, bool in_lines) {
  RunState& run = in.run;
  run.Code_Commande = kept.Code;
  run.Erreur_Separation = false;
  // The statements loops run most have a compiled form that reads no argument slot.
  if (!fast::Run_Kept_Line(in, kept)) Run_Kept_Usual(in, kept, in_lines);
}

void Execute_Statement(Interpreter& in) {
  RunState& run = in.run;
  const bool in_lines = run.Texte_Dans_Lignes;
  run.Texte_Dans_Lignes = false;
  fast::LineRecognition* kept = Line_Slot(in);
  // The plan memos and statement caches of this line (its second part for a Reexecuter text).
  fast::FastState& f = *in.fast;
  f.Current_Line = -1;
  if (f.Enabled && run.Ligne_Courante >= 0 && static_cast<size_t>(run.Ligne_Courante) < f.Lines.size()) {
    f.Current_Line = run.Ligne_Courante;
    f.Current_Part = run.Reexecuter ? 1 : 0;
  }
  if (kept && kept->Valid && !f.Check && Kept_Is_Current(in, *kept, in_lines)) return Run_Kept(in, *kept, in_lines);

  if (in_lines) run.Texte_Ligne = run.Lignes[static_cast<size_t>(run.Ligne_Courante)];
  for (size_t k = 1; k < run.Parametre.size(); ++k) run.Parametre[k].clear();
  run.Code_Commande = 0;
  run.Erreur_Separation = false;
  run.Ligne_Ecrite = run.Texte_Ligne;
  run.Texte_Ligne = Upper(run.Texte_Ligne);

  const KeywordEntry* entry = Recognise_Keyword(run.Texte_Ligne);
  if (entry) {
    run.Code_Commande = entry->Code;
    ArgShape shape = entry->Row->Shape;
    if (shape != ArgShape::Skip_Args && shape != ArgShape::Skip_None) Fill_Arguments(in, shape);
  }
  // Recognition and arguments depend on the line's text alone; a line whose arguments failed
  // (errors 24 to 26) raised before this point and is recognised again next time.
  if (kept) {
    // Check mode: the kept recognition must be the one just made.
    const size_t equals = entry ? Text::npos : run.Texte_Ligne.find('=');
    const std::string_view target =
        equals == Text::npos ? std::string_view() : Trim_View(std::string_view(run.Texte_Ligne).substr(0, equals));
    if (kept->Valid && in.fast->Check && kept->Written == run.Ligne_Ecrite &&
        (kept->Upper != run.Texte_Ligne || kept->Entry != entry || kept->Code != run.Code_Commande ||
         kept->Parametre != run.Parametre || kept->Equals != equals || kept->Target != target))
      in.fast->Record_Mismatch("line " + run.Ligne_Ecrite);
    // Another text at this index (another program): what was compiled for the old one goes.
    if (!kept->Valid || kept->Written != run.Ligne_Ecrite) kept->Compiled = fast::FastLine{};
    kept->Valid = true;
    kept->Same_As_Source = 0;
    kept->Equals = equals;
    kept->Target.assign(target);
    kept->Written = run.Ligne_Ecrite;
    kept->Upper = run.Texte_Ligne;
    kept->Entry = entry;
    kept->Code = run.Code_Commande;
    for (size_t k = 1; k < run.Parametre.size(); ++k) kept->Parametre[k] = run.Parametre[k];
  }
  if (entry && (entry->Row->Shape == ArgShape::Skip_Args || entry->Row->Shape == ArgShape::Skip_None)) return;
  Run_Recognised(in, entry, nullptr);
}

void Run_Recognised(Interpreter& in, const KeywordEntry* entry, const fast::LineRecognition* kept) {
  RunState& run = in.run;
  if (entry) {
    if (entry->Row->Run) entry->Row->Run(in);
    return;
  }

  // An assignment: the target is the upper-cased line before the first "=", trimmed; the
  // value is the line as written after it.
  const size_t equals = kept ? kept->Equals : run.Texte_Ligne.find('=');
  if (equals != Text::npos &&
      Affectation(in, kept ? std::string_view(kept->Target) : Trim_View(std::string_view(run.Texte_Ligne).substr(0, equals)),
                  std::string_view(run.Ligne_Ecrite).substr(equals + 1)))
    return;

  const Text& line = run.Texte_Ligne;
  if (line.size() >= 2 && line.back() == ':' &&
      Controle_Label(run, std::string_view(line).substr(0, line.size() - 1)))
    return;

  Appel_Sub(in, run.Ligne_Ecrite);
}

}  // namespace

void Run_Kept_Usual(Interpreter& in, fast::LineRecognition& kept, bool in_lines) {
  RunState& run = in.run;
  // The line as written becomes Ligne_Ecrite: Texte_Ligne holds it (just compared) unless
  // it is still in Lignes.
  if (in.fast->Fault == fast::Planted_Fault::Line_Cache_Stale || in_lines) run.Ligne_Ecrite = kept.Written;
  else run.Ligne_Ecrite.swap(run.Texte_Ligne);
  run.Texte_Ligne = kept.Upper;
  for (size_t k = 1; k < run.Parametre.size(); ++k)
    if (!kept.Parametre[k].empty() || !run.Parametre[k].empty()) run.Parametre[k] = kept.Parametre[k];
  const auto* entry = static_cast<const KeywordEntry*>(kept.Entry);
  if (entry && (entry->Row->Shape == ArgShape::Skip_Args || entry->Row->Shape == ArgShape::Skip_None)) return;
  Run_Recognised(in, entry, &kept);
}

void Execute_Ligne(Interpreter& in) {
  Run_Statement(in, [&] { Execute_Statement(in); });
}

namespace {

// The comment statement, one statement under four spellings: "REM text", "REM", "' text" and
// "'". Its lines are skipped.
constexpr Keyword Rows[] = {
    {"REM", ArgShape::Skip_Args, nullptr, {}},
    {"REM", ArgShape::Skip_None, nullptr, "REM"},
    {"'", ArgShape::Skip_Args, nullptr, "REM"},
    {"'", ArgShape::Skip_None, nullptr, "REM"},
};

}  // namespace

std::span<const Keyword> Keywords_Comments() { return Rows; }

}  // namespace vel
