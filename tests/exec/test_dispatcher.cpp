// The statement dispatcher on whole programs: keyword recognition and argument shapes, the
// FOR form, assignment with its errors, label lines and what a line that is none of these
// becomes.
#include <gtest/gtest.h>

#include <string>

#include "exec/dispatcher.h"
#include "exec/interpreter.h"
#include "exec/keywords.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

using test::Expect_Errors;

TEST(Dispatcher, KeywordFormRule) {
  Expect_Errors({
      {"END 1", 48, "1"},         // a keyword without arguments must be the whole line
      {"QOX\nRETURN 1", 48, "2"},
      {"GOTO", 48, "1"},          // a keyword with arguments needs at least one more character
      {"LABEL ", 48, "1"},
      {"FOO", 48, "1"},           // a word that is no keyword
      {"TESTIII 1,2", 24, "1"},   // too few parameters
      {"TESTSSS \"a,b\", \"c\", \"d\"", 52, "1"},  // the literal splits: P1 is "a
  });
}

// Spellings that stand for another keyword carry its command code.
TEST(Dispatcher, AliasesShareTheirKeywordsCode) {
  auto code = [](const char* line) {
    const KeywordEntry* e = Recognise_Keyword(line);
    return e ? e->Code : -1;
  };
  EXPECT_GT(code("END_SUB"), 0);
  EXPECT_EQ(code("EXIT_SUB"), code("END_SUB"));
  EXPECT_GT(code("REM"), 0);
  for (const char* comment : {"REM a comment", "' a comment", "'"}) EXPECT_EQ(code(comment), code("REM")) << comment;
}

TEST(Dispatcher, KeywordsInAnyCaseArgumentsAsWritten) {
  auto r = test::Run_Program("print 1\nPrInT \"Ab\"\nPRINT \"cD\"");
  EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Output(), "1\nAb\ncD\n");
}

TEST(Dispatcher, SkippedLinesDoNothing) {
  auto r = test::Run_Program("DATA 1, \"x\"\nDIM A\nA=1\nDATA junk(\nPRINT A");
  EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Output(), "1\n");
}

// The FOR form is read from the upper-cased line before its statement runs.
TEST(Dispatcher, ForFormFillsItsFourSlots) {
  struct ForCase {
    const char* line;
    const char* variable;
    const char* start;
    const char* end;
    const char* step;
  };
  const ForCase cases[] = {
      {"FOR I = 1 TO 10 STEP 2", "I", "1", "10", "2"},
      {"for i%=a+1 to b*2", "I%", "A+1", "B*2", "1"},
      {"FOR X=-1 TO N STEP -0.5", "X", "-1", "N", "-0.5"},
  };
  for (const ForCase& c : cases) {
    SCOPED_TRACE(c.line);
    test::ProgramRun r;
    RunState& run = r.In().run;
    run.Lignes = {c.line};
    run.Numeros_Lignes = {"1"};
    run.Texte_Ligne = c.line;
    Execute_Ligne(r.In());
    EXPECT_EQ(run.Parametre[1], c.variable);
    EXPECT_EQ(run.Parametre[2], c.start);
    EXPECT_EQ(run.Parametre[3], c.end);
    EXPECT_EQ(run.Parametre[4], c.step);
  }
  Expect_Errors({
      {"DIM I\nFOR I 1 TO 5\nNEXT I", 25, "2"},
      {"DIM I\nFOR I=1 5\nNEXT I", 26, "2"},
      {"DIM I\nFOR I=1 TO5\nNEXT I", 26, "2"},
  });
}

TEST(Assignment, StoresByKindWithHalfToEvenIntegers) {
  auto r = test::Run_Program(
      "DIM I%, J%, K%, X, S$, A%(3), M$(2,2), R(4)\n"
      "I%=2.5\nJ%=3.5\nK%=-2.5\nX=1/4\ns$=\"x=y\"\n"
      "A%(2.5)=7.5\nM$(1,2)=\"Ab\"\nR(1+2)=0.1");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Integer("I%"), 2);
  EXPECT_EQ(r->Integer("J%"), 4);
  EXPECT_EQ(r->Integer("K%"), -2);
  EXPECT_EQ(r->Real("X"), 0.25);
  EXPECT_EQ(r->Str("S$"), "x=y");  // the value is everything after the first "="
  VariableStore& vars = r->In().vars;
  EXPECT_EQ(vars.Read_Element("A%", 2).Integer, 8);
  EXPECT_EQ(vars.Read_Element_2("M$", 1, 2).Str, "Ab");
  EXPECT_EQ(vars.Read_Element("R", 3).Real, 0.1);
}

TEST(Assignment, Errors) {
  Expect_Errors({
      {"B=1", 28, "1"},
      {"1A=1", 27, "1"},
      {"DIM A(3)\nA (1)=1", 27, "2"},   // the name before "(" is not trimmed
      {"DIM A\nA)=1", 27, "2"},
      {"DIM A\nA=1+", 29, "2"},
      {"DIM A$\nA$=1+", 52, "2"},
      {"DIM A, B, C\nA=B=C", 29, "2"},  // target A, value B=C, which is no number
      {"DIM A(3)\nA(4)=1", 30, "2"},
      {"DIM A(3)\nA(-1)=1", 30, "2"},
      {"DIM A(3)\nA(Q)=1", 29, "2"},
      {"DIM X(5)\nX(2,3)=1", 29, "2"},  // one index: "2,3" is a single expression
      {"DIM M(2,2)\nM(1)=1", 31, "2"},
      {"DIM M(2,2)\nM(1,3)=1", 30, "2"},
      {"DIM M%(2,2)\nM%(1,1)=\"a\"", 29, "2"},
      // A target of the wrong form is no assignment: the line becomes a SUB call.
      {"DIM A\nA(1)=2", 48, "2"},
      {"DIM A(3)\nA=2", 48, "2"},
      {"DIM A(3)\nA=SIN(1)", 150, "2"},
  });
}

TEST(Dispatcher, LabelLinesAndSubLines) {
  auto r = test::Run_Program("LABEL HERE, There\nHERE:\nthere:\nPRINT 1");
  EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Output(), "1\n");
  Expect_Errors({
      {"PRINT 1\nHERE:", 48, "2"},  // never declared by LABEL
      {"SUB ADD(X)\nEND_SUB", 150, "1"},  // a SUB line reached by falling through
      {"FOO(1)", 157, "1"},
  });
}

// A text doubled in a loop stops at the longest text with an ordinary error instead of taking
// all the memory; the limit is lowered here so the test stays small.
TEST(Dispatcher, TextGrowthStopsAtTheLimit) {
  test::ProgramRun r;
  r.In().Text_Limit = 1000;
  r.Run("DIM A$, I\nA$=\"x\"\nFOR I=1 TO 40\nA$=A$+A$\nNEXT I\nEND");
  EXPECT_EQ(r.Error(), 52);
  EXPECT_EQ(r.In().err.Last_Line, "4");
  EXPECT_EQ(r.Str("A$").size(), 512u);
  EXPECT_EQ(r.Desk().Terminate_Status, 1);
}

}  // namespace
}  // namespace vel
