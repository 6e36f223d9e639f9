// Line and item lists and text selection: the list statements as property rows, the position
// checks of insertion and deletion, and the functions that read items, selections and carets.
#include "objects/lists.h"

#include <string>

#include "eval/builtin_args.h"
#include "exec/interpreter.h"
#include "host/errors.h"
#include "objects/function_objects.h"
#include "objects/property_runner.h"
#include "objects/window_objects.h"

namespace vel {

namespace {

// Each list statement is a row giving its argument shape, value checks and accepted kinds, and its
// Apply reaches the component through Part. Property_Keywords turns the rows into keywords that
// find their objects through Window_Objects. The query functions instead receive argument texts,
// resolve the object number against a kind set, and return false as soon as a step fails. Item
// positions count from 1 in the language and from 0 in the component, so insertion, deletion and
// reading shift by one here.
Component& Part(const PropertyCall& c) { return Component_Of(c.In, c.Number); }

constexpr KindSet List_Kinds{Kind::Memo, Kind::Combo, Kind::List, Kind::DList};
// Memo is left out: it takes the item statements but not the sorting ones.
constexpr KindSet Sorted_Kinds{Kind::Combo, Kind::List, Kind::DList};
// Edit and Spin have a selection but no items, while List and DList have items but no text
// selection.
constexpr KindSet Selectable_Kinds{Kind::Edit, Kind::Memo, Kind::Combo, Kind::Spin};
constexpr KindSet Chosen_Kinds{Kind::Combo, Kind::List};

// Used for both the start and the length of SELECT_TEXT, so that statement cannot ask for an empty
// selection; CARET_POSITION makes one by passing length 0.
constexpr ValueArg Above_0_Value{ValueType::Number, Range::Above_0};
constexpr ValueArg At_Least_0_Value{ValueType::Number, Range::At_Least_0};

// A position outside the list would make the component read or write past its items: the
// run stops with a message naming the position and the positions the list has.
void Require_Position(const PropertyCall& c, int32_t position, int32_t last) {
  if (position >= 1 && position <= last) return;
  Erreur_Plateforme(c.In, "Item position " + std::to_string(position) + " is outside the list (1 to " +
                              std::to_string(last) + ")");
  // The throw leaves Insert or Delete before either touches the component.
  throw StatementAbort{};
}

void Insert(const PropertyCall& c) {
  Component& p = Part(c);
  // One position past the end is allowed and appends: with 3 items, position 4 becomes index 3,
  // and 5 is refused. An empty list accepts only position 1.
  Require_Position(c, c.Int(0), p.Item_Count() + 1);
  p.Insert_Item(c.Int(0) - 1, c.Str(1));
}

void Delete(const PropertyCall& c) {
  Component& p = Part(c);
  // An empty list gives a last position of 0, so every position is refused.
  Require_Position(c, c.Int(0), p.Item_Count());
  p.Delete_Item(c.Int(0) - 1);
}

// SORT: sorted on, then off again, so later items are appended at the end.
void Sort_Once(const PropertyCall& c) {
  Part(c).Set_Sorted(true);
  Part(c).Set_Sorted(false);
}

// Builds a row whose only argument is the object number, so Values stays empty.
constexpr PropertyRow Plain(std::string_view name, KindSet accepts, ApplyFn apply) {
  return {.Name = name, .Shape = ArgShape::A1, .Accepts = accepts, .Apply = apply};
}

// Values describes the arguments after the object number, and c.Int and c.Str index that list. In
// ITEM_INSERT the position is therefore value 0 and the text value 1, although the statement has
// three parameters.
constexpr PropertyRow Rows[] = {
    {.Name = "ITEM_ADD", .Shape = ArgShape::P2, .Values = {Text_Value}, .Accepts = List_Kinds,
     .Apply = [](const PropertyCall& c) { Part(c).Add_Item(c.Str(0)); }},
    {.Name = "ITEM_INSERT", .Shape = ArgShape::P3, .Values = {Number_Value, Text_Value}, .Accepts = List_Kinds,
     .Apply = Insert},
    {.Name = "ITEM_DELETE", .Shape = ArgShape::P2, .Values = {Number_Value}, .Accepts = List_Kinds,
     .Apply = Delete},
    Plain("CLEAR", List_Kinds, [](const PropertyCall& c) { Part(c).Clear_Items(); }),
    Plain("FONT_NAMES_ADD", List_Kinds, [](const PropertyCall& c) { Part(c).Add_Font_Names(); }),
    Plain("FONT_NAMES_LOAD", List_Kinds,
          [](const PropertyCall& c) {
            // Emptying first is the whole difference from FONT_NAMES_ADD, which keeps the items
            // already there.
            Part(c).Clear_Items();
            Part(c).Add_Font_Names();
          }),
    Plain("SORT", Sorted_Kinds, Sort_Once),
    Plain("SORT_ON", Sorted_Kinds, [](const PropertyCall& c) { Part(c).Set_Sorted(true); }),
    Plain("SORT_OFF", Sorted_Kinds, [](const PropertyCall& c) { Part(c).Set_Sorted(false); }),
    {.Name = "SELECT_TEXT", .Shape = ArgShape::P3, .Values = {Above_0_Value, Above_0_Value},
     .Accepts = Selectable_Kinds,
     .Apply = [](const PropertyCall& c) { Part(c).Set_Selection(c.Int(0) - 1, c.Int(1)); }},
    {.Name = "CARET_POSITION", .Shape = ArgShape::P2, .Values = {At_Least_0_Value}, .Accepts = Selectable_Kinds,
     .Apply = [](const PropertyCall& c) { Part(c).Set_Selection(c.Int(0), 0); }},
};

constexpr auto Keyword_Rows = Property_Keywords<Rows, Window_Objects>();

// ---- Query functions ----

using builtins::Fail;
using builtins::Integer_Result;
using builtins::Text_Result;
using builtins::With_Side_Effects;
using Args = std::span<const Text>;

bool Count(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  if (!Real_Object(in, a[0], List_Kinds, n)) return false;
  return Integer_Result(out, Component_Of(in, n).Item_Count());
}

bool Item_Index(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  if (!Whole_Object(in, a[0], Chosen_Kinds, n)) return false;
  // The shift makes the first item 1, and an index of -1 from the component comes out as 0.
  return Integer_Result(out, Component_Of(in, n).Selected_Item() + 1);
}

// The text of the selected item; the empty text when none is selected.
bool Item_Index_Text(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  if (!Whole_Object(in, a[0], Chosen_Kinds, n)) return false;
  Component& part = Component_Of(in, n);
  const int32_t i = part.Selected_Item();
  // Both ends are tested so that Read_Item gets only an index the list holds.
  return Text_Result(out, i >= 0 && i < part.Item_Count() ? part.Read_Item(i) : Text());
}

// Item i; a position past the last item fails with the function error.
bool Item_Read(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  if (!Whole_Object(in, a[0], List_Kinds, n)) return false;
  int64_t i = 0;
  if (!builtins::Whole_Arg(in, a[1], i)) return false;
  // Zero and negative positions get their own error, apart from the one for a position past the
  // end.
  if (i <= 0) return Fail(in, builtins::Non_Positive);
  Component& part = Component_Of(in, n);
  // The comparison is made in 64 bits, before the cast: position 4294967297 would otherwise narrow
  // to index 0 and read the first item.
  if (i > part.Item_Count()) return Fail(in, builtins::Function_Error);
  return Text_Result(out, part.Read_Item(static_cast<int32_t>(i - 1)));
}

bool Select_Read(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  if (!Whole_Object(in, a[0], Selectable_Kinds, n)) return false;
  return Text_Result(out, Component_Of(in, n).Read_Selection());
}

// Accepts Edit alone, though the statement of the same name takes four kinds. The start is
// returned without a shift, matching the statement, which also passes its value unshifted.
bool Caret_Position(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  if (!Real_Object(in, a[0], {Kind::Edit}, n)) return false;
  return Integer_Result(out, Component_Of(in, n).Read_Selection_Start());
}

// The functions index their arguments without testing how many there are, so a signature must list
// as many as its function reads: ITEM_READ$ uses a[0] and a[1].
constexpr Builtin kBuiltins[] = {
    {"COUNT", "F(N)", Count, With_Side_Effects},
    {"ITEM_INDEX", "F(N)", Item_Index, With_Side_Effects},
    {"ITEM_INDEX$", "W(N)", Item_Index_Text, With_Side_Effects},
    {"ITEM_READ$", "W(N,N)", Item_Read, With_Side_Effects},
    {"SELECT_READ$", "W(N)", Select_Read, With_Side_Effects},
    {"CARET_POSITION", "F(N)", Caret_Position, With_Side_Effects},
};

}  // namespace

std::span<const Keyword> Keywords_Lists() { return Keyword_Rows; }
std::span<const Builtin> List_Builtins() { return kBuiltins; }

}  // namespace vel
