// READ and RESTORE over the DATA lines of the program. The pointer (Ligne_DATA, Texte_DATA,
// Position_DATA) is set before the run to the first DATA line; READ consumes one item at a
// time and moves to the next DATA line when the current one is used up.
#include "exec/data_read.h"

#include "eval/fast/fast_path.h"
#include "exec/assignment.h"
#include "exec/interpreter.h"
#include "exec/keywords.h"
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
  if (!run.DATA_Present) Erreur_Execution(in, Err::No_Data_Found);
  // A variable named without indexes, found before in this table and scope, is the same one.
  fast::StatementCache* c = fast::Statement_Cache(in);
  VariableReference ref;
  if (c && fast::Variable_Still_Found(in, *c, run.Parametre[1])) {
    ref.Ok = true;
    ref.Entry = c->Entry;
    ref.Kind = c->Kind;
  } else {
    ref = in.vars.Resolve_Variable_Reference(run.Parametre[1]);
    if (c && ref.Ok && !Trim_View(run.Parametre[1]).ends_with(')'))
      fast::Remember_Variable(in, *c, run.Parametre[1], ref.Entry, ref.Kind);
  }
  if (!ref.Ok) Erreur_Execution(in, Err::Not_Defined_Variable);

  // The pointer moves only when the item has been stored, so a READ that fails changes
  // nothing. Items are read in place: a long DATA line is never copied item by item.
  int32_t line = run.Ligne_DATA;
  size_t pos = run.Position_DATA;
  Text next_text;
  const Text* items = &run.Texte_DATA;
  if (pos >= items->size()) {
    line = run.Ligne_DATA >= run.Derniere_Ligne ? -1 : Next_DATA_Line(run, run.Ligne_DATA);
    if (line < 0) Erreur_Execution(in, Err::Out_Of_Data);
    next_text = Trim(run.Lignes[static_cast<size_t>(line)]).substr(5);
    items = &next_text;
    pos = 0;
  }
  std::string_view item;
  pos = Next_READ_Item(*items, pos, item);

  StoreValue v = Evaluate_For_Kind(in, Text(item), ref.Kind);

  if (ref.Kind >= Kind_Integer_2) in.vars.Write_Element_2(ref.Entry, ref.I, ref.J, v);
  else if (ref.Kind >= Kind_Integer_1) in.vars.Write_Element(ref.Entry, ref.I, v);
  else in.vars.Write_Scalar(ref.Entry, v);
  if (items == &next_text) run.Texte_DATA = std::move(next_text);
  run.Ligne_DATA = line;
  run.Position_DATA = pos;
}

void Instruction_RESTORE(Interpreter& in) {
  RunState& run = in.run;
  if (!run.DATA_Present) Erreur_Execution(in, Err::No_Data_Found);
  run.Ligne_DATA = run.Premiere_Ligne_DATA;
  run.Texte_DATA = run.Premier_Texte_DATA;
  run.Position_DATA = 0;
}

namespace {

// DATA lines are skipped where they stand; READ finds them through the DATA pointer.
constexpr Keyword Rows[] = {
    {"RESTORE", ArgShape::None, Instruction_RESTORE, {}},
    {"READ", ArgShape::A1U, Instruction_READ, {}},
    {"DATA", ArgShape::Skip_Args, nullptr, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Data_Read() { return Rows; }

}  // namespace vel
