// Events during STOP, DISPLAY, EXECUTE_WAIT and MIDI_PLAY run after the statement, and what a
// user types or an event carries stays data: it never changes what the statement does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "services/sound/midi_synth.h"
#include "services/sound/sound_state.h"
#include "tests/events/qt_event_fixture.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

// Texts a user might type: quotes, separators, statement words, shell words. (A text that
// begins and ends with a double quote is read without those two, as every text value is.)
const std::vector<std::string> Hostile_Texts = {
    "a\"; TERMINATE : \"", "STOP", "x: END", "x\"+CHR$(0)+\"", "; touch PWNED #", "$(rm -rf ~) `id`",
};

std::string Read_File(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Attended: boxes are real modal QMessageBoxes, answered by the test as a user.
class AttendedEvents : public test::QtEventFixture {
 protected:
  bool Unattended() const override { return false; }
  // Answers each modal box that shows with the next of `answers`, keeping its text.
  void Answer_Boxes(std::vector<QMessageBox::StandardButton> answers) {
    answers_ = std::move(answers);
    poll_.setInterval(20);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || answers_.empty() || !box->isVisible()) return;
      // Leave the box open a while so the program's timer ticks during the question.
      if (++waited_ < 8) return;
      waited_ = 0;
      texts.push_back(box->text().toStdString());
      QAbstractButton* b = box->button(answers_.front());
      answers_.erase(answers_.begin());
      if (b) QTest::mouseClick(b, Qt::LeftButton);
    });
    poll_.start();
  }
  std::vector<std::string> texts;
  // Types each character on the main window in a tick of its own, as a user does: the main
  // window keeps only the last character until INPUT takes it.
  void Type_Slowly(const std::string& keys) {
    for (char c : keys)
      QTimer::singleShot(Next_Key_Ms(), [this, c] {
        if (c == '\r') QTest::keyClick(form.get(), Qt::Key_Return);
        else QTest::keyClick(form.get(), c);
      });
  }
  int Next_Key_Ms() { return key_ms_ += 40; }

 private:
  int key_ms_ = 40;
  std::vector<QMessageBox::StandardButton> answers_;
  QTimer poll_;
  int waited_ = 0;
};

// A timer ticks while STOP asks its question; the edit holds what the user typed. The labels
// run after the answer, and the question is about STOP's own line.
constexpr std::string_view Stop_Program =
    "DIM A$,W\nLABEL T\nEDIT 1\nTIMER 2\nTIMER_INTERVAL 2,15\nON_TIMER 2,T\nPAUSE 400\nSTOP\nW=1\nEND\n"
    "T:\nA$=A$+TEXT$(1)+STR$(W)+\"|\"\nRETURN";

TEST_F(AttendedEvents, TicksDuringStopsQuestionRunAfterYesAndTypedTextIsData) {
  const std::string typed = "a\"; TERMINATE : \"";
  QTimer::singleShot(40, [&] { QTest::keyClicks(Widget<QLineEdit>(1), QString::fromStdString(typed)); });
  Answer_Boxes({QMessageBox::Yes});
  Run(Stop_Program);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "STOP at line 8. Continue or Not ?");
  EXPECT_EQ(Real("W"), 1);
  const std::string a = Str("A$");
  // Every label run saw the whole typed text, as typed, and W still 0: none ran mid-question
  // and none ran the text.
  ASSERT_FALSE(a.empty());
  const std::string one = typed + "0|";
  EXPECT_EQ(a.size() % one.size(), 0u) << a;
  for (size_t i = 0; i + one.size() <= a.size(); i += one.size()) EXPECT_EQ(a.substr(i, one.size()), one) << a;
  EXPECT_FALSE(form->Desk().Terminate_Requested());
}

TEST_F(AttendedEvents, StopAnsweredNoFailsOnItsOwnLineWhateverTicksCame) {
  Answer_Boxes({QMessageBox::No, QMessageBox::Ok});
  Run_Only(Stop_Program);
  EXPECT_EQ(In().err.Last_Number, 61);
  EXPECT_EQ(In().err.Last_Line, "8");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[1].find("STOP. Line : 8"), std::string::npos) << texts[1];
  EXPECT_EQ(Real("W"), 0);
}

// INPUT on the main window, typed as a user types: a click during the typing runs its label
// once INPUT has stored the answer, and an answer is evaluated as an expression of the
// variable's type, never run: typing TERMINATE stores that word, or fails as a number (29).
TEST_F(AttendedEvents, AClickDuringInputRunsAfterTheAnswerIsStored) {
  Type_Slowly("Ann");
  QTimer::singleShot(Next_Key_Ms(), [this] { QTest::mouseClick(Widget<QPushButton>(1), Qt::LeftButton); });
  Type_Slowly("a\r");
  Run("DIM N$,SEEN$\nLABEL B\nBUTTON 1\nLEFT 1,300\nON_CLICK 1,B\nINPUT \"Name\";N$\nEND\nB:\nSEEN$=N$\nRETURN");
  EXPECT_EQ(Str("N$"), "Anna");
  EXPECT_EQ(Str("SEEN$"), "Anna");
}

