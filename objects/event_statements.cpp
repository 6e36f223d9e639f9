// The statements that attach labels to the events of window objects and detach them, and the
// statements that switch TIMER objects and set their period.
#include <cmath>

#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "exec/labels.h"
#include "objects/events.h"
#include "objects/object_argument.h"
#include "objects/window_objects.h"

namespace vel {
namespace {

// Which kinds each statement accepts (the main window is Kind::Form0).
constexpr KindSet Click_Kinds =
    All_Kinds - KindSet{Kind::Main_Menu, Kind::Sound,       Kind::Movie,       Kind::Track_Bar,   Kind::Open_Dialog,
                        Kind::Save_Dialog, Kind::Scroll_Bar, Kind::Progress_Bar, Kind::DList};
constexpr KindSet Double_Click_Kinds{Kind::Scene3D, Kind::Edit,   Kind::Memo,   Kind::Combo, Kind::Alpha,
                                     Kind::Form,    Kind::List,   Kind::Picture, Kind::Option, Kind::Spin,
                                     Kind::Grid,    Kind::Container, Kind::Panel, Kind::Form0};
constexpr KindSet Change_Kinds{Kind::Edit, Kind::Memo, Kind::Combo, Kind::Track_Bar, Kind::Scroll_Bar, Kind::Spin};
// Wider than the ON_CHANGE set: OFF_CHANGE on a Container or on the main window passes the kind
// check and merely writes -1 to a slot ON_CHANGE cannot fill.
constexpr KindSet Off_Change_Kinds = Change_Kinds | KindSet{Kind::Container, Kind::Form0};
constexpr KindSet Key_Kinds{Kind::Button, Kind::Edit,   Kind::Memo, Kind::Combo, Kind::Form,    Kind::List,
                            Kind::Check,  Kind::Option, Kind::Spin, Kind::Grid,  Kind::Scene2D, Kind::Form0};
constexpr KindSet Timer_Kinds{Kind::Timer};
constexpr KindSet Window_Kinds{Kind::Form, Kind::Form0};

// One ON_ or OFF_ statement: its label slot and the kinds it accepts.
struct EventRow {
  EventLabel Slot;
  KindSet Accepts;
};

// Checks 46, 47, 51 and 50 in that order and returns the object number.
int32_t Checked_Object(Interpreter& in, std::string_view text, KindSet accepts) {
  // For statements whose only argument is the object. Those with a second argument repeat these
  // steps themselves, because its check has to come between the range check and the live check.
  const ObjectTable& table = Objects_Of(in);
  const int32_t n = Object_Number_Argument(in, text, table);
  Require_Live(in, table, n);
  if (!accepts.Has(table.Kind_Of(n))) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  return n;
}

// ON_<event> n, label: 46, 47, then the label (56), then 51 and 50; stores the label's line.
template <const EventRow& Row>
void Instruction_On(Interpreter& in) {
  ObjectTable& table = Objects_Of(in);
  const int32_t n = Object_Number_Argument(in, in.run.Parametre[1], table);
  // -1 is the empty slot value, which Dispatch skips; Is_Label puts the label's line here.
  int32_t line = -1;
  // The label is trimmed and put in upper case before the lookup. It is checked before the
  // object's existence, so a bad label on a deleted object reports 56, not 51. What follows relies
  // on Erreur_Execution not returning, otherwise -1 would be stored as the line.
  if (!Is_Label(in.run, Upper(Trim_View(in.run.Parametre[2])), line)) Erreur_Execution(in, Err::Not_A_Legal_Label);
  Require_Live(in, table, n);
  if (!Row.Accepts.Has(table.Kind_Of(n))) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  ObjectEntry& e = table.Entry(n);
  // One slot per event and object: a second ON_ statement replaces the first label.
  e.Label(Row.Slot) = line;
  // Handle_Key drops keys of an object whose source is not connected before it records their
  // codes, so the flag must be set along with the label.
  if (Row.Slot == EventLabel::Key_Down) e.Key_Down_Source = true;
  if (Row.Slot == EventLabel::Key_Up) e.Key_Up_Source = true;
}

// OFF_<event> n: the slot back to none; the source stays connected.
template <const EventRow& Row>
void Instruction_Off(Interpreter& in) {
  const int32_t n = Checked_Object(in, in.run.Parametre[1], Row.Accepts);
  // Dispatch then returns before it writes the Last_ variable, but Handle_Event still sets the
  // click flags, so CLICKED works after OFF_CLICK. Labels already waiting in Pending_Labels are
  // not removed.
  Objects_Of(in).Entry(n).Label(Row.Slot) = -1;
}

constexpr EventRow On_Click{EventLabel::Click, Click_Kinds};
constexpr EventRow On_Double_Click{EventLabel::Double_Click, Double_Click_Kinds};
// OFF_DOUBLE_CLICK takes the wider click set: on a Button it is accepted and changes nothing,
// whereas ON_DOUBLE_CLICK reports the wrong kind.
constexpr EventRow Off_Double_Click{EventLabel::Double_Click, Click_Kinds};
constexpr EventRow On_Change{EventLabel::Change, Change_Kinds};
constexpr EventRow Off_Change{EventLabel::Change, Off_Change_Kinds};
constexpr EventRow On_Key_Down{EventLabel::Key_Down, Key_Kinds};
constexpr EventRow On_Key_Up{EventLabel::Key_Up, Key_Kinds};
constexpr EventRow On_Timer{EventLabel::Timer, Timer_Kinds};
constexpr EventRow On_Close{EventLabel::Close, Window_Kinds};
constexpr EventRow On_Show{EventLabel::Show, Window_Kinds};
constexpr EventRow On_Activate{EventLabel::Activate, Window_Kinds};

// TIMER_ON n, TIMER_OFF n.
template <bool On>
void Instruction_Timer_Switch(Interpreter& in) {
  const int32_t n = Checked_Object(in, in.run.Parametre[1], Timer_Kinds);
  // Only the component is switched; the ON_TIMER label stays in its slot, so TIMER_ON needs no new
  // ON_TIMER.
  Objects_Of(in).Part_Of(n).Set_Enabled(On);
}

// TIMER_INTERVAL n, ms: 46, 47, then the period (29, 79 when not above 0), then 51 and 50.
void Instruction_TIMER_INTERVAL(Interpreter& in) {
  ObjectTable& table = Objects_Of(in);
  const int32_t n = Object_Number_Argument(in, in.run.Parametre[1], table);
  const double ms = Number_Argument(in, in.run.Parametre[2], Err::Bad_Arithmetic_Expression);
  // The period is judged before the object's existence: TIMER_INTERVAL with 0 on a deleted object
  // reports 79, not 51. The negated test also refuses NaN.
  if (!(ms > 0)) Erreur_Execution(in, Err::Zero_Or_Negative_Value);
  const int32_t period = Round_To_Int32(ms);
  Require_Live(in, table, n);
  if (table.Kind_Of(n) != Kind::Timer) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  table.Part_Of(n).Set_Interval(period);
}

// TIMER_OFF_ALL: disables every TIMER object.
void Instruction_TIMER_OFF_ALL(Interpreter& in) {
  ObjectTable& table = Objects_Of(in);
  // Starts at 1 because object 0 is the main window, never a TIMER. Labels and periods are kept.
  for (int32_t n = 1; n <= table.Capacity(); ++n)
    if (table.Is_Live(n) && table.Kind_Of(n) == Kind::Timer) table.Part_Of(n).Set_Enabled(false);
}

// P2 rows read Parametre[1] and Parametre[2], A1 rows only Parametre[1]. Most OFF_ rows reuse the
// ON_ row, since slot and kinds are the same; double click and change have their own for their
// wider sets.
constexpr Keyword Rows[] = {
    {"ON_CLICK", ArgShape::P2, Instruction_On<On_Click>, {}},
    {"ON_DOUBLE_CLICK", ArgShape::P2, Instruction_On<On_Double_Click>, {}},
    {"ON_CHANGE", ArgShape::P2, Instruction_On<On_Change>, {}},
    {"ON_KEY_DOWN", ArgShape::P2, Instruction_On<On_Key_Down>, {}},
    {"ON_KEY_UP", ArgShape::P2, Instruction_On<On_Key_Up>, {}},
    {"ON_TIMER", ArgShape::P2, Instruction_On<On_Timer>, {}},
    {"ON_CLOSE", ArgShape::P2, Instruction_On<On_Close>, {}},
    {"ON_SHOW", ArgShape::P2, Instruction_On<On_Show>, {}},
    {"ON_ACTIVATE", ArgShape::P2, Instruction_On<On_Activate>, {}},
    {"OFF_CLICK", ArgShape::A1, Instruction_Off<On_Click>, {}},
    {"OFF_DOUBLE_CLICK", ArgShape::A1, Instruction_Off<Off_Double_Click>, {}},
    {"OFF_CHANGE", ArgShape::A1, Instruction_Off<Off_Change>, {}},
    {"OFF_KEY_DOWN", ArgShape::A1, Instruction_Off<On_Key_Down>, {}},
    {"OFF_KEY_UP", ArgShape::A1, Instruction_Off<On_Key_Up>, {}},
    {"OFF_CLOSE", ArgShape::A1, Instruction_Off<On_Close>, {}},
    {"OFF_SHOW", ArgShape::A1, Instruction_Off<On_Show>, {}},
    {"OFF_ACTIVATE", ArgShape::A1, Instruction_Off<On_Activate>, {}},
    {"TIMER_ON", ArgShape::A1, Instruction_Timer_Switch<true>, {}},
    {"TIMER_OFF", ArgShape::A1, Instruction_Timer_Switch<false>, {}},
    {"TIMER_INTERVAL", ArgShape::P2, Instruction_TIMER_INTERVAL, {}},
    {"TIMER_OFF_ALL", ArgShape::None, Instruction_TIMER_OFF_ALL, {}},
};

}  // namespace

bool Key_Source_Connected(const Interpreter& in, int32_t n, bool down) {
  // The main window needs no ON_KEY_ statement for its key codes to be recorded.
  if (n == 0) return true;
  const ObjectEntry& e = Objects_Of(in).Entry(n);
  return down ? e.Key_Down_Source : e.Key_Up_Source;
}

bool Has_Event_Labels(const Interpreter& in) {
  const ObjectTable& table = Objects_Of(in);
  for (int32_t n = 0; n <= table.Capacity(); ++n) {
    // Object 0 is looked at without asking Is_Live; other dead entries are skipped, so a label
    // left in one cannot keep a finished program waiting. A disabled TIMER with a label still
    // counts.
    if (n != 0 && !table.Is_Live(n)) continue;
    for (const int32_t label : table.Entry(n).Labels)
      if (label >= 0) return true;
  }
  return false;
}

std::span<const Keyword> Keywords_Events() { return Rows; }

}  // namespace vel
