// Structured control flow on whole programs: what the blocks run (traced with PRINT), where
// loop variables end, and the run-time errors of misplaced or missing partners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/dispatcher.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "host/structure_checks.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

struct OutputCase {
  const char* name;
  const char* program;
  const char* output;
};

class ControlFlowOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ControlFlowOutput, PrintsWhatTheBlocksRun) {
  const OutputCase& c = GetParam();
  auto r = test::Run_Program(c.program);
  EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Output(), c.output);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ControlFlowOutput,
    ::testing::Values(
        OutputCase{"BlockIfTrueSkipsElse", "IF 1=1\nPRINT \"a\"\nELSE\nPRINT \"b\"\nEND_IF\nPRINT \"c\"", "a\nc\n"},
        OutputCase{"BlockIfFalseRunsElse", "IF 1=2\nPRINT \"a\"\nELSE\nPRINT \"b\"\nEND_IF\nPRINT \"c\"", "b\nc\n"},
        OutputCase{"BlockIfFalseWithoutElse", "if 1=2\nPRINT \"a\"\nend_if\nPRINT \"c\"", "c\n"},
        OutputCase{"NestedIfFalseSkipsInnerBlock",
                   "IF 1=2\nIF 1=1\nPRINT \"a\"\nELSE\nPRINT \"b\"\nEND_IF\nELSE\nPRINT \"c\"\nEND_IF", "c\n"},
        // The condition and the statement keep the case they were written in.
        OutputCase{"SingleLineIf",
                   "DIM A$\nA$=\"x\"\nIF A$=\"x\" THEN PRINT \"yes\"\nIF A$=\"X\" THEN PRINT \"no\"", "yes\n"},
        OutputCase{"SingleLineIfGoto",
                   "LABEL SKIP\nIF 1=1 THEN GOTO SKIP\nPRINT \"not skipped\"\nSKIP:\nPRINT \"end\"", "end\n"},
        OutputCase{"ForRunsOnceWhenEndIsBelowStart", "DIM I\nFOR I=1 TO 0\nPRINT I\nNEXT I\nPRINT I", "1\n2\n"},
        OutputCase{"ForCountsDown", "DIM X\nFOR X=3 TO 1 STEP -1\nPRINT X;\nNEXT X\nPRINT X", "3210\n"},
        OutputCase{"ForRealStep", "DIM X\nFOR X=0 TO 1 STEP 0.5\nPRINT X;\nNEXT X\nPRINT", "00.51\n"},
        // The integer step rounds to 0: only the body moves I%.
        OutputCase{"IntegerForWithHalfStep", "DIM I%\nFOR I%=1 TO 2 STEP 0.5\nI%=I%+1\nNEXT I%\nPRINT I%", "3\n"},
        OutputCase{"IntegerForRoundsItsStart", "DIM I%\nFOR I%=2.5 TO 2\nPRINT I%\nNEXT I%", "2\n"},
        OutputCase{"ForEvaluatesEndOnce", "DIM I, N\nN=2\nFOR I=1 TO N\nN=5\nPRINT I;\nNEXT I\nPRINT", "12\n"},
        OutputCase{"WhileTestsFirst", "DIM I\nWHILE I<3\nPRINT I;\nI=I+1\nEND_WHILE\nPRINT \"|\"", "012|\n"},
        OutputCase{"WhileFalseAtOnce", "WHILE 1=2\nPRINT \"in\"\nEND_WHILE\nPRINT \"out\"", "out\n"},
        OutputCase{"RepeatRunsUntilTrue", "DIM I\nREPEAT\nI=I+1\nUNTIL I=3\nPRINT I", "3\n"},
        OutputCase{"SelectHalfRoundsDown", "SELECT 2.5\nCASE 2\nPRINT \"two\"\nCASE 4\nPRINT \"four\"\nEND_SELECT", "two\n"},
        OutputCase{"SelectHalfRoundsUp", "SELECT 3.5\nCASE 2\nPRINT \"two\"\nCASE 4\nPRINT \"four\"\nEND_SELECT", "four\n"},
        OutputCase{"SelectWithoutMatch", "SELECT 7\nCASE 2\nPRINT \"two\"\nEND_SELECT\nPRINT \"after\"", "after\n"},
        OutputCase{"SameCaseUnderTwoSelects",
                   "SELECT 3\nCASE 3\nPRINT \"a\"\nEND_SELECT\nSELECT 3\nCASE 3\nPRINT \"b\"\nEND_SELECT", "a\nb\n"},
        OutputCase{"NestedSelect",
                   "SELECT 1\nCASE 1\nSELECT 2\nCASE 1\nPRINT \"x\"\nCASE 2\nPRINT \"y\"\nEND_SELECT\nPRINT \"z\"\n"
                   "CASE 2\nPRINT \"w\"\nEND_SELECT",
                   "y\nz\n"},
        OutputCase{"ExitForLeavesTheInnerLoopOnly",
                   "DIM I, J\nFOR I=1 TO 2\nFOR J=5 TO 9\nEXIT_FOR\nPRINT \"no\"\nNEXT J\nPRINT I;J\nNEXT I", "15\n25\n"},
        OutputCase{"ExitWhile", "DIM I\nWHILE 1=1\nI=I+1\nIF I=3\nEXIT_WHILE\nEND_IF\nEND_WHILE\nPRINT I", "3\n"},
        OutputCase{"ExitRepeat", "DIM I\nREPEAT\nI=I+1\nIF I=4\nEXIT_REPEAT\nEND_IF\nUNTIL 1=2\nPRINT I", "4\n"}),
    [](const ::testing::TestParamInfo<OutputCase>& p) { return std::string(p.param.name); });

