// Events of window objects: the ON_, OFF_ and TIMER statements with their order of checks,
// and real Qt input (QTest clicks, keys with modifiers, timer ticks) on offscreen widgets,
// injected into a run or queued after END.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/pipeline.h"
#include "host/qt/tform1.h"
#include "host/source_text.h"
#include "objects/qt/qt_object.h"
#include "objects/window_objects.h"
#include "tests/events/qt_event_fixture.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

using test::Expect_Errors;

// Each row gives a program, the error number it must stop with and the source line reported, as
// text. An object number with nothing created under it gives 51, the numbers 99 and -1 give 47, a
// string in its place 46, and an object of the wrong kind 50. The failing statement comes last
// among those executed, so the line tells which check fired.
TEST(EventStatements, OrderOfChecksAndErrors) {
  Expect_Errors({
      // The label is checked before the object is looked at.
      {"ON_CLICK 1,NOWHERE", 56, "1"},
      {"LABEL L\nON_CLICK 1,L\nEND\nL:\nRETURN", 51, "2"},
      {"LABEL L\nON_CLICK 99,L\nEND\nL:\nRETURN", 47, "2"},
      {"LABEL L\nON_CLICK -1,L\nEND\nL:\nRETURN", 47, "2"},
      {"LABEL L\nON_CLICK \"X\",L\nEND\nL:\nRETURN", 46, "2"},
      {"LABEL L\nBUTTON 2\nON_DOUBLE_CLICK 2,L\nEND\nL:\nRETURN", 50, "3"},
      {"LABEL L\nON_CHANGE 0,L\nEND\nL:\nRETURN", 50, "2"},
      {"LABEL L\nON_TIMER 0,L\nEND\nL:\nRETURN", 50, "2"},
      {"LABEL L\nBUTTON 2\nON_CLOSE 2,L\nEND\nL:\nRETURN", 50, "3"},
      {"OFF_CLICK 3", 51, "1"},
      {"MAIN_MENU 3\nOFF_CLICK 3", 50, "2"},
      {"BUTTON 3\nOFF_CLOSE 3", 50, "2"},
      {"TIMER 3\nTIMER_INTERVAL 3,0", 79, "2"},
      {"TIMER 3\nTIMER_INTERVAL 3,-5", 79, "2"},
      {"TIMER 3\nTIMER_INTERVAL 3,\"A\"", 29, "2"},
      // The period is checked before the object.
      {"TIMER_INTERVAL 3,0", 79, "1"},
      {"TIMER_INTERVAL 3,10", 51, "1"},
      {"BUTTON 3\nTIMER_INTERVAL 3,10", 50, "2"},
      {"BUTTON 3\nTIMER_ON 3", 50, "2"},
      {"TIMER_OFF 0", 50, "1"},
  });
}

// OFF_ on a slot that never had a label is accepted, and so is an interval of 0.4, since the row
// with 0 in the error table is refused but a fraction above it is not.
TEST(EventStatements, AcceptedFormsStoreAndClearTheSlot) {
  auto r = test::Run_Program(
      "LABEL L\nBUTTON 2\nEDIT 4\nFORM 5\nTIMER 6\n"
      "OFF_DOUBLE_CLICK 2\nOFF_CHANGE 0\nON_CHANGE 4,L\nON_KEY_DOWN 4,L\nON_CLOSE 5,L\nON_TIMER 6,L\n"
      "ON_ACTIVATE 0,L\nON_SHOW 0,L\nOFF_ACTIVATE 0\nTIMER_INTERVAL 6,0.4\nTIMER_OFF_ALL\nEND\nL:\nRETURN");
  ASSERT_EQ(r->Error(), 0) << r->Message();
  ObjectTable& t = Objects_Of(r->In());
  // The slots hold the line index of the label (source line 18).
  EXPECT_EQ(t.Entry(4).Label(EventLabel::Change), 17);
  // ON_KEY_DOWN marks only the key-down source as connected; the key-up one stays false because no
  // ON_KEY_UP ran for this EDIT.
  EXPECT_TRUE(t.Entry(4).Key_Down_Source);
  EXPECT_FALSE(t.Entry(4).Key_Up_Source);
  EXPECT_EQ(t.Entry(5).Label(EventLabel::Close), 17);
  EXPECT_EQ(t.Entry(6).Label(EventLabel::Timer), 17);
  // -1 is the empty slot. OFF_ACTIVATE emptied this one and left the Show label of the same object
  // in place.
  EXPECT_EQ(t.Entry(0).Label(EventLabel::Activate), -1);
  EXPECT_EQ(t.Entry(0).Label(EventLabel::Show), 17);
}

