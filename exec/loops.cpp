// FOR and NEXT. The dispatcher has already split the FOR line into variable, start, end and
// step texts (Parametre[1..4]); FOR sets the variable and records end and step in its table
// entry, NEXT adds the step and goes back while the end is not passed.
#include <cstdint>

#include "eval/fast/fast_path.h"
#include "eval/number_format.h"
#include "eval/variable_store.h"
#include "exec/arguments.h"
#include "exec/control_flow.h"
#include "exec/interpreter.h"
#include "exec/keywords.h"

namespace vel {

namespace {

StoreValue Integer_Value(int32_t v) {
  StoreValue s;
  s.Kind = Kind_Integer;
  s.Integer = v;
  return s;
}

StoreValue Real_Value(double v) {
  StoreValue s;
  s.Kind = Kind_Real;
  s.Real = v;
  return s;
}

}  // namespace

// The body always runs at least once: FOR never tests the end itself.
void Instruction_FOR(Interpreter& in) {
  RunState& run = in.run;
  const Text& name = run.Parametre[1];
  int32_t variable = 0;
  if (!in.vars.Find_Variable(name, variable)) Erreur_Execution(in, Err::Not_Defined_Variable);
  int32_t kind = in.vars.Entry_Kind(variable);
  if (kind != Kind_Integer && kind != Kind_Real) Erreur_Execution(in, Err::For_Bad_Variable);

  double start = Number_Argument(in, run.Parametre[2], Err::For_Bad_Start);
  in.vars.Write_Scalar(variable, kind == Kind_Integer ? Integer_Value(Round_To_Int32(start)) : Real_Value(start));

  // The table does not change during a run: its entry for this line is found once.
  int32_t n = fast::Remembered_Block(in);
  for (int32_t k = 1; k <= run.Tableau_Boucles_For.Count && n == 0; ++k)
    if (run.Tableau_Boucles_For.Entries[static_cast<size_t>(k)].For_Line == run.Ligne_Courante) n = k;
  if (n == 0) Erreur_Execution(in, Err::For_Bad_Start);
  fast::Remember_Block(in, n);
  ForEntry& e = run.Tableau_Boucles_For.Entries[static_cast<size_t>(n)];
  e.Variable = name;
  e.Kind = kind;
  e.End_Value = Number_Argument(in, run.Parametre[3], Err::For_Bad_End);
  e.Step = Number_Argument(in, run.Parametre[4], Err::For_Bad_Step);
}

// An integer loop adds the step rounded half to even (so a step of 0.5 adds 0). The variable
// keeps the first value past the end.
void Instruction_NEXT(Interpreter& in) {
  RunState& run = in.run;
  const Text& name = run.Parametre[1];
  // The variable and the table entry found the last time this line ran, when still valid.
  fast::StatementCache* c = fast::Statement_Cache(in);
  int32_t variable = 0;
  if (c && fast::Variable_Still_Found(in, *c, name)) {
    variable = c->Entry;
  } else {
    if (!in.vars.Find_Variable(name, variable)) Erreur_Execution(in, Err::Not_Defined_Variable);
    if (c) fast::Remember_Variable(in, *c, name, variable, in.vars.Entry_Kind(variable));
  }
  int32_t n = run.Ligne_Courante != 0 ? fast::Remembered_Block(in) : 0;
  if (run.Ligne_Courante != 0)
    for (int32_t k = 1; k <= run.Tableau_Boucles_For.Count && n == 0; ++k)
      if (run.Tableau_Boucles_For.Entries[static_cast<size_t>(k)].Next_Line == run.Ligne_Courante) n = k;
  if (n == 0) Erreur_Execution(in, Err::For_Structure_Error);
  fast::Remember_Block(in, n);
  const ForEntry& e = run.Tableau_Boucles_For.Entries[static_cast<size_t>(n)];
  if (e.Variable != name) Erreur_Execution(in, Err::For_Structure_Error);

  // The common case, on the variable's cell: a loop variable of the kind FOR recorded.
  if (c && e.Kind == Kind_Integer) {
    if (int32_t* cell = in.vars.Integer_Cell(variable)) {
      const int64_t v = static_cast<int64_t>(*cell) + Round_To_Int32(e.Step);
      *cell = static_cast<int32_t>(static_cast<uint32_t>(v));
      const bool again = e.Step > 0 ? static_cast<double>(v) <= e.End_Value : static_cast<double>(v) >= e.End_Value;
      if (again) run.Ligne_Courante = e.For_Line;
      return;
    }
  } else if (c && e.Kind == Kind_Real) {
    if (double* cell = in.vars.Real_Cell(variable)) {
      const double v = *cell + e.Step;
      *cell = v;
      const bool again = e.Step > 0 ? v <= e.End_Value : v >= e.End_Value;
      if (again) run.Ligne_Courante = e.For_Line;
      return;
    }
  }

  bool again;
  StoreValue current = in.vars.Read_Scalar(variable);
  if (e.Kind == Kind_Integer) {
    // The sum is compared in 64 bits so that a loop up to the largest integer still ends;
    // the variable keeps the low 32 bits, like every integer store.
    int64_t v = static_cast<int64_t>(current.Integer) + Round_To_Int32(e.Step);
    in.vars.Write_Scalar(variable, Integer_Value(static_cast<int32_t>(static_cast<uint32_t>(v))));
    again = e.Step > 0 ? static_cast<double>(v) <= e.End_Value : static_cast<double>(v) >= e.End_Value;
  } else {
    double v = current.Real + e.Step;
    in.vars.Write_Scalar(variable, Real_Value(v));
    again = e.Step > 0 ? v <= e.End_Value : v >= e.End_Value;
  }
  if (again) run.Ligne_Courante = e.For_Line;
}

namespace {

constexpr Keyword Rows[] = {
    {"NEXT", ArgShape::A1U, Instruction_NEXT, {}},
    {"FOR", ArgShape::For_Form, Instruction_FOR, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Loops() { return Rows; }

}  // namespace vel
