// The property statements on recording components: for every statement and every kind,
// accepted, refused (50) or silent, FORM0 included; then what each does, the special orders of
// checks, and the query functions that read the properties back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "exec/interpreter.h"
#include "objects/window_objects.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

using test::Expect_Errors;
using test::RecordingComponent;

// Runs short programs in the language through the interpreter and checks what they leave behind:
// the error number, the properties recorded by each component, the desk and the printed output. A
// hand-written table of accepted and silent kinds drives the first test, which puts each statement
// on object 0 and on a fresh object of each kind. The later tests run fixed programs and compare
// single properties, errors or printed lines. Components are reached by object number after the
// run, through a reference cast that throws if the object is not a recording component.
RecordingComponent& Part(test::ProgramRun& r, int32_t n) {
  return dynamic_cast<RecordingComponent&>(Component_Of(r.In(), n));
}

// The error check is an EXPECT, so a failing program is reported with its text and last message,
// and the output is still returned for the caller's comparison.
std::string Printed(std::string_view program) {
  auto r = test::Run_Program(program);
  EXPECT_EQ(r->Error(), 0) << program << "\n" << r->In().err.Last_Composed;
  return r->Output();
}

// The kinds of each statement as the language defines them, written out per statement.
const KindSet Visual{Kind::Scene3D, Kind::Button,    Kind::Edit,       Kind::Memo,         Kind::Combo, Kind::Alpha,
                     Kind::Form,    Kind::List,      Kind::Picture,    Kind::Check,        Kind::Option, Kind::Movie,
                     Kind::Track_Bar, Kind::Scroll_Bar, Kind::Progress_Bar, Kind::Spin,    Kind::Grid,  Kind::Container,
                     Kind::Scene2D, Kind::Panel,     Kind::Container_Option, Kind::HViewer};
// Visual without Scene3D, Movie, the track, scroll and progress bars, Scene2D and HViewer. Of
// these seven, Scene2D and HViewer are silent for font statements and the other five are refused.
const KindSet Fonts{Kind::Button, Kind::Edit,   Kind::Memo, Kind::Combo,     Kind::Alpha, Kind::Form,  Kind::List,
                    Kind::Picture, Kind::Check, Kind::Option, Kind::Spin,    Kind::Grid,  Kind::Container, Kind::Panel,
                    Kind::Container_Option};
// A set of one kind, so that object 0 can be joined to another set with |.
const KindSet F0{Kind::Form0};

// A kind in neither set is expected to give error 50. The sets should not overlap: the test looks
// at accepts first, so a kind in both would count as accepted.
struct StatementKinds {
  const char* statement;  // "#" stands for the object number
  KindSet accepts;        // FORM0 among them when object 0 is accepted
  KindSet silent;
};

