// Every kind of event through real Qt input on offscreen widgets, the queue after END, the
// nesting limit, and storms of clicks and ticks that leave the pending labels bounded.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "tests/events/qt_event_fixture.h"

namespace vel {
namespace {

using QtEventKinds = test::QtEventFixture;

TEST_F(QtEventKinds, ALabelledDoubleClickRunsItsLabelOnEditAndMainWindow) {
  Run("DIM D,M\nLABEL DE\nLABEL DM\nEDIT 1\nON_DOUBLE_CLICK 1,DE\nON_DOUBLE_CLICK 0,DM\nEND\n"
      "DE:\nD=D+1\nRETURN\nDM:\nM=M+1\nRETURN");
  QTest::mouseDClick(Widget<QLineEdit>(1), Qt::LeftButton);
  EXPECT_EQ(Real("D"), 1);
  EXPECT_EQ(In().events.Last_Double_Click, 1);
  EXPECT_EQ(Objects_Of(In()).Entry(1).Double_Clicked, 1);
  QTest::mouseDClick(form.get(), Qt::LeftButton, {}, QPoint(300, 300));
  EXPECT_EQ(Real("M"), 1);
  EXPECT_EQ(In().events.Last_Double_Click, 0);
  EXPECT_EQ(In().events.Queue_Count, 0);
}

TEST_F(QtEventKinds, KeyUpRunsItsLabelAndOnlyItsOwnSourceIsConnected) {
  Run("DIM U\nLABEL KU\nEDIT 1\nON_KEY_UP 1,KU\nEND\nKU:\nU=U+1\nRETURN");
  QLineEdit* edit = Widget<QLineEdit>(1);
  QTest::keyPress(edit, Qt::Key_A);
  // No key-down source on this EDIT: its key downs are not even recorded.
  EXPECT_EQ(In().events.Key_Down_Code, 0);
  EXPECT_EQ(Real("U"), 0);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
  QApplication::sendEvent(edit, &up);
  EXPECT_EQ(Real("U"), 1);
  EXPECT_EQ(In().events.Key_Up_Code, 65);
  EXPECT_EQ(In().events.Key_Up_Special, 1);
  EXPECT_EQ(In().events.Last_Key_Up, 1);
  EXPECT_EQ(In().events.Last_Key_Down, -1);
}

// OFF_KEY_DOWN clears the key-down label only: key ups keep running theirs, and the key-down
// source stays connected (its codes are still recorded). The same the other way round.
TEST_F(QtEventKinds, OffKeyDownAndOffKeyUpEachLeaveTheOtherAlone) {
  struct Case {
    const char* off;
    double downs, ups;
  };
  for (const Case& c : {Case{"OFF_KEY_DOWN 1", 0, 2}, Case{"OFF_KEY_UP 1", 2, 0}, Case{"QOX", 2, 2}}) {
    SCOPED_TRACE(c.off);
    Run(std::string("DIM D,U\nLABEL KD\nLABEL KU\nEDIT 1\nON_KEY_DOWN 1,KD\nON_KEY_UP 1,KU\n") + c.off +
        "\nEND\nKD:\nD=D+1\nRETURN\nKU:\nU=U+1\nRETURN");
    QLineEdit* edit = Widget<QLineEdit>(1);
    QTest::keyClick(edit, Qt::Key_B);
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_EQ(Real("D"), c.downs);
    EXPECT_EQ(Real("U"), c.ups);
    EXPECT_EQ(In().events.Key_Down_Code, 113);
    EXPECT_EQ(In().events.Key_Up_Code, 113);
  }
}

TEST_F(QtEventKinds, ClosingAFormRunsItsCloseLabelAndHidesIt) {
  Run("DIM C\nLABEL CL\nFORM 2\nON_CLOSE 2,CL\nEND\nCL:\nC=C+1\nRETURN");
  QWidget* window = Widget<QWidget>(2);
  ASSERT_TRUE(window->isVisible());
  window->close();  // the window system's close: a QCloseEvent
  EXPECT_EQ(Real("C"), 1);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(form->Desk().Terminate_Requested());  // only the main window ends the interpreter
}

TEST_F(QtEventKinds, ClosingTheMainWindowRunsItsLabelThenEnds) {
  Run("DIM C\nLABEL CL\nON_CLOSE 0,CL\nEND\nCL:\nC=C+1\nRETURN");
  QCloseEvent close;
  QApplication::sendEvent(form.get(), &close);
  EXPECT_EQ(Real("C"), 1);
  EXPECT_TRUE(form->Desk().Terminate_Requested());
}

TEST_F(QtEventKinds, ShowAndActivateOfAForm) {
  // SHOW during the run raises the show event at once: its label runs right after SHOW.
  Run("DIM S,A,W\nLABEL SH\nLABEL AC\nFORM 2\nON_SHOW 2,SH\nON_ACTIVATE 2,AC\nHIDE 2\nSHOW 2\nW=1\nEND\n"
      "SH:\nS=S*10+W+1\nRETURN\nAC:\nA=A+1\nRETURN");
  EXPECT_EQ(Real("S"), 1);  // ran once, before W=1
  QWidget* window = Widget<QWidget>(2);
  window->hide();
  window->show();
  EXPECT_EQ(Real("S"), 12);  // after END: queued and run
  // The platform may activate the window on its own when it shows: count from here.
  const double activations = Real("A");
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(window, &activate);
  EXPECT_EQ(Real("A"), activations + 1);
  // OFF_SHOW and OFF_ACTIVATE detach them.
  Run("LABEL SH\nFORM 2\nON_SHOW 2,SH\nON_ACTIVATE 2,SH\nOFF_SHOW 2\nOFF_ACTIVATE 2\nEND\nSH:\nTERMINATE");
  Widget<QWidget>(2)->hide();
  Widget<QWidget>(2)->show();
  QApplication::sendEvent(Widget<QWidget>(2), &activate);
  EXPECT_FALSE(form->Desk().Terminate_Requested());
}

constexpr std::string_view Two_Buttons =
    "DIM A$\nLABEL B1\nLABEL B2\nBUTTON 1\nBUTTON 2\nTOP 2,40\nON_CLICK 1,B1\nON_CLICK 2,B2\n";

// A queued event's code runs as a run of its own: an event during its PAUSE is injected into
// it and runs when the PAUSE has finished, then the first event goes on.
TEST_F(QtEventKinds, AnEventDuringAQueuedEventIsInjectedIntoIt) {
  Run(std::string(Two_Buttons) +
      "END\nB1:\nA$=A$+\"1\"+STR$(NUMBER_EVENTS)\nPAUSE 300\nA$=A$+\"e\"\nRETURN\nB2:\nA$=A$+\"2\"\nRETURN");
  QTimer::singleShot(60, [this] { QTest::mouseClick(Widget<QPushButton>(2), Qt::LeftButton); });
  QTest::mouseClick(Widget<QPushButton>(1), Qt::LeftButton);
  EXPECT_EQ(Str("A$"), "102e");
  EXPECT_EQ(In().events.Queue_Count, 0);
  EXPECT_EQ(In().run.Profondeur_Retour, 0);
  EXPECT_TRUE(In().run.Arret);
}

TEST_F(QtEventKinds, ALabelOnTheLastLineEndsItsEventAtOnce) {
  Run("LABEL L\nBUTTON 1\nON_CLICK 1,L\nEND\nL:");
  QTest::mouseClick(Widget<QPushButton>(1), Qt::LeftButton);
  QTest::mouseClick(Widget<QPushButton>(1), Qt::LeftButton);
  EXPECT_EQ(In().err.Last_Number, 0);
  EXPECT_EQ(In().events.Queue_Count, 0);
  EXPECT_TRUE(In().run.Arret);
  EXPECT_EQ(In().events.Last_Click, 1);
}

// Clicks sent during one PAUSE are stacked as injected labels: 999 fit the return stack and
// all run; the thousandth is one too many and stops the run with the nesting error, the
// labels not run, with a trap as without one.
class NestingLimit : public test::QtEventFixture {
 protected:
  void Click_During_Pause(int clicks, std::string_view prefix = "") {
    max_pending = 0;
    QTimer::singleShot(50, [this, clicks] {
      for (int i = 0; i < clicks; ++i) {
        QTest::mouseClick(Widget<QPushButton>(1), Qt::LeftButton);
        max_pending = std::max(max_pending, In().events.Pending_Labels.size());
      }
    });
    Run_Only("DIM N\nLABEL B\nLABEL TRAP\n" + std::string(prefix) +
             "BUTTON 1\nON_CLICK 1,B\nPAUSE 400\nN=N+100000\nEND\nB:\nN=N+1\nRETURN\nTRAP:\nN=-1\nEND");
  }
  size_t max_pending = 0;
};

TEST_F(NestingLimit, NineHundredNinetyNineClicksDuringOneStatementAllRun) {
  Click_During_Pause(999);
  EXPECT_EQ(In().err.Last_Number, 0) << In().err.Last_Composed;
  EXPECT_EQ(Real("N"), 100999);
  EXPECT_EQ(In().run.Profondeur_Retour, 0);
}

// Ends the run with structure error 27: neither the labels, nor the next line, nor a trap
// ran, and the labels waiting for the statement's end never passed the return stack's room.
void Expect_Nesting_Stop(Interpreter& in, size_t max_pending) {
  EXPECT_EQ(in.err.Last_Number, 27);
  EXPECT_EQ(in.err.Last_Line, "-1");
  EXPECT_EQ(in.vars.Read_Real("N"), 0);
  EXPECT_LE(max_pending, 999u);
  EXPECT_TRUE(in.events.Pending_Labels.empty());
  EXPECT_TRUE(in.run.Arret);
}

TEST_F(NestingLimit, TheThousandthStopsTheRunWithStructureError27) {
  Click_During_Pause(3000);
  Expect_Nesting_Stop(In(), max_pending);
  EXPECT_EQ(In().err.Last_Composed, "(27) Too much nested GOSUB or EVENTS (more than 1000)");
  EXPECT_TRUE(form->Desk().Terminate_Requested());
}

TEST_F(NestingLimit, WithATrapTheRunStopsAllTheSameAndTheTrapDoesNotRun) {
  Click_During_Pause(3000, "ON_ERROR_GOTO TRAP\n");
  Expect_Nesting_Stop(In(), max_pending);
  EXPECT_FALSE(form->Desk().Terminate_Requested());
}

// A storm of clicks after END: each runs as a queued event of its own and the queue never
// holds more than the one event being started.
TEST_F(QtEventKinds, AStormOfClicksAfterEndKeepsTheQueueEmpty) {
  Run("DIM N\nLABEL B\nBUTTON 1\nON_CLICK 1,B\nEND\nB:\nN=N+1\nRETURN");
  size_t longest = 0;
  for (int i = 0; i < 5000; ++i) {
    QTest::mouseClick(Widget<QPushButton>(1), Qt::LeftButton);
    longest = std::max(longest, In().events.File_Evenements.size());
  }
  EXPECT_EQ(Real("N"), 5000);
  EXPECT_EQ(longest, 0u);
  EXPECT_EQ(In().events.Queue_Count, 0);
  EXPECT_EQ(In().run.Profondeur_Retour, 0);
}

// A 1 ms timer for a second after END, its label short: thousands of ticks could come, each
// runs and returns, nothing piles up.
TEST_F(QtEventKinds, AOneMillisecondTimerAfterEndLeavesNothingBehind) {
  Run("DIM N\nLABEL T\nTIMER 3\nTIMER_INTERVAL 3,1\nON_TIMER 3,T\nEND\nT:\nN=N+1\nRETURN");
  size_t longest = 0, stacked = 0;
  QTimer probe;
  probe.setInterval(0);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    longest = std::max(longest, In().events.File_Evenements.size());
    stacked = std::max(stacked, static_cast<size_t>(In().run.Profondeur_Retour));
  });
  probe.start();
  QTest::qWait(1000);
  probe.stop();
  EXPECT_GT(Real("N"), 50);
  EXPECT_EQ(longest, 0u);
  EXPECT_EQ(stacked, 0u);
  EXPECT_EQ(In().events.Queue_Count, 0);
}

}  // namespace
}  // namespace vel