TEST(PrintTargets, PrintGoesToTextBoxesAndListsAndInputReadsAnEdit) {
  auto r = test::Run_Program(
      "DIM A$,B,N\nEDIT 1\nMEMO 2\nLIST 3\nEDIT 4\nTEXT 4,\"6*7\"\n"
      "PRINT_TARGET_IS 1\nPRINT \"one\"\nPRINT \"two\"\n"
      "PRINT_TARGET_IS 2\nPRINT \"l1\"\nPRINT \"l2\"\nPRINT_TARGET_IS 3\nPRINT \"i1\";\n"
      "PRINT_TARGET_IS 0\nA$=TEXT$(1)\nN=COUNT(2)*10+COUNT(3)\n"
      "INPUT_SOURCE_IS 4\nINPUT B\n");
  ASSERT_EQ(r->Error(), 0) << r->Message();
  // PRINT to an EDIT replaces its text, so the second PRINT leaves "two" and not "onetwo".
  EXPECT_EQ(r->Str("A$"), "two");
  EXPECT_EQ(r->Real("B"), 42);  // the answer is evaluated as a numeric expression
}

// The two statements accept different kinds: a MEMO serves as a print target in the test above,
// yet is refused here with 50 as an input source.
TEST(PrintTargets, Errors) {
  Expect_Errors({
      {"BUTTON 1\nPRINT_TARGET_IS 1", 50, "2"},
      {"PRINT_TARGET_IS 1", 51, "1"},
      {"PRINT_TARGET_IS 99", 47, "1"},
      {"MEMO 1\nINPUT_SOURCE_IS 1", 50, "2"},
      {"INPUT_SOURCE_IS \"A\"", 46, "1"},
  });
}

TEST(Unattended, AProgramWithEventLabelsStaysAliveAfterEnd) {
  // A button without a label gives the program nothing to wait for, so it may finish at END.
  auto idle = test::Run_Program("BUTTON 1\nEND");
  EXPECT_FALSE(Stays_Alive_After_Run(idle->In(), idle->Desk()));
  auto driven = test::Run_Program("LABEL T\nTIMER 1\nON_TIMER 1,T\nEND\nT:\nRETURN");
  EXPECT_TRUE(Stays_Alive_After_Run(driven->In(), driven->Desk()));
  // DELETE takes the object's label with it. Although ON_TIMER ran, no label is left at END to
  // keep the program alive.
  auto detached = test::Run_Program("LABEL T\nTIMER 1\nON_TIMER 1,T\nDELETE 1\nEND\nT:\nRETURN");
  EXPECT_FALSE(Stays_Alive_After_Run(detached->In(), detached->Desk()));
}

// A real main window and real widgets on the offscreen platform.
using QtEvents = test::QtEventFixture;

// Ends with a newline so that a test can append the rest of its program, which has to supply the
// B1: and B2: lines declared here.
constexpr std::string_view Two_Buttons =
    "DIM A$\nLABEL B1\nLABEL B2\nBUTTON 1\nBUTTON 2\nTOP 2,40\nON_CLICK 1,B1\nON_CLICK 2,B2\n";

TEST_F(QtEvents, ClicksDuringPauseRunAfterItTheLastFirst) {
  // Armed before Run because Run does not come back until the program has ended; the shot fires at
  // 50 ms, inside the PAUSE of 400.
  QTimer::singleShot(50, [this] {
    QTest::mouseClick(Widget<QPushButton>(1), Qt::LeftButton);
    QTest::mouseClick(Widget<QPushButton>(2), Qt::LeftButton);
  });
  Run(std::string(Two_Buttons) + "PAUSE 400\nA$=A$+\"e\"\nEND\nB1:\nA$=A$+\"1\"\nRETURN\nB2:\nA$=A$+\"2\"\nRETURN");
  // Both labels are stacked when PAUSE ends. B2, stacked last, runs first, its RETURN leads into
  // B1, and B1 returns to the line after PAUSE: "2", "1", then "e".
  EXPECT_EQ(Str("A$"), "21e");
  // B1 ran last, yet this is 2: the number is noted when the click is delivered, not when its
  // label runs.
  EXPECT_EQ(In().events.Last_Click, 2);
}