// The table is built once, on the first call, and returned by reference. The helper sets are
// initialised in order, so they must stand above the rows that copy them.
const std::vector<StatementKinds>& Statements() {
  // A sub menu can be shown and enabled but has no place, hint or cursor. It is therefore missing
  // from the next set, and LEFT on it expects 50.
  static const KindSet shown = Visual | KindSet{Kind::Sub_Menu, Kind::Form0};
  static const KindSet placed = Visual | F0;
  // Silent for ACTIVE, hints, cursors and FULL_SPACE. SHOW, HIDE and the four geometry statements
  // list Image alone, so a Timer is refused there.
  static const KindSet ti{Kind::Timer, Kind::Image};
  static const KindSet font_silent{Kind::Scene2D, Kind::Timer, Kind::HViewer, Kind::Image};
  static const KindSet forms{Kind::Form0, Kind::Form};
  // Spin has a value and limits but no direction, which is why the oriented set below leaves it
  // out.
  static const KindSet values{Kind::Track_Bar, Kind::Scroll_Bar, Kind::Progress_Bar, Kind::Spin};
  static const KindSet oriented{Kind::Track_Bar, Kind::Scroll_Bar, Kind::Progress_Bar};
  static const KindSet marks{Kind::Check, Kind::Option, Kind::Sub_Menu};
  static const std::vector<StatementKinds> rows = {
      {"SHOW #", shown, {Kind::Image}},
      {"HIDE #", shown, {Kind::Image}},
      {"ACTIVE #", shown, ti},
      {"INACTIVE #", shown, ti},
      {"HINT #,\"h\"", placed, ti},
      {"HINT_HIDE #", placed, ti},
      {"CURSOR_DEFAULT #", placed, ti},
      {"CURSOR_ARROW #", placed, ti},
      {"CURSOR_CROSS #", placed, ti},
      {"CURSOR_BEAM #", placed, ti},
      {"CURSOR_HOURGLASS #", placed, ti},
      {"CURSOR_NOPARKING #", placed, ti},
      {"CURSOR_HELP #", placed, ti},
      {"CURSOR_POINT #", placed, ti},
      {"CURSOR_HIDE #", placed, ti},
      {"SET_FOCUS #",
       {Kind::Button, Kind::Edit, Kind::Memo, Kind::Combo, Kind::Form, Kind::List, Kind::Check, Kind::Option, Kind::Movie,
        Kind::Track_Bar, Kind::Scroll_Bar, Kind::Progress_Bar, Kind::Spin, Kind::Grid, Kind::Container, Kind::Scene2D,
        Kind::Panel, Kind::Container_Option, Kind::Form0},
       {Kind::HViewer}},
      {"LEFT #,5", placed, {Kind::Image}},
      {"TOP #,5", placed, {Kind::Image}},
      {"WIDTH #,5", placed, {Kind::Image}},
      {"HEIGHT #,5", placed, {Kind::Image}},
      {"FULL_SPACE #", placed, ti},
      {"MINIMIZE #", forms, {}},
      {"MAXIMIZE #", forms, {}},
      {"NORMAL #", forms, {}},
      {"BORDER_NORMAL #", forms, {}},
      {"BORDER_SMALL #", forms, {}},
      {"BORDER_HIDE #", forms, {}},
      {"TO_FOREGROUND #", forms, {}},
      {"TO_BACKGROUND #", forms, {}},
      {"CAPTION #,\"c\"",
       {Kind::Button, Kind::Alpha, Kind::Form, Kind::Check, Kind::Option, Kind::Sub_Menu, Kind::Container, Kind::Panel,
        Kind::Container_Option, Kind::Form0},
       {}},
      {"TEXT #,\"t\"", {Kind::Edit, Kind::Memo, Kind::Combo}, {}},
      {"COLOR #,1,2,3",
       {Kind::Scene3D, Kind::Edit, Kind::Memo, Kind::Combo, Kind::Alpha, Kind::Form, Kind::List, Kind::Picture,
        Kind::Check, Kind::Option, Kind::Movie, Kind::Spin, Kind::Grid, Kind::Container, Kind::Scene2D, Kind::Panel,
        Kind::Container_Option, Kind::Form0},
       {}},
      {"FONT_COLOR #,1,2,3", Fonts | F0, font_silent},
      {"FONT_NAME #,\"Arial\"", Fonts | F0, font_silent},
      {"FONT_SIZE #,12", Fonts | F0, font_silent},
      {"FONT_BOLD #", Fonts | F0, font_silent},
      {"FONT_BOLD_OFF #", Fonts | F0, font_silent},
      {"FONT_ITALIC #", Fonts | F0, font_silent},
      {"FONT_ITALIC_OFF #", Fonts | F0, font_silent},
      {"FONT_UNDERLINE #", Fonts | F0, font_silent},
      {"FONT_UNDERLINE_OFF #", Fonts | F0, font_silent},
      {"FONT_STRIKE #", Fonts | F0, font_silent},
      {"FONT_STRIKE_OFF #", Fonts | F0, font_silent},
      {"POSITION #,3", values, {}},
      {"MIN #,1", values, {}},
      {"MAX #,9", values, {}},
      {"HORIZONTAL #", oriented, {}},
      {"VERTICAL #", oriented, {}},
      {"MARK_ON #", marks, {}},
      {"MARK_OFF #", marks, {}},
      {"SECRET_ON #", {Kind::Edit}, {}},
      {"SECRET_OFF #", {Kind::Edit}, {}},
      {"BAR_NONE #", {Kind::Memo, Kind::Grid}, {}},
      {"BAR_HORIZONTAL #", {Kind::Memo, Kind::Grid}, {}},
      {"BAR_VERTICAL #", {Kind::Memo, Kind::Grid}, {}},
      {"BAR_BOTH #", {Kind::Memo, Kind::Grid}, {}},
      {"STRETCH_ON #", {Kind::Picture, Kind::Scene2D}, {}},
      {"STRETCH_OFF #", {Kind::Picture, Kind::Scene2D}, {}},
  };
  return rows;
}

