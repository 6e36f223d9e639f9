// CLICKED, DOUBLE_CLICKED and the MOUSE_ functions: the click flags, button flags and pointer
// positions that the event handlers record per object. Reading a flag clears it.
#include "eval/builtin_args.h"
#include "eval/number_format.h"
#include "objects/events.h"
#include "objects/window_objects.h"

namespace vel {
namespace {

using builtins::Fail;
using builtins::Integer_Result;
using builtins::With_Side_Effects;
using Args = std::span<const Text>;

// Built by subtraction, so a kind added to All_Kinds is accepted unless it is named here. ON_CLICK
// uses an identical set in event_statements.cpp; a change to one has to be made in the other for
// CLICKED and ON_CLICK to agree.
constexpr KindSet Click_Kinds =
    All_Kinds - KindSet{Kind::Main_Menu, Kind::Sound,       Kind::Movie,       Kind::Track_Bar,   Kind::Open_Dialog,
                        Kind::Save_Dialog, Kind::Scroll_Bar, Kind::Progress_Bar, Kind::DList};
// The same members as the ON_DOUBLE_CLICK set in event_statements.cpp, in another order.
constexpr KindSet Double_Click_Kinds{Kind::Form0, Kind::Scene3D, Kind::Edit,   Kind::Memo, Kind::Combo,
                                     Kind::Alpha, Kind::Form,    Kind::List,   Kind::Picture, Kind::Option,
                                     Kind::Spin,  Kind::Grid,    Kind::Container, Kind::Panel};
// Not a subset of Click_Kinds, nor the reverse: movies, sliders, scroll bars and progress bars
// have mouse flags but no CLICKED, while a Sub_Menu has CLICKED but no mouse flags.
constexpr KindSet Mouse_Kinds =
    All_Kinds - KindSet{Kind::Main_Menu, Kind::Sub_Menu, Kind::Sound, Kind::Open_Dialog, Kind::Save_Dialog, Kind::DList};

// The object argument: a real number in range, live, of a supported kind.
ObjectEntry* Entry_Argument(Interpreter& in, const Text& arg, KindSet supported) {
  double x = 0;
  if (!builtins::Real_Arg(in, arg, x)) return nullptr;
  ObjectTable& table = Objects_Of(in);
  // The range is tested on the real number, before rounding, so -0.4 is refused rather than
  // rounded to a neighbour and a huge value never reaches Round_To_Int32. Written as a negation,
  // the test also refuses NaN. Capacity itself is a valid number.
  if (!(x >= 0 && x <= table.Capacity())) return Fail(in, Detail::Object_Out_Of_Range), nullptr;
  const int32_t n = Round_To_Int32(x);
  if (!table.Is_Live(n)) return Fail(in, Detail::Object_Missing), nullptr;
  if (!supported.Has(table.Kind_Of(n))) return Fail(in, Detail::Wrong_Object_Kind), nullptr;
  return &table.Entry(n);
}

// A flag read and cleared in the same step, so each click or press is reported once.
template <int32_t ObjectEntry::*Field, const KindSet& Kinds>
bool Read_Flag(Interpreter& in, Args a, FunctionResult& out) {
  ObjectEntry* e = Entry_Argument(in, a[0], Kinds);
  if (!e) return false;
  const int32_t v = e->*Field;
  // The flag is a mark, not a counter: Handle_Event sets Clicked to 1 on every click, so three
  // clicks before one CLICKED call return 1, and the next call returns 0. A failed argument check
  // leaves the flag as it was.
  e->*Field = 0;
  return Integer_Result(out, v);
}

// A recorded position, never cleared.
template <MousePoint ObjectEntry::*Point, bool X>
bool Read_Position(Interpreter& in, Args a, FunctionResult& out) {
  ObjectEntry* e = Entry_Argument(in, a[0], Mouse_Kinds);
  if (!e) return false;
  return Integer_Result(out, X ? (e->*Point).X : (e->*Point).Y);
}

// The position rows clear nothing, yet they are marked With_Side_Effects too: events move the
// value between two calls with the same argument.
constexpr Builtin kRows[] = {
    {"CLICKED", "F(N)", Read_Flag<&ObjectEntry::Clicked, Click_Kinds>, With_Side_Effects},
    {"DOUBLE_CLICKED", "F(N)", Read_Flag<&ObjectEntry::Double_Clicked, Double_Click_Kinds>, With_Side_Effects},
    {"MOUSE_LEFT_DOWN", "F(N)", Read_Flag<&ObjectEntry::Left_Down, Mouse_Kinds>, With_Side_Effects},
    {"MOUSE_LEFT_UP", "F(N)", Read_Flag<&ObjectEntry::Left_Up, Mouse_Kinds>, With_Side_Effects},
    {"MOUSE_RIGHT_DOWN", "F(N)", Read_Flag<&ObjectEntry::Right_Down, Mouse_Kinds>, With_Side_Effects},
    {"MOUSE_RIGHT_UP", "F(N)", Read_Flag<&ObjectEntry::Right_Up, Mouse_Kinds>, With_Side_Effects},
    {"MOUSE_X_POSITION", "F(N)", Read_Position<&ObjectEntry::Mouse, true>, With_Side_Effects},
    {"MOUSE_Y_POSITION", "F(N)", Read_Position<&ObjectEntry::Mouse, false>, With_Side_Effects},
    {"MOUSE_X_LEFT_DOWN", "F(N)", Read_Position<&ObjectEntry::Left_Down_At, true>, With_Side_Effects},
    {"MOUSE_Y_LEFT_DOWN", "F(N)", Read_Position<&ObjectEntry::Left_Down_At, false>, With_Side_Effects},
    {"MOUSE_X_LEFT_UP", "F(N)", Read_Position<&ObjectEntry::Left_Up_At, true>, With_Side_Effects},
    {"MOUSE_Y_LEFT_UP", "F(N)", Read_Position<&ObjectEntry::Left_Up_At, false>, With_Side_Effects},
    {"MOUSE_X_RIGHT_DOWN", "F(N)", Read_Position<&ObjectEntry::Right_Down_At, true>, With_Side_Effects},
    {"MOUSE_Y_RIGHT_DOWN", "F(N)", Read_Position<&ObjectEntry::Right_Down_At, false>, With_Side_Effects},
    {"MOUSE_X_RIGHT_UP", "F(N)", Read_Position<&ObjectEntry::Right_Up_At, true>, With_Side_Effects},
    {"MOUSE_Y_RIGHT_UP", "F(N)", Read_Position<&ObjectEntry::Right_Up_At, false>, With_Side_Effects},
};

}  // namespace

// kRows has static storage, so the span stays valid for the whole run.
std::span<const Builtin> Event_Builtins() { return kRows; }

}  // namespace vel