TEST_F(QtEvents, ClicksAfterEndAreQueuedAndRunInOrder) {
  Run(std::string(Two_Buttons) + "END\nB1:\nA$=A$+\"1\"\nRETURN\nB2:\nA$=A$+\"2\"\nEND");
  // With the program stopped, each click runs its label to the end before the next one is sent, so
  // the order is that of the clicks and not reversed as during a PAUSE.
  QTest::mouseClick(Widget<QPushButton>(2), Qt::LeftButton);
  QTest::mouseClick(Widget<QPushButton>(1), Qt::LeftButton);
  QTest::mouseClick(Widget<QPushButton>(2), Qt::LeftButton);  // its label ends with END
  EXPECT_EQ(Str("A$"), "212");
  EXPECT_EQ(In().events.Last_Click, 2);
  EXPECT_EQ(In().events.Queue_Count, 0);
  EXPECT_TRUE(In().run.Arret);
}

TEST_F(QtEvents, OffDetachesButTheClickIsStillRecorded) {
  Run(std::string(Two_Buttons) + "OFF_CLICK 1\nEND\nB1:\nA$=A$+\"1\"\nRETURN\nB2:\nRETURN");
  QTest::mouseClick(Widget<QPushButton>(1), Qt::LeftButton);
  EXPECT_EQ(Str("A$"), "");
  // The object's own flag is set with or without a label, while Last_Click changes only when a
  // label is dispatched and so keeps its initial -1.
  EXPECT_EQ(Objects_Of(In()).Entry(1).Clicked, 1);
  EXPECT_EQ(In().events.Last_Click, -1);
}

TEST_F(QtEvents, TimerTicksDuringAPauseAndStopsWithTimerOff) {
  Run("DIM N\nLABEL T\nTIMER 3\nTIMER_INTERVAL 3,20\nON_TIMER 3,T\nPAUSE 300\nTIMER_OFF 3\nEND\nT:\nN=N+1\nRETURN");
  const double ticks = In().vars.Read_Real("N");
  EXPECT_GE(ticks, 3);
  // Five periods of 20 ms: a timer still running would raise N here.
  QTest::qWait(100);
  EXPECT_EQ(In().vars.Read_Real("N"), ticks);
}

TEST_F(QtEvents, TimerTicksAreTakenByWaitAndTheLoopGoesOn) {
  Run("DIM N,I\nLABEL T\nTIMER 3\nTIMER_INTERVAL 3,5\nON_TIMER 3,T\nFOR I=1 TO 15\nWAIT 20\nNEXT I\n"
      "TIMER_OFF 3\nEND\nT:\nN=N+1\nRETURN");
  EXPECT_GE(In().vars.Read_Real("N"), 1);
  EXPECT_EQ(In().vars.Read_Real("I"), 16);  // the FOR loop ran its course around the labels
  // Each injected label pushed a return and popped it again; a depth above 0 would mean a tick
  // left its entry behind.
  EXPECT_EQ(In().run.Profondeur_Retour, 0);
}

TEST_F(QtEvents, TimerTicksAfterEndAsQueuedEvents) {
  Run("DIM N\nLABEL T\nTIMER 3\nTIMER_INTERVAL 3,10\nON_TIMER 3,T\nEND\nT:\nN=N+1\nIF N=5 THEN TIMER_OFF 3\nRETURN");
  // Room for about thirty ticks of 10 ms, so N stays at exactly 5 only if TIMER_OFF works from
  // inside the timer's own label.
  QTest::qWait(300);
  EXPECT_EQ(In().vars.Read_Real("N"), 5);
}

TEST_F(QtEvents, AOneMillisecondTimerWithASlowLabelKeepsTheProgramWorking) {
  // The loop of 3000 passes makes the label long against its 1 ms period, so ticks can fall due
  // while it is still running. They must neither nest nor queue up.
  Run("DIM N,I\nLABEL T\nTIMER 3\nTIMER_INTERVAL 3,1\nON_TIMER 3,T\nEND\nT:\nN=N+1\nFOR I=1 TO 3000\nNEXT I\nRETURN");
  QTest::qWait(200);
  const double ticks = In().vars.Read_Real("N");
  EXPECT_GT(ticks, 5);
  EXPECT_EQ(In().err.Last_Number, 0) << In().err.Last_Composed;
  EXPECT_EQ(In().run.Profondeur_Retour, 0);
  EXPECT_EQ(In().events.Queue_Count, 0);
}