using test::ErrorCase;

class ControlFlowErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ControlFlowErrors, RaiseOnTheFaultyLine) {
  const ErrorCase& c = GetParam();
  auto r = test::Run_Program(c.program);
  EXPECT_EQ(r->Error(), c.error);
  EXPECT_EQ(r->In().err.Last_Line, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlFlowErrors,
    ::testing::Values(
        ErrorCase{"IF (1=1\nEND_IF", 33, "1"},
        ErrorCase{"WHILE (1=1\nEND_WHILE", 33, "1"},
        // Counted as a single-line IF by the checks, run as a block IF whose condition
        // takes in the THEN.
        ErrorCase{"IF 1=2 THEN", 33, "1"},
        ErrorCase{"END_IF\nIF 1=2", 34, "2"},
        ErrorCase{"END_IF\nIF 1=1\nELSE", 65, "3"},
        ErrorCase{"FOR I=1 TO 2\nNEXT I", 28, "1"},
        ErrorCase{"DIM A$\nFOR A$=1 TO 2\nNEXT A$", 41, "2"},
        ErrorCase{"DIM A(3)\nFOR A=1 TO 2\nNEXT A", 41, "2"},
        ErrorCase{"DIM I\nFOR I=\"a\" TO 2\nNEXT I", 42, "2"},
        ErrorCase{"DIM I\nFOR I=1 TO Q\nNEXT I", 44, "2"},
        ErrorCase{"DIM I\nFOR I=1 TO 2 STEP Q\nNEXT I", 45, "2"},
        ErrorCase{"DIM I, J\nFOR I=1 TO 2\nNEXT J", 58, "3"},
        ErrorCase{"DIM I\nNEXT I\nFOR I=1 TO 2", 58, "2"},
        ErrorCase{"LABEL W\nGOTO W\nEND_WHILE\nW:\nWHILE 1=2", 66, "5"},
        ErrorCase{"DIM I\nEND_WHILE\nWHILE 1=1", 106, "2"},
        ErrorCase{"UNTIL 1=2\nREPEAT", 67, "1"},
        ErrorCase{"SELECT Q\nEND_SELECT", 29, "1"},
        ErrorCase{"END_SELECT\nSELECT 1", 64, "2"},
        ErrorCase{"CASE 1\nSELECT 1\nEND_SELECT", 64, "1"},
        ErrorCase{"EXIT_FOR", 94, "1"},
        ErrorCase{"DIM I\nFOR I=1 TO 1\nNEXT I\nEXIT_FOR", 94, "4"},
        ErrorCase{"EXIT_WHILE", 95, "1"},
        ErrorCase{"EXIT_REPEAT", 96, "1"}));

// Tables grow past their initial 40 entries and the statements still find their lines.
TEST(ControlFlow, FortyOneBlocksOfEachKind) {
  std::string program = "DIM I, N\n";
  for (int i = 0; i < 41; ++i) program += "IF 1=1\nN=N+1\nEND_IF\nFOR I=1 TO 2\nN=N+1\nNEXT I\n";
  program += "PRINT N";
  auto r = test::Run_Program(program);
  EXPECT_EQ(r->Error(), 0);
  EXPECT_EQ(r->Output(), "123\n");
}

// FOR I%=1 TO 2 STEP 0.5 with an empty body never ends: the line budget stops it.
TEST(ControlFlow, IntegerLoopWithZeroStepNeverEnds) {
  test::ProgramRun r;
  r.In().Line_Budget = 1000;
  r.Run("DIM I%\nFOR I%=1 TO 2 STEP 0.5\nNEXT I%\nPRINT \"out\"");
  EXPECT_EQ(r.In().Lines_Executed, 1000u);
  EXPECT_EQ(r.Output(), "");
  EXPECT_EQ(r.Integer("I%"), 1);
}

TEST(ControlFlow, IntegerLoopEndsAtTheLargestInteger) {
  auto r = test::Run_Program("DIM I%, N\nFOR I%=2147483646 TO 2147483647\nN=N+1\nNEXT I%\nPRINT N");
  EXPECT_EQ(r->Error(), 0);
  EXPECT_EQ(r->Output(), "2\n");
}

// WHILE and UNTIL let pending messages run once per test.
TEST(ControlFlow, LoopTestsLetMessagesRun) {
  auto count = [](const char* program) { return test::Run_Program(program)->Desk().Process_Count; };
  EXPECT_EQ(count("DIM I\nWHILE I<3\nI=I+1\nEND_WHILE") - count("DIM I\nWHILE I<0\nI=I+1\nEND_WHILE"), 3);
  EXPECT_EQ(count("DIM I\nREPEAT\nI=I+1\nUNTIL I=3") - count("DIM I\nREPEAT\nI=I+1\nUNTIL I=1"), 2);
}

// A desktop whose message processing delivers one event with a label, through the one entry
// the platform's handlers use.
class InjectingDesktop : public test::RecordingDesktop {
 public:
  Interpreter* in = nullptr;
  int32_t label_line = 0;
  void Process_Messages() override {
    RecordingDesktop::Process_Messages();
    if (in == nullptr) return;
    Deliver_Label(*in, label_line);
    in = nullptr;
  }
};

// An event injected during a loop test runs first; the loop then resumes where the test sent
// it: WHILE past END_WHILE when false and into the body when true, UNTIL back after REPEAT
// when false and past UNTIL when true.
TEST(ControlFlow, EventInjectedDuringLoopTestKeepsTheLoop) {
  struct Case {
    std::vector<Text> lines;
    int32_t test_line;
    int32_t resume;
  };
  for (const Case& c : std::vector<Case>{
           {{"WHILE 1=2", "PRINT 1", "END_WHILE", "EV:", "RETURN"}, 0, 2},
           {{"WHILE 1=1", "PRINT 1", "END_WHILE", "EV:", "RETURN"}, 0, 0},
           {{"REPEAT", "PRINT 1", "UNTIL 1=2", "EV:", "RETURN"}, 2, 0},
           {{"REPEAT", "PRINT 1", "UNTIL 1=1", "EV:", "RETURN"}, 2, 2}}) {
    InjectingDesktop desk;
    Interpreter in(desk);
    in.run.Lignes = c.lines;
    Controle_WHILE(in);
    Controle_REPEAT(in);
    in.run.Ligne_Courante = c.test_line;
    in.run.Texte_Ligne = c.lines[static_cast<size_t>(c.test_line)];
    desk.in = &in;
    desk.label_line = 3;
    Execute_Ligne(in);
    EXPECT_EQ(in.run.Ligne_Courante, 3) << in.run.Ligne_Ecrite;
    ASSERT_EQ(in.run.Profondeur_Retour, 1);
    EXPECT_EQ(in.run.Pile_Retour[1], c.resume) << in.run.Ligne_Ecrite;
  }
}

}  // namespace
}  // namespace vel
