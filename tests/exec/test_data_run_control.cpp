// DATA and READ / RESTORE, the run-control statements (END, STOP, TERMINATE, PAUSE, WAIT, the
// TEST probes) and the trap, language and trace statements, on whole programs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "exec/interpreter.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

using test::Expect_Errors;

// Small source programs are run to their end against a recording desktop, and the checks then look
// at the error number, the printed output and what the interpreter or the desktop was left with.
// Where nothing has to be prepared, Run_Program does it all in one call. Where an answer or a host
// flag must be in place beforehand, a ProgramRun is built first, set up, and only then run.
// Failing programs go through Expect_Errors as rows of source text, error number and the line
// reported, which is a text because some errors report "-1".
TEST(Data, ReadTakesItemsInOrderAcrossLines) {
  // The comma inside the quotes does not end an item, so the first DATA line holds two items and
  // the third READ has to move on to the DATA line after END.
  auto r = test::Run_Program(
      "DIM A, B$, C%, T%(3)\nREAD A\nREAD B$\nREAD C%\nREAD T%(2)\nPRINT A\nPRINT B$\nPRINT C%\n"
      "DATA 1, \"two, three\"\nEND\nDATA 2.5,3.5");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Output(), "1\ntwo, three\n2\n");
  // The item 2.5 became 2 in C% and 3.5 becomes 4 here: a tie goes to the even neighbour. Both
  // items are needed, since rounding ties upward would also give 4 for this one.
  EXPECT_EQ(r->In().vars.Read_Element("T%", 2).Integer, 4);
}

TEST(Data, RestoreGoesBackToTheFirstItem) {
  auto r = test::Run_Program("DIM A, B\nREAD A\nREAD A\nRESTORE\nREAD B\nDATA 7\nDATA 8");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  // The second READ A replaced 7 with 8, so B can only be 7 if RESTORE went back past both DATA
  // lines.
  EXPECT_EQ(r->Real("A"), 8);
  EXPECT_EQ(r->Real("B"), 7);
}

// A READ that fails leaves the pointer on its item.
TEST(Data, FailedReadKeepsThePointer) {
  auto r = test::Run_Program(
      "DIM A, B\nLABEL T\nON_ERROR_GOTO T\nREAD A\nEND\nT:\nOFF_ERROR_GOTO\nREAD B\nDATA X, 2");
  EXPECT_EQ(r->Error(), 29);
  EXPECT_EQ(r->In().err.Last_Line, "8");
}

// The next DATA line is one whose first word is DATA in any case, followed by a blank and
// items; other lines on the way are passed over, and a READ in a loop takes its items anew
// after each RESTORE, whatever their kinds.
TEST(Data, ReadFindsTheNextDataLineInAnyCase) {
  // In the fourth program 2.5 is stored as 2 and 3.5 as 4, so each pass adds 2+4*10=42 and three
  // passes give 126. In the fifth the same kind of loop reads into a real variable: four times
  // 0.1+0.25 gives 1.4.
  struct Case { const char* program; const char* output; } cases[] = {
      {"DIM A, B\nREAD A\nREAD B\nPRINT A+B\nEND\nDATA 1\ndata 2", "3\n"},
      {"DIM A, B\nREAD A\nREAD B\nPRINT A+B\nEND\nDATA 1\nPRINT 9\ndAtA 4", "5\n"},
      {"DIM A, B\nREAD A\nREAD B\nPRINT A+B\nEND\nDATA 1\nDATAX 7\nDATA 2", "3\n"},
      {"DIM V%, S, K\nFOR K=1 TO 3\nRESTORE\nREAD V%\nS=S+V%\nREAD V%\nS=S+V%*10\nNEXT K\nPRINT S\nEND\n"
       "DATA 2.5\nDATA 3.5", "126\n"},
      {"DIM V, S, K\nFOR K=1 TO 4\nRESTORE\nREAD V\nS=S+V\nREAD V\nS=S+V\nNEXT K\nPRINT S\nEND\n"
       "DATA 0.1, 0.25\n", "1.4\n"},
  };
  for (const Case& c : cases) {
    auto r = test::Run_Program(c.program);
    ASSERT_EQ(r->Error(), 0) << c.program << "\n" << r->In().err.Last_Composed;
    EXPECT_EQ(r->Output(), c.output) << c.program;
  }
  // Neither DATAX nor a bare DATA supplies items, so the second READ finds the data used up.
  Expect_Errors({
      {"DIM A, B\nREAD A\nREAD B\nEND\nDATA 1\nDATAX 5", 60, "3"},
      {"DIM A, B\nREAD A\nREAD B\nEND\nDATA 1\nDATA", 60, "3"},
  });
}

TEST(Data, Errors) {
  // A program with no DATA at all gives 59, for RESTORE as for READ, while items that have run out
  // give 60. An item that cannot be evaluated gives 52 for a text target and 29 for a numeric one.
  Expect_Errors({
      {"DIM A\nREAD A", 59, "2"},
      {"RESTORE", 59, "1"},
      {"READ A\nDATA 1", 28, "1"},
      {"DIM A\nREAD A\nREAD A\nDATA 1", 60, "3"},
      {"DIM A\nREAD A\nREAD A\nDATA 1\nPRINT 2", 60, "3"},
      {"DIM A$\nREAD A$\nDATA \"a\"+", 52, "2"},
      {"DIM A\nREAD A\nDATA \"x\"", 29, "2"},
  });
}