// Replaces the first # only: "LEFT #,5" with 2 becomes "LEFT 2,5". A statement without # would
// make replace throw, so each row needs one.
std::string With_Number(const char* statement, int n) {
  std::string s = statement;
  s.replace(s.find('#'), 1, std::to_string(n));
  return s;
}

// Every statement on object 0 and on one object of every kind: accepted kinds act without
// error, refused ones give 50 and change nothing, silent ones change nothing either.
TEST(PropertyKinds, AcceptedRefusedSilentForEveryKind) {
  for (const StatementKinds& row : Statements()) {
    SCOPED_TRACE(row.statement);
    // Object 0 exists without being created, so the statement is the whole program. It has no
    // silent case here: either it is accepted or the error is 50.
    auto main = test::Run_Program(With_Number(row.statement, 0));
    EXPECT_EQ(main->Error(), row.accepts.Has(Kind::Form0) ? 0 : 50) << "FORM0";
    // Starts at 1 because object 0 was handled above. The codes have gaps, such as 24 and 25,
    // which belong to no kind and are skipped.
    for (int32_t code = 1; code <= Highest_Kind_Code; ++code) {
      const auto kind = Kind_With_Code(code);
      if (!kind) continue;
      SCOPED_TRACE(std::string(Kind_Name(*kind)));
      // Object 2, of the same kind, is left as it was created.
      const std::string name(Kind_Name(*kind));
      // The kind's name is also the statement that creates it, giving for example "EDIT 1", "EDIT
      // 2", "SHOW 1". Object 2 supplies the default properties, so none have to be written down
      // per kind.
      auto r = test::Run_Program(name + " 1\n" + name + " 2\n" + With_Number(row.statement, 1));
      // Accepted and silent both expect 0, so the error alone cannot tell them apart. The
      // comparison below proves that a silent kind was left untouched.
      const int expected = row.accepts.Has(*kind) ? 0 : row.silent.Has(*kind) ? 0 : 50;
      EXPECT_EQ(r->Error(), expected) << r->In().err.Last_Composed;
      // Accepted kinds may change, so only their error is checked here; PropertyEffects looks at
      // the values.
      if (row.accepts.Has(*kind)) continue;
      // A copy, so that the handle can be overwritten without altering the component.
      test::RecordedProperties after = Part(*r, 1).Props;
      // Takes the handle out of the comparison; a difference in any other compared field still
      // fails.
      after.Handle = Part(*r, 2).Props.Handle;
      EXPECT_TRUE(after == Part(*r, 2).Props) << "changed";
    }
  }
}

