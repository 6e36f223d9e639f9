// The built-in functions that read window objects: existence, kind and parent, position and
// size, visibility and enabled state, check marks and values, captions and texts, handles and
// text measures. Each checks its object number, then its kind, in that order.
#include "objects/object_queries.h"

#include <cmath>

#include "eval/builtin_args.h"
#include "objects/function_objects.h"
#include "objects/window_objects.h"

namespace vel {

namespace {

using builtins::Fail;
using builtins::Integer_Result;
using builtins::Number_Result;
using builtins::Text_Result;
using builtins::With_Side_Effects;
using Args = std::span<const Text>;

// Answers a program's questions about its window objects. The component readers share one path:
// check the object number against a kind set, fetch the component, read one property and store it
// in the result, returning false if the check fails. OBJECT_EXISTS, OBJECT_TYPE and OBJECT_PARENT
// consult the object table alone, so they can answer for a number that has no live object. Related
// functions are instances of one template, told apart in the table at the end.
constexpr KindSet Control_Kinds = Visual_Kinds | KindSet{Kind::Form0};
constexpr KindSet Shown_Kinds = Control_Kinds | KindSet{Kind::Sub_Menu};
// A timer can be active or inactive but has nothing to show, so ACTIVE accepts it and SHOW does
// not.
constexpr KindSet Enabled_Kinds = Shown_Kinds | KindSet{Kind::Timer};
constexpr KindSet Checked_Kinds{Kind::Check, Kind::Option};
constexpr KindSet Value_Kinds{Kind::Track_Bar, Kind::Scroll_Bar, Kind::Progress_Bar, Kind::Spin};
constexpr KindSet Caption_Kinds{Kind::Form0,    Kind::Button,    Kind::Alpha, Kind::Form,  Kind::Check,
                                Kind::Option,   Kind::Sub_Menu,  Kind::Container, Kind::Panel,
                                Kind::Container_Option};
// This set shares no kind with Caption_Kinds, so an object answers to CAPTION$ or to TEXT$, not to
// both.
constexpr KindSet Text_Kinds{Kind::Edit, Kind::Memo, Kind::Combo, Kind::Spin};
// Alpha and Picture are taken out before the non-visual kinds are added. Both stay in
// Canvas_Kinds, so HANDLE_CANVAS accepts them where HANDLE does not.
constexpr KindSet Handle_Kinds =
    (Control_Kinds - KindSet{Kind::Alpha, Kind::Picture}) |
    KindSet{Kind::Sound, Kind::Main_Menu, Kind::Sub_Menu, Kind::Open_Dialog, Kind::Save_Dialog};
constexpr KindSet Canvas_Kinds{Kind::Form0, Kind::Combo, Kind::Alpha, Kind::Form,
                               Kind::List,  Kind::Picture, Kind::Grid};

bool Object_Exists(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!builtins::Real_Arg(in, a[0], x)) return false;
  const ObjectTable& table = Objects_Of(in);
  // The real value is tested before rounding, and the short circuit keeps numbers outside the
  // table away from Is_Live. With capacity 35, 35.4 gives false although it would round to 35;
  // object 0 gives true.
  return builtins::Logical_Result(out, x >= 0 && x <= table.Capacity() && table.Is_Live(Round_To_Int32(x)));
}

bool Object_Type(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!builtins::Real_Arg(in, a[0], x)) return false;
  const ObjectTable& table = Objects_Of(in);
  const int32_t n = Round_To_Int32(x);
  // The range test is written as a negation so that a NaN, which fails both comparisons, also
  // gives -1. The same -1 covers an out-of-range number and a free entry.
  if (!(x >= 0 && x <= table.Capacity()) || !table.Is_Live(n)) return Integer_Result(out, -1);
  return Integer_Result(out, Code_Of(table.Kind_Of(n)));
}

bool Object_Parent(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!builtins::Real_Arg(in, a[0], x)) return false;
  const ObjectTable& table = Objects_Of(in);
  // Unlike OBJECT_TYPE, a number outside the table is an error here, not -1.
  if (!(x >= 0 && x <= table.Capacity())) return Fail(in, Detail::Object_Out_Of_Range);
  const int32_t n = Round_To_Int32(x);
  // A result of -1 does not prove the object missing: a live object that was given no parent at
  // creation also has -1.
  return Integer_Result(out, table.Is_Live(n) ? table.Parent_Of(n) : -1);
}