TEST(RunControl, EndStopsTheRun) {
  auto r = test::Run_Program("PRINT 1\nEND\nPRINT 2");
  EXPECT_EQ(r->Error(), 0);
  EXPECT_EQ(r->Output(), "1\n");
  EXPECT_EQ(r->Desk().Terminate_Status, -1);  // the interpreter stays for events
}

TEST(RunControl, StopAsksInTheMessageLanguage) {
  struct StopCase {
    const char* program;
    BoxAnswer answer;
    const char* text;
    const char* output;
    int error;
  };
  const StopCase cases[] = {
      {"PRINT 1\nSTOP\nPRINT 2", BoxAnswer::Yes, "STOP at line 2. Continue or Not ?", "1\n2\n", 0},
      {"PRINT 1\nSTOP\nPRINT 2", BoxAnswer::No, "STOP at line 2. Continue or Not ?", "1\n", 61},
      {"ERROR_FRENCH\n\nSTOP", BoxAnswer::Yes, "STOP en ligne 3. Continue ou Non ?", "", 0},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.program);
    test::ProgramRun r;
    // The box opens inside Run, so its answer has to be queued before the run starts.
    r.Desk().Scripted_Answers.push_back(c.answer);
    r.Run(c.program);
    // This has to stop the test on failure, because front() on an empty list is undefined.
    ASSERT_FALSE(r.Desk().Boxes.empty());
    const test::RecordedBox& box = r.Desk().Boxes.front();
    EXPECT_EQ(box.Text, c.text);
    EXPECT_EQ(box.Icon, BoxIcon::Warning);
    EXPECT_EQ(box.Buttons, BoxButtons::YesNo);
    EXPECT_EQ(r.Output(), c.output);
    EXPECT_EQ(r.Error(), c.error);
  }
}

TEST(RunControl, TerminateEndsTheInterpreter) {
  for (bool stand_alone : {true, false}) {
    SCOPED_TRACE(stand_alone ? "stand-alone" : "editor");
    test::ProgramRun r;
    // The reset at the start of a run keeps this flag, so it can be set here.
    r.In().host.Mode_Autonome = stand_alone;
    r.Run("PRINT 1\nTERMINATE\nPRINT 2");
    EXPECT_EQ(r.Error(), 0);
    EXPECT_EQ(r.Output(), "1\n");
    // Status 0 marks a requested end. It differs from -1, where the interpreter stays after END,
    // and from 1 after an untrapped error.
    EXPECT_EQ(r.Desk().Terminate_Status, 0);
    EXPECT_EQ(r.Desk().Editor_Texts, stand_alone ? std::vector<std::string>{}
                                                 : std::vector<std::string>{"-2/Close"});
  }
}

TEST(RunControl, PauseAndWaitBounds) {
  Expect_Errors({
      {"PAUSE 0", 57, "1"},
      {"WAIT 30001", 57, "1"},
      {"PAUSE 30001", 57, "1"},
      {"WAIT 0.9", 57, "1"},  // truncated, not rounded
      {"WAIT -1", 57, "1"},
      {"PAUSE 1+", 29, "1"},
  });
  // The recording desktop's clock moves by 1 ms per message pass and by each sleep.
  struct WaitCase {
    const char* program;
    uint64_t min_ms, max_ms;
    int min_passes;
  };
  // WAIT 1.9 is cut to 1, and one sleep of 1 ms plus one message pass of 1 ms makes 2. In the same
  // way WAIT 30000 takes 30001, which also shows that the upper bound itself is accepted.
  const WaitCase cases[] = {
      {"WAIT 30000", 30001, 30001, 1},
      {"WAIT 1.9", 2, 2, 1},
      {"PAUSE 5", 6, 10, 3},  // lets messages run while it waits
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.program);
    // The empty program gives the clock time and message passes that a run costs by itself;
    // subtracting them leaves the share of the statement.
    auto empty = test::Run_Program("");
    auto r = test::Run_Program(c.program);
    EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
    uint64_t spent = r->Desk().Clock_Ms - empty->Desk().Clock_Ms;
    EXPECT_GE(spent, c.min_ms);
    EXPECT_LE(spent, c.max_ms);
    EXPECT_GE(r->Desk().Process_Count - empty->Desk().Process_Count, c.min_passes);
  }
}