// What the statements do to the component.
TEST(PropertyEffects, EachStatementSetsItsProperty) {
  auto r = test::Run_Program(
      "EDIT 1\nHINT 1,\"tip\"\nHINT_HIDE 1\nCURSOR_HOURGLASS 1\nINACTIVE 1\nHIDE 1\nSECRET_ON 1\nTEXT 1,\"abc\"\n"
      "FONT_NAME 1,\"Arial\"\nFONT_SIZE 1,12.5\nFONT_BOLD 1\nFONT_ITALIC 1\nFONT_ITALIC_OFF 1\nFONT_STRIKE 1\n"
      "FONT_COLOR 1,1,2,3\nCOLOR 1,255,0,128\nSET_FOCUS 1\n"
      "FORM 2\nMAXIMIZE 2\nBORDER_SMALL 2\nTO_FOREGROUND 2\nTO_BACKGROUND 2\nCAPTION 2,\"Win\"\n"
      "TRACK_BAR 3\nMIN 3,-5\nMAX 3,50\nPOSITION 3,7\nVERTICAL 3\nMEMO 4\nBAR_BOTH 4\nPICTURE 5\nSTRETCH_ON 5\n"
      "CHECK 6\nMARK_ON 6\nAPPLICATION_TITLE \"App\"");
  // Stops the test here on an error, because the checks below need all six objects to exist.
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  const test::RecordedProperties& edit = Part(*r, 1).Props;
  EXPECT_EQ(edit.Hint, "tip");
  // HINT_HIDE came after HINT and clears the flag only; the text "tip" is kept.
  EXPECT_FALSE(edit.Hint_Shown);
  EXPECT_EQ(edit.Cursor, CursorShape::Hourglass);
  EXPECT_FALSE(edit.Enabled);
  EXPECT_FALSE(edit.Visible);
  EXPECT_TRUE(edit.Secret);
  EXPECT_EQ(edit.Text, "abc");
  EXPECT_EQ(edit.Font_Name, "Arial");
  EXPECT_EQ(edit.Font_Size, 12);  // half to even
  // Italic was switched on and off again, and underline was never set, so both must be false while
  // bold and strike stay.
  EXPECT_TRUE(edit.Bold && !edit.Italic && edit.Strike && !edit.Underline);
  // Red is the low byte, green the next and blue the third: 1 + 512 + 196608 = 197121.
  EXPECT_EQ(edit.Font_Colour, 1 + 256 * 2 + 65536 * 3);
  EXPECT_EQ(edit.Colour, 255 + 65536 * 128);
  // The request reaches the component once, even though the edit was hidden and made inactive
  // earlier in the program.
  EXPECT_EQ(edit.Focus_Count, 1);
  const test::RecordedProperties& form = Part(*r, 2).Props;
  EXPECT_EQ(form.State, WindowState::Maximized);
  EXPECT_EQ(form.Border, BorderStyle::Tool_Window);
  EXPECT_EQ(form.Front_Count, 1);
  EXPECT_EQ(form.Back_Count, 1);
  EXPECT_EQ(form.Caption, "Win");
  const test::RecordedProperties& bar = Part(*r, 3).Props;
  EXPECT_EQ(bar.Minimum, -5);
  EXPECT_EQ(bar.Maximum, 50);
  EXPECT_EQ(bar.Value, 7);
  EXPECT_TRUE(bar.Vertical);
  EXPECT_EQ(bar.Place, (Geometry{0, 0, 150, 45}));  // a slider keeps its size
  EXPECT_EQ(Part(*r, 4).Props.Bars, ScrollBars::Both);
  EXPECT_TRUE(Part(*r, 5).Props.Stretch);
  EXPECT_TRUE(Part(*r, 6).Props.Checked);
  // The title is kept on the desk and not on an object, so its statement takes no object number.
  EXPECT_EQ(r->Desk().Props.Application_Title, "App");
}

