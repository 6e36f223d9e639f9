// The event seam: labels delivered while a statement lets messages run, injected when it has
// finished; the queue of events raised while no run is in progress; and the nesting limit,
// never raised through a window-system handler.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "exec/labels.h"
#include "host/pipeline.h"
#include "host/source_text.h"
#include "tests/support/recording_desktop.h"

namespace vel {
namespace {

// A desktop whose message processing runs what a test scripts: the platform's handlers.
class EventDesktop : public test::RecordingDesktop {
 public:
  std::function<void()> On_Messages;
  void Process_Messages() override {
    RecordingDesktop::Process_Messages();
    if (On_Messages) {
      auto hook = std::move(On_Messages);  // one delivery per scripted processing
      hook();
    }
  }
};

struct Session {
  EventDesktop desk;
  Interpreter in{desk};
  Session() { in.host.Mode_Autonome = true; }
  int32_t Label(const char* name) {
    int32_t line = -1;
    EXPECT_TRUE(Is_Label(in.run, name, line)) << name;
    return line;
  }
  void Start(std::string_view program) {
    in.host.Source = Split_Lines(program);
    Lance_Programme(in);
  }
};

constexpr const char* Program =
    "LABEL CLICK\n"
    "PRINT \"before\"\n"
    "PAUSE 5\n"
    "PRINT \"after\"\n"
    "END\n"
    "CLICK:\n"
    "PRINT \"clicked\"\n"
    "RETURN\n";

TEST(EventSeam, LabelInjectedDuringAStatementRunsNextThenReturns) {
  Session r;
  r.desk.On_Messages = [&r] {
    // Two events during the same statement: the last one's code runs first.
    Deliver_Label(r.in, r.Label("CLICK"));
    Deliver_Label(r.in, r.Label("CLICK"));
  };
  r.Start(Program);
  EXPECT_EQ(r.in.err.Last_Number, 0) << r.in.err.Last_Composed;
  EXPECT_EQ(r.desk.Output, "before\nclicked\nclicked\nafter\n");
  EXPECT_EQ(r.in.run.Profondeur_Retour, 0);
}

TEST(EventSeam, EventAfterEndIsQueuedAndRunsAsANestedRun) {
  Session r;
  r.Start(Program);
  ASSERT_TRUE(r.in.run.Arret);
  r.desk.Output.clear();
  Deliver_Label(r.in, r.Label("CLICK"));
  EXPECT_EQ(r.desk.Output, "clicked\n");
  EXPECT_EQ(r.in.events.Queue_Count, 0);
  EXPECT_FALSE(r.in.events.Execution_File || r.in.run.Dans_Evenement);
  EXPECT_TRUE(r.in.run.Arret);
}

// A full return stack: the error waits for the end of the statement, which completes; the
// run stops there with structure error 27 and line -1, and no label of that statement runs.
TEST(EventSeam, NestingLimitIsRaisedWhenTheStatementHasFinished) {
  Session r;
  r.desk.On_Messages = [&r] {
    for (int k = 0; k < 1000; ++k) Deliver_Label(r.in, r.Label("CLICK"));
  };
  r.Start(Program);
  EXPECT_EQ(r.in.err.Last_Number, 27);
  EXPECT_TRUE(r.in.err.Last_Was_Structure);
  EXPECT_EQ(r.in.err.Last_Line, "-1");
  EXPECT_EQ(r.desk.Output, "before\n") << "the run went on after the limit";
  EXPECT_EQ(r.in.run.Profondeur_Retour, 999);
  EXPECT_TRUE(r.in.events.Pending_Labels.empty());
}

// A statement that fails after messages ran reports its own line, not the label's; with the
// trap on, the event's code runs first and its RETURN goes on at the trap label.
TEST(EventSeam, StatementKeepsItsOwnLineWhileEventsWait) {
  Session r;
  r.desk.On_Messages = [&r] { Deliver_Label(r.in, r.Label("CLICK")); };
  r.Start("LABEL CLICK\nDIM X\nX=LEN(INKEY$)+Q\nEND\nCLICK:\nPRINT \"clicked\"\nRETURN");
  EXPECT_EQ(r.in.err.Last_Number, 29);
  EXPECT_EQ(r.in.err.Last_Line, "3");

  Session t;
  t.desk.On_Messages = [&t] { Deliver_Label(t.in, t.Label("CLICK")); };
  t.Start("LABEL CLICK, TRAP\nDIM X\nON_ERROR_GOTO TRAP\nX=LEN(INKEY$)+Q\nEND\nCLICK:\nPRINT \"clicked\"\nRETURN\n"
          "TRAP:\nPRINT \"trapped \";ERROR_NUMBER\nEND");
  EXPECT_EQ(t.desk.Output, "clicked\ntrapped 29\n");
}

// More than 999 waiting events while the queue runner is busy: the error is raised on the
// spot, inside the delivery, and goes no further.
TEST(EventSeam, QueueStopsAtItsLimitWithoutThrowing) {
  Session r;
  r.Start(Program);
  r.in.events.Execution_File = true;
  for (int k = 0; k < 999; ++k) Deliver_Label(r.in, r.Label("CLICK"));
  EXPECT_EQ(r.in.events.Queue_Count, 999);
  EXPECT_EQ(r.in.err.Last_Number, 0);
  EXPECT_NO_THROW(Deliver_Label(r.in, r.Label("CLICK")));
  EXPECT_EQ(r.in.err.Last_Number, 27);
  EXPECT_TRUE(r.in.run.Arret);
}

// A label on the last line has no line after it: its event ends at once.
TEST(EventSeam, LabelOnTheLastLineEndsAtOnce) {
  Session r;
  r.Start("LABEL LAST\nEND\nLAST:");
  Deliver_Label(r.in, r.Label("LAST"));
  EXPECT_EQ(r.in.err.Last_Number, 0);
  EXPECT_EQ(r.in.events.Queue_Count, 0);
}

}  // namespace
}  // namespace vel