TEST(RunControl, TestProbesShowThreeValues) {
  struct ProbeCase {
    const char* program;
    const char* text;
  };
  // TESTIII rounds ties to even, 2.5 to 2 and 3.5 to 4, and TESTRRR shows 15 significant digits.
  // The comma in "c,d" survives because it stands in the last argument; in the first one it would
  // split the literal.
  const ProbeCase cases[] = {
      {"TESTIII 2.5, 3.5, -1", "TESTIII\n\rP1=2\n\rP2=4\n\rP3=-1"},
      {"TESTRRR 1/4, 2/3, 2", "TESTRRR\n\rP1=0.25\n\rP2=0.666666666666667\n\rP3=2"},
      {"TESTSSS \"a\", \"B\", \"c,d\"", "TESTSSS\n\rP1=a\n\rP2=B\n\rP3=c,d"},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.program);
    auto r = test::Run_Program(c.program);
    EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
    ASSERT_EQ(r->Desk().Boxes.size(), 1u);
    EXPECT_EQ(r->Desk().Boxes[0].Text, c.text);
  }
  Expect_Errors({{"TESTIII 1, Q$, 2", 29, "1"}, {"TESTSSS \"a\", 1+, \"b\"", 52, "1"}});
}

TEST(Trap, ContinuesAfterItsLabel) {
  auto r = test::Run_Program(
      "DIM A\nLABEL T\nON_ERROR_GOTO T\nB = A\nPRINT \"no\"\nT:\n"
      "PRINT ERROR_NUMBER\nPRINT ERROR_LINE\nPRINT ERROR_TYPE$");
  // The trap does not wipe the error it caught: number, line and type can be read after the label,
  // and the number is still there when the run is over.
  EXPECT_EQ(r->Error(), 28);
  EXPECT_EQ(r->Output(), "28\n4\nNot defined variable (DIM)\n");
  // A trap stays armed after it has fired, until OFF_ERROR_GOTO.
  EXPECT_TRUE(r->In().err.Piege_Actif);
  EXPECT_EQ(r->Desk().Terminate_Status, -1);
}

TEST(Trap, OffClearsTheTrapAndTheLastError) {
  auto r = test::Run_Program(
      "LABEL T\nON_ERROR_GOTO T\nFOO\nT:\nOFF_ERROR_GOTO\nPRINT ERROR_NUMBER;ERROR_TYPE$;\"|\"\nFOO");
  EXPECT_EQ(r->Output(), "0|\n");
  EXPECT_EQ(r->Error(), 48);
  EXPECT_EQ(r->In().err.Last_Line, "7");
  EXPECT_FALSE(r->In().err.Piege_Actif);
  EXPECT_EQ(r->Desk().Terminate_Status, 1);
}

TEST(Trap, LanguageAndLabelErrors) {
  // The label must have been declared by a LABEL statement that has already run; its line further
  // down is not enough.
  Expect_Errors({{"ON_ERROR_GOTO T\nLABEL T\nT:", 56, "1"}});
  auto r = test::Run_Program("ERROR_FRENCH\nFOO");
  EXPECT_EQ(r->Message(), "(48) Expression incorrecte. Line : 2");
  auto back = test::Run_Program("ERROR_FRENCH\nERROR_ENGLISH\nFOO");
  EXPECT_EQ(back->Message(), "(48) Not correct expression. Line : 3");
}

// Binary mode keeps line ends as they were written, so a comparison sees the exact bytes. A file
// that cannot be opened gives an empty text.
std::string Read_File(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(Trace, WritesOneFileFromOnToOff) {
  std::string path = test::Scratch_Path("veltriane_trace_test.txt");
  auto r = test::Run_Program("TRACE_ON \"" + path + "\"\nPRINT 1\nTRACE_OFF\nPRINT 2");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(Read_File(path),
            "22/12/2026|01:02:03*** TRACE ON ***\n"
            "22/12/2026|01:02:03->line=2\n"
            "22/12/2026|01:02:03->line=3\n"
            "22/12/2026|01:02:03*** TRACE OFF ***\n");
  EXPECT_FALSE(r->In().err.Trace_Active);
  std::remove(path.c_str());
}

TEST(Trace, Errors) {
  std::string path = test::Scratch_Path("veltriane_trace_twice.txt");
  Expect_Errors({
      {"TRACE_ON \"" + path + "\"\nTRACE_ON \"" + path + "\"", 146, "2"},
      {"TRACE_OFF", 147, "1"},
      {"TRACE_ON 1+", 52, "1"},
      // A file that cannot be created is a file error; the run ends in order.
      {"TRACE_ON \"" + ::testing::TempDir() + "no-such-dir/x/trace.txt\"", 63, "1"},
  });
  // The first TRACE_ON of the twice-on program succeeded and created this file.
  std::remove(path.c_str());
}

// The system would cut a name at its zero byte and create another file: such a name names
// none, for TRACE_ON as for FILE_EXISTS.
TEST(Trace, NameWithAZeroByteIsAFileError) {
  const std::string cut = test::Scratch_Path("tn");
  auto r = test::Run_Program("TRACE_ON \"" + cut + "\"+CHR$(0)+\"x\"");
  EXPECT_EQ(r->Error(), 63);
  struct stat st;
  // A file under the shortened name would mean that the system was handed the name despite its
  // zero byte.
  EXPECT_NE(stat(cut.c_str(), &st), 0) << "the name was cut at the zero byte";
  std::remove(cut.c_str());
}

}  // namespace
}  // namespace vel
