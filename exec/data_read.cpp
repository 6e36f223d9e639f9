// READ and RESTORE over the DATA lines of the program. The pointer (Ligne_DATA, Reste_DATA)
// is set before the run to the first DATA line; READ consumes one item at a time and moves to
// the next DATA line when the current one is used up.
#include "exec/data_read.h"

#include "exec/assignment.h"
#include "exec/interpreter.h"
#include "exec/splitters.h"

namespace vel {

namespace {

// Index of the next DATA line after `from`, -1 when none.
int32_t Next_DATA_Line(const RunState& run, int32_t from) {
  for (size_t i = static_cast<size_t>(from) + 1; i < run.Lignes.size(); ++i) {
    Text t = Upper(Trim(run.Lignes[i]));
    if (t.size() > 5 && Starts_With(t, "DATA ")) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace

void Instruction_READ(Interpreter& in) {
  RunState& run = in.run;
  if (!run.DATA_Present) Erreur_Execution(in, 59);  // No DATA found
  VariableReference ref = in.vars.Resolve_Variable_Reference(run.Parametre[1]);
  if (!ref.Ok) Erreur_Execution(in, 28);  // Not defined variable (DIM)

  // Work on a copy of the pointer: it moves only when the item has been stored, so a READ
  // that fails changes nothing.
  int32_t line = run.Ligne_DATA;
  Text rest = run.Reste_DATA;
  if (rest.empty()) {
    line = run.Ligne_DATA >= run.Derniere_Ligne ? -1 : Next_DATA_Line(run, run.Ligne_DATA);
    if (line < 0) Erreur_Execution(in, 60);  // Out of data
    rest = Trim(run.Lignes[static_cast<size_t>(line)]).substr(5);
  }
  Text item;
  Extrait_Gauche_READ(rest, item);

  StoreValue v = Evaluate_For_Kind(in, item, ref.Kind);

  if (ref.Kind >= Kind_Integer_2) in.vars.Write_Element_2(ref.Entry, ref.I, ref.J, v);
  else if (ref.Kind >= Kind_Integer_1) in.vars.Write_Element(ref.Entry, ref.I, v);
  else in.vars.Write_Scalar(ref.Entry, v);
  run.Ligne_DATA = line;
  run.Reste_DATA = rest;
}

void Instruction_RESTORE(Interpreter& in) {
  RunState& run = in.run;
  if (!run.DATA_Present) Erreur_Execution(in, 59);
  run.Ligne_DATA = run.Premiere_Ligne_DATA;
  run.Reste_DATA = run.Premier_Texte_DATA;
}

}  // namespace vel