TEST_F(AttendedEvents, ATypedAnswerIsEvaluatedNeverRun) {
  // A word is a text of its own for a text variable, and no number for a numeric one.
  Type_Slowly("TERMINATE\r");
  Run("DIM N$,A\nINPUT N$\nA=1\n");
  EXPECT_EQ(Str("N$"), "TERMINATE");
  EXPECT_EQ(Real("A"), 1);
  EXPECT_FALSE(form->Desk().Terminate_Requested());
  Type_Slowly("TERMINATE\r");
  Answer_Boxes({QMessageBox::Ok});
  Run_Only("DIM N,A\nINPUT N\nA=1\n");
  EXPECT_EQ(In().err.Last_Number, 29);
  EXPECT_EQ(In().err.Last_Line, "2");
  EXPECT_EQ(Real("A"), 0);
}

using QtInjection = test::QtEventFixture;

// What was typed reaches the program byte for byte, through TEXT$ and INKEY$, into a
// variable, a printed line and a message box: nothing of it is run.
TEST_F(QtInjection, TypedTextsAreKeptAsTheyWereTyped) {
  for (const std::string& typed : Hostile_Texts) {
    SCOPED_TRACE(typed);
    QTimer::singleShot(40, [&] {
      QTest::keyClicks(Widget<QLineEdit>(1), QString::fromStdString(typed));
      QTest::keyClick(form.get(), typed[0]);
    });
    Run("DIM A$,K$,N\nEDIT 1\nPAUSE 200\nDISPLAY\nA$=TEXT$(1)\nK$=INKEY$\nMESSAGE A$\nN=LEN(A$)\n");
    EXPECT_EQ(Str("A$"), typed);
    EXPECT_EQ(Str("K$"), typed.substr(0, 1));
    EXPECT_EQ(Real("N"), static_cast<double>(typed.size()));
    EXPECT_FALSE(form->Desk().Terminate_Requested());
  }
}

// EXECUTE_WAIT runs the program and the one parameter it was given when it started: text
// typed while it waits runs its change label after it, and a parameter taken from an EDIT goes
// to the program as one argument, quotes and shell words included, through no shell.
TEST_F(QtInjection, ExecuteWaitStartsWhatItWasGivenAndTypedTextIsOneArgument) {
  const std::string dir = test::Scratch_Path("exec");
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  const std::string script = dir + "/record.sh";
  const std::string out = dir + "/args";
  {
    std::ofstream f(script);
    f << "#!/bin/sh\nsleep 1.5\nprintf '%s|%s' \"$#\" \"$1\" >> '" << out << "'\n";
  }
  ASSERT_EQ(chmod(script.c_str(), 0700), 0);
  const std::string first = "a\"; touch " + dir + "/PWNED #";
  const std::string later = "$(touch " + dir + "/PWNED2)";
  QTimer::singleShot(60, [&] { QTest::keyClicks(Widget<QLineEdit>(1), QString::fromStdString(first)); });
  QTimer::singleShot(500, [&] { QTest::keyClicks(Widget<QLineEdit>(1), QString::fromStdString(later)); });
  Run("DIM A$,S$,W,N\nLABEL CH\nS$=\"" + script + "\"\nEDIT 1\nPAUSE 300\nON_CHANGE 1,CH\nW=1\n"
      "EXECUTE_WAIT S$+\" \"+TEXT$(1)\nW=2\nEND\nCH:\nN=N+1\nA$=A$+STR$(W)\nRETURN");
  // Every change label ran after the wait (W was 1 for each), one per typed character.
  EXPECT_EQ(Str("A$"), std::string(later.size(), '1'));
  EXPECT_EQ(Real("W"), 2);
  EXPECT_EQ(Read_File(out), "1|" + first);
  EXPECT_NE(access((dir + "/PWNED").c_str(), F_OK), 0);
  EXPECT_NE(access((dir + "/PWNED2").c_str(), F_OK), 0);
  std::remove(out.c_str());
  std::remove(script.c_str());
  rmdir(dir.c_str());
}

// A MIDI output that keeps the messages sent.
class RecordingMidi : public sound::MidiOutput {
 public:
  explicit RecordingMidi(std::vector<uint32_t>& sent) : sent_(sent) {}
  void Send(uint32_t message) override { sent_.push_back(message); }

 private:
  std::vector<uint32_t>& sent_;
};

// A click during a note runs its label when the note has ended: the label's changes (another
// note, MIDI_OFF) come after the note's own off message, which is for the note that was on.
TEST_F(QtInjection, AClickDuringMidiPlayRunsAfterTheNoteWhichItCannotChange) {
  std::vector<uint32_t> sent;
  Sound_Of(In()).Open_Midi = [&sent](std::string*) { return std::make_unique<RecordingMidi>(sent); };
  QTimer::singleShot(200, [&] { QTest::mouseClick(Widget<QPushButton>(1), Qt::LeftButton); });
  QElapsedTimer clock;
  clock.start();
  Run("DIM NOTE,W\nLABEL B\nBUTTON 1\nON_CLICK 1,B\nMIDI_ON\nNOTE=60\nMIDI_PLAY NOTE,6\nW=1\nEND\n"
      "B:\nNOTE=72\nMIDI_PLAY NOTE,10\nMIDI_OFF\nRETURN");
  EXPECT_GE(clock.elapsed(), 500);  // the eighth note was held for its whole length
  EXPECT_EQ(Real("W"), 1);
  std::vector<uint32_t> notes;
  for (uint32_t m : sent)
    if ((m & 0xE0) == 0x80) notes.push_back(m & 0xFFFF);  // note on (0x90) or off (0x80), key
  const std::vector<uint32_t> expected = {0x3C90, 0x3C80, 0x4890, 0x4880};
  EXPECT_EQ(notes, expected);
}

}  // namespace
}  // namespace vel