// The language's own edge cases of the property statements.
TEST(PropertyEffects, EdgeCases) {
  {
    // A later LEFT ends the filling of the parent and sets the position, so the two states never
    // hold together here.
    auto r = test::Run_Program("EDIT 1\nFULL_SPACE 1\nLEFT 1,50");
    EXPECT_FALSE(Part(*r, 1).Props.Fill);
    EXPECT_EQ(Part(*r, 1).Props.Place.Left, 50);
  }
  {
    // VERTICAL turns 150 by 17 into 17 by 150 once. If each statement swapped the sides, the
    // second would bring back 150 by 17.
    auto r = test::Run_Program("PROGRESS_BAR 7\nVERTICAL 7\nVERTICAL 7");
    EXPECT_EQ(Part(*r, 7).Props.Place, (Geometry{0, 0, 17, 150}));
    EXPECT_TRUE(Part(*r, 7).Props.Vertical);
    // HORIZONTAL on a new bar must change nothing. Three blind swaps would end at 17 by 150, while
    // the expected result is 150 by 17.
    r->Run("PROGRESS_BAR 7\nHORIZONTAL 7\nVERTICAL 7\nHORIZONTAL 7");
    EXPECT_EQ(Part(*r, 7).Props.Place, (Geometry{0, 0, 150, 17}));
  }
  {
    auto r = test::Run_Program("CAPTION 0,\"Main\"\nHIDE 0\nPRINT SHOW(0);HIDE(0)\nSHOW 0\nPRINT SHOW(0);WIDTH(0);HEIGHT(0)");
    // Items joined by semicolons print without a gap: SHOW 0 and HIDE 1 give "01", then 1, 600 and
    // 480 give "1600480".
    EXPECT_EQ(r->Output(), "01\n1600480\n");
    EXPECT_EQ(r->Desk().Caption, "Main");
  }
  // Each row holds a program, its error and the program line that raises it, empty when there is
  // none. Neighbouring rows fix the order of checks: on a BUTTON, COLOR with 256 gives 75, but
  // with valid values it gives 50. LEFT 50,X gives 47 because the number's range is checked before
  // X is evaluated.
  Expect_Errors({
      {"BUTTON 1\nCOLOR 1,0,0,256", 75, "2"},
      {"BUTTON 1\nCOLOR 1,255,0,0", 50, "2"},
      {"COLOR 35,0,0,0", 51, "1"},
      {"BUTTON 40\nCOLOR 39,X,0,0", 51, "2"},  // before the colour is evaluated
      {"BUTTON 1\nCOLOR 1,X,0,0", 29, "2"},
      {"BUTTON 1\nCOLOR 1,-1,0,0", 75, "2"},
      {"EDIT 1\nCOLOR 1,0,0", 24, "2"},
      {"SCENE2D 3\nFONT_SIZE 3,0.5", 73, "2"},
      {"SCENE2D 3\nFONT_SIZE 3,12", 0, ""},
      {"EDIT 3\nFONT_SIZE 3,1/0", 29, "2"},
      {"EDIT 3\nFONT_SIZE 3,1000000000", 0, ""},  // passed on, held to a size fonts take
      {"TEXT 0,\"x\"", 50, "1"},
      {"ALPHA 4\nSET_FOCUS 4", 50, "2"},
      {"HVIEWER 4\nSET_FOCUS 4", 0, ""},
      {"EDIT 1\nTEXT 1,X+", 52, "2"},
      {"EDIT 1\nLEFT 1,\"a\"", 29, "2"},
      {"EDIT 1\nLEFT 1,0/0", 29, "2"},
      {"EDIT 1\nLEFT 1,-1000000000000", 0, ""},
      {"LEFT 50,X", 47, "1"},
      {"APPLICATION_TITLE 1+", 52, "1"},
  });
}

