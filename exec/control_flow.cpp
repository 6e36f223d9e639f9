// IF, ELSE, WHILE, REPEAT/UNTIL, SELECT/CASE and the early exits. Nothing here searches the
// program: the partner lines come from the tables of the structure checks. A jump stores the
// line before the one to run next, since the run loop always steps forward by one.
//
// A partner line is never 0 (a partner always follows its opening line), so a table value 0
// means "none" and never matches a line in a lookup by partner.
#include "exec/control_flow.h"

#include <limits>

#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "exec/keywords.h"

namespace vel {

namespace {

// Entry number whose field equals line, 0 when none. Lookups by a partner field skip the
// entries without partner.
template <typename E>
int32_t Find_Entry(const RunTable<E>& table, int32_t E::*field, int32_t line, bool partner) {
  if (partner && line == 0) return 0;
  for (int32_t n = 1; n <= table.Count; ++n)
    if (table.Entries[static_cast<size_t>(n)].*field == line) return n;
  return 0;
}

bool Test_Condition(Interpreter& in, std::string_view condition) {
  return Logical_Argument(in, condition);
}

// The innermost block of a kind around Ligne_Courante, by position: the smallest span that
// strictly encloses it, the first in table order on equal spans. 0 when none.
template <typename E>
int32_t Innermost_Enclosing(const RunTable<E>& table, int32_t E::*open, int32_t E::*close, int32_t line) {
  int32_t best = 0;
  int64_t best_span = std::numeric_limits<int64_t>::max();
  for (int32_t n = 1; n <= table.Count; ++n) {
    const E& e = table.Entries[static_cast<size_t>(n)];
    if (e.*close == 0 || e.*open >= line || e.*close <= line) continue;
    int64_t span = static_cast<int64_t>(e.*close) - e.*open;
    if (span < best_span) {
      best = n;
      best_span = span;
    }
  }
  return best;
}

template <typename E>
void Exit_Block(Interpreter& in, const RunTable<E>& table, int32_t E::*open, int32_t E::*close, Err error) {
  if (table.Count == 0) Erreur_Execution(in, error);
  int32_t n = Innermost_Enclosing(table, open, close, in.run.Ligne_Courante);
  if (n == 0) Erreur_Execution(in, error);
  in.run.Ligne_Courante = table.Entries[static_cast<size_t>(n)].*close;
}

}  // namespace

// Single-line form (a statement after " THEN " in Parametre[2]): that statement runs in the
// same line slot when the condition holds. Block form otherwise: a false condition goes to
// the ELSE part or past END_IF. The condition comes from the line as written, so that text
// literals keep their case.
void Instruction_IF(Interpreter& in) {
  RunState& run = in.run;
  if (!run.Parametre[2].empty()) {
    if (Test_Condition(in, run.Parametre[1])) {
      run.Reexecuter = true;
      run.Texte_Ligne = run.Parametre[2];
    }
    return;
  }
  if (Test_Condition(in, run.Parametre[1])) return;
  int32_t n = Find_Entry(run.Tableau_If, &IfEntry::If_Line, run.Ligne_Courante, false);
  if (n == 0) Erreur_Execution(in, Err::No_End_If_Found);
  const IfEntry& e = run.Tableau_If.Entries[static_cast<size_t>(n)];
  if (e.End_If_Line == 0) Erreur_Execution(in, Err::No_End_If_Found);
  run.Ligne_Courante = e.Else_Line != 0 ? e.Else_Line : e.End_If_Line;
}

// Reached at the end of the true part: skip the ELSE part.
void Instruction_ELSE(Interpreter& in) {
  RunState& run = in.run;
  int32_t n = Find_Entry(run.Tableau_If, &IfEntry::Else_Line, run.Ligne_Courante, true);
  if (n == 0) Erreur_Execution(in, Err::No_End_If_After_Else);
  const IfEntry& e = run.Tableau_If.Entries[static_cast<size_t>(n)];
  if (e.End_If_Line == 0) Erreur_Execution(in, Err::No_End_If_After_Else);
  run.Ligne_Courante = e.End_If_Line;
}

// END_IF, END_SELECT and REPEAT only mark places for the tables.
void Instruction_END_IF(Interpreter&) {}
void Instruction_END_SELECT(Interpreter&) {}
void Instruction_REPEAT(Interpreter&) {}

void Instruction_WHILE(Interpreter& in) {
  const Text& condition = in.run.Parametre[1];
  Let_Messages_Run_Soon(in);
  RunState& run = in.run;
  if (Test_Condition(in, condition)) return;
  int32_t n = Find_Entry(run.Tableau_While, &WhileEntry::While_Line, run.Ligne_Courante, false);
  if (n == 0) Erreur_Execution(in, Err::No_End_While_Found);
  const WhileEntry& e = run.Tableau_While.Entries[static_cast<size_t>(n)];
  if (e.End_While_Line == 0) Erreur_Execution(in, Err::No_End_While_Found);
  run.Ligne_Courante = e.End_While_Line;
}

// Back to the WHILE line itself, which tests again.
void Instruction_END_WHILE(Interpreter& in) {
  RunState& run = in.run;
  int32_t n = Find_Entry(run.Tableau_While, &WhileEntry::End_While_Line, run.Ligne_Courante, true);
  if (n == 0) Erreur_Execution(in, Err::No_While_Found);
  run.Ligne_Courante = run.Tableau_While.Entries[static_cast<size_t>(n)].While_Line - 1;
}

void Instruction_UNTIL(Interpreter& in) {
  const Text& condition = in.run.Parametre[1];
  Let_Messages_Run_Soon(in);
  RunState& run = in.run;
  if (Test_Condition(in, condition)) return;
  int32_t n = Find_Entry(run.Tableau_Repeat, &RepeatEntry::Until_Line, run.Ligne_Courante, true);
  if (n == 0) Erreur_Execution(in, Err::No_Repeat_Found);
  run.Ligne_Courante = run.Tableau_Repeat.Entries[static_cast<size_t>(n)].Repeat_Line;
}

// The value rounds half to even and picks the first CASE with that value; none goes past
// END_SELECT. CASE lines are never executed on the way in: the jump lands on the CASE line.
void Instruction_SELECT(Interpreter& in) {
  RunState& run = in.run;
  double x = Number_Argument(in, run.Parametre[1]);
  int32_t value = Round_To_Int32(x);
  int32_t s = Find_Entry(run.Tableau_Select, &SelectEntry::Select_Line, run.Ligne_Courante, false);
  if (s == 0) Erreur_Execution(in, Err::Select_Structure_Error);
  const SelectEntry& e = run.Tableau_Select.Entries[static_cast<size_t>(s)];
  const auto& lines = run.Lignes_Case[static_cast<size_t>(s)];
  const auto& values = run.Valeurs_Case[static_cast<size_t>(s)];
  for (int32_t k = 1; k <= e.Case_Count; ++k) {
    if (values[static_cast<size_t>(k)] == value) {
      run.Ligne_Courante = lines[static_cast<size_t>(k)];
      return;
    }
  }
  if (e.End_Select_Line == 0) Erreur_Execution(in, Err::Select_Structure_Error);
  run.Ligne_Courante = e.End_Select_Line;
}

// Reached by running off the end of the previous CASE body: leave the SELECT.
void Instruction_CASE(Interpreter& in) {
  RunState& run = in.run;
  for (int32_t s = 1; s <= run.Tableau_Select.Count; ++s) {
    const SelectEntry& e = run.Tableau_Select.Entries[static_cast<size_t>(s)];
    const auto& lines = run.Lignes_Case[static_cast<size_t>(s)];
    for (int32_t k = 1; k <= e.Case_Count; ++k) {
      if (lines[static_cast<size_t>(k)] != run.Ligne_Courante) continue;
      if (e.End_Select_Line == 0) Erreur_Execution(in, Err::Select_Structure_Error);
      run.Ligne_Courante = e.End_Select_Line;
      return;
    }
  }
  Erreur_Execution(in, Err::Select_Structure_Error);
}

void Instruction_EXIT_FOR(Interpreter& in) {
  Exit_Block(in, in.run.Tableau_Boucles_For, &ForEntry::For_Line, &ForEntry::Next_Line, Err::No_For_Loop);
}

void Instruction_EXIT_WHILE(Interpreter& in) {
  Exit_Block(in, in.run.Tableau_While, &WhileEntry::While_Line, &WhileEntry::End_While_Line, Err::No_While_Loop);
}

void Instruction_EXIT_REPEAT(Interpreter& in) {
  Exit_Block(in, in.run.Tableau_Repeat, &RepeatEntry::Repeat_Line, &RepeatEntry::Until_Line, Err::No_Repeat_Loop);
}

namespace {

constexpr Keyword Rows[] = {
    {"ELSE", ArgShape::None, Instruction_ELSE, {}},
    {"END_IF", ArgShape::None, Instruction_END_IF, {}},
    {"END_SELECT", ArgShape::None, Instruction_END_SELECT, {}},
    {"END_WHILE", ArgShape::None, Instruction_END_WHILE, {}},
    {"EXIT_FOR", ArgShape::None, Instruction_EXIT_FOR, {}},
    {"EXIT_REPEAT", ArgShape::None, Instruction_EXIT_REPEAT, {}},
    {"EXIT_WHILE", ArgShape::None, Instruction_EXIT_WHILE, {}},
    {"REPEAT", ArgShape::None, Instruction_REPEAT, {}},
    {"IF", ArgShape::If_Form, Instruction_IF, {}},
    {"UNTIL", ArgShape::Condition, Instruction_UNTIL, {}},
    {"WHILE", ArgShape::Condition, Instruction_WHILE, {}},
    {"CASE", ArgShape::A1, Instruction_CASE, {}},
    {"SELECT", ArgShape::A1, Instruction_SELECT, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Control_Flow() { return Rows; }

}  // namespace vel