TEST_F(QtEvents, EventsOfADeletedObjectAreIgnored) {
  // The label deletes the button whose click is still being handled, and the run must still reach
  // RETURN. The widget pointer is not used after the click; the object table is asked instead.
  Run("DIM C\nLABEL B\nBUTTON 1\nON_CLICK 1,B\nEND\nB:\nC=C+1\nDELETE 1\nRETURN");
  QPushButton* b = Widget<QPushButton>(1);
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_EQ(In().vars.Read_Real("C"), 1);
  EXPECT_FALSE(Objects_Of(In()).Is_Live(1));
}

TEST_F(QtEvents, KeysWithModifiersGiveTheirCodes) {
  Run("DIM K\nLABEL KD\nEDIT 1\nON_KEY_DOWN 1,KD\nEND\nKD:\nK=K+1\nRETURN");
  QLineEdit* edit = Widget<QLineEdit>(1);
  ASSERT_NE(edit, nullptr);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int32_t code, special;
  };
  // The code names the key and not the character, so Shift+5 is still 53. The special value is not
  // a sum of bits: Shift is 1, Alt 2, Ctrl 3, Shift+Ctrl 5, Alt+Ctrl 6, and adding Shift to that
  // last pair leaves 6.
  const Case cases[] = {
      {Qt::Key_A, Qt::NoModifier, 65, 0},
      {Qt::Key_5, Qt::ShiftModifier, 53, 1},
      {Qt::Key_F5, Qt::AltModifier, 116, 2},
      {Qt::Key_Left, Qt::ControlModifier, 37, 3},
      {Qt::Key_B, Qt::ShiftModifier | Qt::ControlModifier, 66, 5},
      {Qt::Key_C, Qt::AltModifier | Qt::ControlModifier, 67, 6},
      {Qt::Key_D, Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, 68, 6},
  };
  for (const Case& c : cases) {
    // QTest presses the modifiers before the key, so the code left to read is the key's. Over the
    // seven cases that adds 0+1+1+1+2+2+3 = 10 presses.
    QTest::keyPress(edit, c.key, c.mods);
    EXPECT_EQ(In().events.Key_Down_Code, c.code) << c.code;
    EXPECT_EQ(In().events.Key_Down_Special, c.special) << c.code;
    QTest::keyRelease(edit, c.key, c.mods);
  }
  // Shift, Ctrl and Alt are keys of their own: each press of one runs the label too.
  EXPECT_EQ(In().vars.Read_Real("K"), 7 + 10);
  EXPECT_EQ(In().events.Last_Key_Down, 1);
  EXPECT_EQ(In().events.Last_Key_Up, -1);  // no ON_KEY_UP label: nothing dispatched
}

TEST_F(QtEvents, KeyOnTheMainWindowIsWhatInkeyReads) {
  // No ON_ statement is needed: the main window records its keys even for a program without
  // labels.
  Run("END");
  QTest::keyClick(form.get(), Qt::Key_X);
  EXPECT_EQ(In().events.Texte_Touche, "x");
  QTest::keyClick(form.get(), 'Q');
  EXPECT_EQ(In().events.Texte_Touche, "Q");
  EXPECT_EQ(In().events.Key_Down_Code, 81);
}

TEST_F(QtEvents, ChangeOfAnEditRunsItsLabel) {
  Run("DIM C\nLABEL CH\nEDIT 1\nON_CHANGE 1,CH\nEND\nCH:\nC=C+1\nRETURN");
  // Typed one letter at a time, so the text changes twice.
  QTest::keyClicks(Widget<QLineEdit>(1), "ab");
  EXPECT_EQ(In().vars.Read_Real("C"), 2);
  EXPECT_EQ(In().events.Last_Change, 1);
}

