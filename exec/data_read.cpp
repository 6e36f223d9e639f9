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

// A line that is "DATA " and more once trimmed, the keyword in any case; nothing copied.
bool Is_DATA_Line(std::string_view line) {
  const std::string_view t = Trim_View(line);
  if (t.size() <= 5 || t[4] != ' ') return false;
  for (size_t k = 0; k < 4; ++k)
    if ((t[k] & ~0x20) != "DATA"[k]) return false;
  return true;
}

// Index of the next DATA line after `from`, -1 when none.
int32_t Next_DATA_Line(const RunState& run, int32_t from) {
  for (size_t i = static_cast<size_t>(from) + 1; i < run.Lignes.size(); ++i)
    if (Is_DATA_Line(run.Lignes[i])) return static_cast<int32_t>(i);
  return -1;
}

// The items the next READ takes from: the pointer's DATA line, or when it is used up the next
// DATA line, copied into `next_text`, with `line` and `pos` moved to it. nullptr when there is
// none (out of data).
const Text* Next_Items(const RunState& run, int32_t& line, size_t& pos, Text& next_text) {
  line = run.Ligne_DATA;
  pos = run.Position_DATA;
  if (pos < run.Texte_DATA.size()) return &run.Texte_DATA;
  line = run.Ligne_DATA >= run.Derniere_Ligne ? -1 : Next_DATA_Line(run, run.Ligne_DATA);
  if (line < 0) return nullptr;
  next_text = Trim(run.Lignes[static_cast<size_t>(line)]).substr(5);
  pos = 0;
  return &next_text;
}

}  // namespace

bool Read_Kept(Interpreter& in, int32_t entry, int32_t kind) {
  RunState& run = in.run;
  if (!run.DATA_Present || (kind != Kind_Integer && kind != Kind_Real && kind != Kind_Text)) return false;
  int32_t line = 0;
  size_t item_pos = 0;
  Text next_text;
  const Text* items = Next_Items(run, line, item_pos, next_text);
  if (!items) return false;  // out of data: the usual way reports it
  fast::Data_Item* row = fast::Data_Item_At(in, line, item_pos);
  if (!row) return false;
  // The item's extent as found before in this run (the planted fault takes it from another
  // run too); its text is still compared with its plan's.
  std::string_view item;
  size_t pos = 0;
  if ((row->Run == in.fast->Run_Epoch || (row->Run != 0 && in.fast->Fault == fast::Planted_Fault::Item_Memo_Ignores_Text)) &&
      row->Offset + row->Length <= items->size() && row->Next <= items->size()) {
    item = std::string_view(*items).substr(row->Offset, row->Length);
    pos = row->Next;
  } else {
    pos = Next_READ_Item(*items, item_pos, item);
    row->Run = in.fast->Run_Epoch;
    row->Offset = static_cast<size_t>(item.data() - items->data());
    row->Length = item.size();
    row->Next = pos;
  }
  if (kind == Kind_Text) {
    // A text plan may call functions: it reads a copy of the item, as READ's own evaluation.
    std::string_view text;
    if (!fast::Try_Kept_Text(in, Text(item), text, &row->Memo)) return false;
    in.vars.Write_Text(entry, text);
  } else {
    double x = 0;
    if (!fast::Try_Kept_Number(in, item, x, &row->Memo)) return false;
    in.vars.Write_Scalar(entry, Number_For_Kind(x, kind));
  }
  if (items == &next_text) run.Texte_DATA = std::move(next_text);
  run.Ligne_DATA = line;
  run.Position_DATA = pos;
  return true;
}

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
  int32_t line = 0;
  size_t pos = 0;
  Text next_text;
  const Text* items = Next_Items(run, line, pos, next_text);
  if (!items) Erreur_Execution(in, Err::Out_Of_Data);
  std::string_view item;
  const size_t item_pos = pos;
  pos = Next_READ_Item(*items, pos, item);

  // A number item's kept plan is remembered by the item's place: the READ line's own memos
  // hold a few texts, fewer than a DATA pool has. A numeric plan calls no function that could
  // run statements, so it may read the item in place; the usual evaluation gets a copy, since
  // what it runs may move the DATA pointer's text.
  StoreValue v;
  double x = 0;
  if ((ref.Kind - 1) % 3 + 1 != Kind_Text &&
      fast::Try_Kept_Number(in, item, x, fast::Data_Item_Memo(in, line, item_pos)))
    v = Number_For_Kind(x, ref.Kind);
  else
    v = Evaluate_For_Kind(in, Text(item), ref.Kind);

  if (ref.Kind >= Kind_Integer_2) in.vars.Write_Element_2(ref.Entry, ref.I, ref.J, v);
  else if (ref.Kind >= Kind_Integer_1) in.vars.Write_Element(ref.Entry, ref.I, v);
  else in.vars.Write_Scalar(ref.Entry, v);
  if (items == &next_text) run.Texte_DATA = std::move(next_text);
  run.Ligne_DATA = line;
  run.Position_DATA = pos;
}

bool Restore_Kept(Interpreter& in) {
  RunState& run = in.run;
  if (!run.DATA_Present) return false;
  run.Ligne_DATA = run.Premiere_Ligne_DATA;
  run.Texte_DATA = run.Premier_Texte_DATA;
  run.Position_DATA = 0;
  return true;
}

void Instruction_RESTORE(Interpreter& in) {
  if (!Restore_Kept(in)) Erreur_Execution(in, Err::No_Data_Found);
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