// LEFT, TOP, WIDTH, HEIGHT.
template <int32_t Geometry::*Field>
bool Edge(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  if (!Real_Object(in, a[0], Control_Kinds, n)) return false;
  // The template argument picks one member of the geometry, so the four functions differ only in
  // their table rows.
  return Integer_Result(out, Component_Of(in, n).Read_Geometry().*Field);
}

// SHOW and HIDE, ACTIVE and INACTIVE: a flag or its opposite.
template <bool Visible, bool Is>
bool Flag(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  // Visible chooses the accepted kinds here and the property read below; the two must stay paired.
  if (!Real_Object(in, a[0], Visible ? Shown_Kinds : Enabled_Kinds, n)) return false;
  Component& part = Component_Of(in, n);
  const bool on = Visible ? part.Read_Visible() : part.Read_Enabled();
  // Is names the state that counts as true. HIDE is Flag<true, false>: for a hidden object on is
  // false, which equals Is, so the answer is true.
  return builtins::Logical_Result(out, on == Is);
}

bool Checked(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  if (!Real_Object(in, a[0], Checked_Kinds, n)) return false;
  return builtins::Logical_Result(out, Component_Of(in, n).Read_Checked());
}

// Reads the value of a bar or spin control, not a place on the screen, which LEFT and TOP give.
bool Position(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  if (!Real_Object(in, a[0], Value_Kinds, n)) return false;
  return Integer_Result(out, Component_Of(in, n).Read_Value());
}

template <bool Canvas>
bool Handle(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  if (!Real_Object(in, a[0], Canvas ? Canvas_Kinds : Handle_Kinds, n)) return false;
  Component& part = Component_Of(in, n);
  return Integer_Result(out, Canvas ? part.Canvas_Handle() : part.Native_Handle());
}

bool Caption(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  if (!Whole_Object(in, a[0], Caption_Kinds, n)) return false;
  return Text_Result(out, Component_Of(in, n).Read_Caption());
}

bool Text_Of(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  if (!Whole_Object(in, a[0], Text_Kinds, n)) return false;
  return Text_Result(out, Component_Of(in, n).Read_Text());
}

template <bool Width>
bool Text_Measure(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0;
  // The text comes first in these two functions, so the object number is a[1].
  if (!Whole_Object(in, a[1], Canvas_Kinds, n)) return false;
  Component& part = Component_Of(in, n);
  // std::round sends halves away from zero: a width of 12.5 gives 13, where rounding half to even
  // would give 12.
  return Number_Result(out, std::round(Width ? part.Text_Width(a[0]) : part.Text_Height(a[0])));
}

// The letters in a signature follow the order of the argument span, so changing one means changing
// the indexes in its function.
constexpr Builtin kRows[] = {
    {"OBJECT_EXISTS", "F(N)", Object_Exists, With_Side_Effects},
    {"OBJECT_TYPE", "F(N)", Object_Type, With_Side_Effects},
    {"OBJECT_PARENT", "F(N)", Object_Parent, With_Side_Effects},
    {"LEFT", "F(N)", Edge<&Geometry::Left>, With_Side_Effects},
    {"TOP", "F(N)", Edge<&Geometry::Top>, With_Side_Effects},
    {"WIDTH", "F(N)", Edge<&Geometry::Width>, With_Side_Effects},
    {"HEIGHT", "F(N)", Edge<&Geometry::Height>, With_Side_Effects},
    {"SHOW", "F(N)", Flag<true, true>, With_Side_Effects},
    {"HIDE", "F(N)", Flag<true, false>, With_Side_Effects},
    {"ACTIVE", "F(N)", Flag<false, true>, With_Side_Effects},
    {"INACTIVE", "F(N)", Flag<false, false>, With_Side_Effects},
    {"CHECKED", "F(N)", Checked, With_Side_Effects},
    {"POSITION", "F(N)", Position, With_Side_Effects},
    {"HANDLE", "F(N)", Handle<false>, With_Side_Effects},
    {"HANDLE_CANVAS", "F(N)", Handle<true>, With_Side_Effects},
    {"CAPTION$", "W(N)", Caption, With_Side_Effects},
    {"TEXT$", "W(N)", Text_Of, With_Side_Effects},
    {"TEXT_WIDTH", "F(T,N)", Text_Measure<true>, With_Side_Effects},
    {"TEXT_HEIGHT", "F(T,N)", Text_Measure<false>, With_Side_Effects},
};

}  // namespace

std::span<const Builtin> Object_Builtins() { return kRows; }

}  // namespace vel