// The query functions read back what the statements set, for every kind they support.
TEST(PropertyQueries, ReadBack) {
  // The first line joins "Go", "ab", 1, 0, 42 and 3. In the second, ACTIVE(7) is still 1 after
  // INACTIVE 7, because a timer ignores that statement silently. The third ends with a text width
  // of 24 and a height of 16.
  EXPECT_EQ(Printed("BUTTON 1\nCAPTION 1,\"Go\"\nEDIT 2\nTEXT 2,\"ab\"\nCHECK 3\nMARK_ON 3\nOPTION 4\nSPIN 5\n"
                    "POSITION 5,42\nTRACK_BAR 6\nPOSITION 6,3\nINACTIVE 1\nHIDE 2\nTIMER 7\nINACTIVE 7\nSUB_MENU 8\n"
                    "PRINT CAPTION$(1);TEXT$(2);CHECKED(3);CHECKED(4);POSITION(5);POSITION(6)\n"
                    "PRINT ACTIVE(1);INACTIVE(1);SHOW(2);HIDE(2);ACTIVE(7);SHOW(8);ACTIVE(8)\n"
                    "PRINT CAPTION$(0);\"|\";TEXT_WIDTH(\"abc\",0);TEXT_HEIGHT(\"abc\",0)\n"
                    "LEFT 1,10\nTOP 1,20\nWIDTH 1,30\nHEIGHT 1,40\nPRINT LEFT(1);TOP(1);WIDTH(1);HEIGHT(1)"),
            "Goab10423\n0101111\nVELTRIANE V 0.9.26i2|2416\n10203040\n");
  struct Case {
    const char* expression;
    const char* detail;
  };
  // Text functions are wrapped in LEN so that every case is a numeric expression and fails with
  // 29. The last two differ in detail: -1 is outside the range, while 20 is a valid number with no
  // object.
  for (const Case& c : {Case{"CHECKED(8)", "Not successful function for this kind of OBJECT"},
                        Case{"SHOW(7)", "Not successful function for this kind of OBJECT"},
                        Case{"POSITION(1)", "Not successful function for this kind of OBJECT"},
                        Case{"LEFT(8)", "Not successful function for this kind of OBJECT"},
                        Case{"HANDLE(9)", "Not successful function for this kind of OBJECT"},
                        Case{"HANDLE_CANVAS(1)", "Not successful function for this kind of OBJECT"},
                        Case{"LEN(TEXT$(1))", "Not successful function for this kind of OBJECT"},
                        Case{"LEN(CAPTION$(2))", "Not successful function for this kind of OBJECT"},
                        Case{"LEN(CAPTION$(-1))", "OBJECT number out of range"},
                        Case{"LEN(TEXT$(20))", "OBJECT does not exist (not created)"}}) {
    SCOPED_TRACE(c.expression);
    // The same objects are created for each case, and the assignment comes last, after A is
    // declared, so the expression is what fails.
    auto r = test::Run_Program(std::string("BUTTON 1\nEDIT 2\nTIMER 7\nSUB_MENU 8\nDLIST 9\nDIM A\nA=") + c.expression);
    EXPECT_EQ(r->Error(), 29);
    EXPECT_EQ(r->In().err.Message_Erreur, std::string("Not correct arithmetic expression : ") + c.detail);
  }
  // Handles: the component's, for the kinds with a window, a menu or a dialog.
  auto r = test::Run_Program("BUTTON 1\nMAIN_MENU 2\nOPEN_DIALOG 3\nSOUND 4\nPICTURE 5\nDIM A,B,C,D,E\n"
                             "A=HANDLE(1)\nB=HANDLE(2)\nC=HANDLE(3)\nD=HANDLE(4)\nE=HANDLE_CANVAS(5)");
  // The five handles are read in one program, so this also requires HANDLE to work on the dialog
  // and the sound, whose values are not compared below.
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Real("A"), Part(*r, 1).Props.Handle);
  EXPECT_EQ(r->Real("B"), Part(*r, 2).Props.Handle);
  // For a picture, the canvas handle is expected to equal the recording component's own handle.
  EXPECT_EQ(r->Real("E"), Part(*r, 5).Props.Handle);
}

}  // namespace
}  // namespace vel