TEST_F(QtEvents, ClickedAndMouseFlagsAreReadOnceAndPositionsStay) {
  QTimer::singleShot(50, [this] {
    QTest::mouseClick(Widget<QPushButton>(3), Qt::LeftButton);
    QWidget* panel = Widget<QWidget>(4);
    QTest::mousePress(panel, Qt::RightButton, {}, QPoint(5, 7));
    // Left is released although right was pressed: each button and direction keeps a position of
    // its own, and the double click that follows does not disturb this one.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(9, 11));
    QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(2, 3));
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 13), QPointF(12, 13), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(panel, &move);
  });
  Run("DIM A$\nBUTTON 3\nPANEL 4\nTOP 4,50\nPAUSE 300\n"
      "A$=STR$(CLICKED(3))+STR$(CLICKED(3))+STR$(DOUBLE_CLICKED(4))+STR$(DOUBLE_CLICKED(4))\n"
      "A$=A$+\"|\"+STR$(MOUSE_RIGHT_DOWN(4))+STR$(MOUSE_RIGHT_DOWN(4))+STR$(MOUSE_X_RIGHT_DOWN(4))+\",\"+STR$(MOUSE_Y_RIGHT_DOWN(4))\n"
      "A$=A$+\"|\"+STR$(MOUSE_X_LEFT_UP(4))+\",\"+STR$(MOUSE_Y_LEFT_UP(4))+\"|\"+STR$(MOUSE_X_POSITION(4))+\",\"+STR$(MOUSE_Y_POSITION(4))\n"
      "A$=A$+\"|\"+STR$(MOUSE_X_POSITION(4))\nEND");
  // CLICKED and DOUBLE_CLICKED each give 1 and then 0, hence "1010". MOUSE_RIGHT_DOWN gives "10",
  // followed by its position "5,7". The last "12" reads the mouse position a second time, showing
  // that reading does not clear it.
  EXPECT_EQ(Str("A$"), "1010|105,7|9,11|12,13|12");
}

TEST(EventQueries, ClickFunctionsCheckTheirKind) {
  // A BUTTON has CLICKED but not DOUBLE_CLICKED, so support is decided for each function and kind;
  // the main window, object 0, accepts all three functions tried below.
  for (const char* program : {"DIM A\nTRACK_BAR 3\nA=CLICKED(3)", "DIM A\nBUTTON 3\nA=DOUBLE_CLICKED(3)",
                              "DIM A\nMAIN_MENU 3\nA=MOUSE_X_POSITION(3)"}) {
    auto r = test::Run_Program(program);
    EXPECT_NE(r->Message().find("Not successful function for this kind of OBJECT"), std::string::npos) << program;
  }
  auto ok = test::Run_Program("DIM A\nA=CLICKED(0)+DOUBLE_CLICKED(0)+MOUSE_LEFT_UP(0)");
  EXPECT_EQ(ok->Error(), 0) << ok->Message();
}

TEST_F(QtEvents, TextStatementsRaiseTheChangeEventButMarkOnNoClick) {
  // The order shows in C: a label run right after TEXT gives (0+1)*10 = 10, one run after the
  // multiplication would give 0*10+1 = 1.
  Run("DIM C,K\nLABEL CH\nLABEL CL\nEDIT 1\nCHECK 2\nTOP 2,40\nON_CHANGE 1,CH\nON_CLICK 2,CL\n"
      "TEXT 1,\"abc\"\nC=C*10\nMARK_ON 2\nEND\nCH:\nC=C+1\nRETURN\nCL:\nK=1\nRETURN");
  EXPECT_EQ(In().vars.Read_Real("C"), 10);  // the label ran right after TEXT, before C=C*10
  EXPECT_EQ(In().vars.Read_Real("K"), 0);
}

TEST_F(QtEvents, PrintAppendsToAMemoAndAList) {
  Run("DIM N\nMEMO 2\nLIST 3\nPRINT_TARGET_IS 2\nPRINT \"l1\"\nPRINT \"l2\"\n"
      "PRINT_TARGET_IS 3\nPRINT \"i1\";\nPRINT_TARGET_IS 0\nN=COUNT(2)*10+COUNT(3)\nEND");
  // Two lines in the memo and one item in the list make 2*10+1. Unlike an EDIT, both append, and
  // the semicolon after "i1" does not keep the item from being added.
  EXPECT_EQ(In().vars.Read_Real("N"), 21);
}

}  // namespace
}  // namespace vel
