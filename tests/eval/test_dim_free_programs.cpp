// DIM, FREE and DIM_LOCAL in whole programs: declarations by kind, refusals with their error
// numbers, bounds, FREE closing gaps, SUB locals, and large numbers of variables.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace vel {
namespace {

using test::Run_Program;

// Each row runs as a program of its own, so no declaration carries over from one row to the next.
// Names ignore case, and scalars and arrays share them: DIM a after DIM A, or DIM T after DIM
// T(3), gives 35. A malformed name is 27 under DIM, but 28 under FREE, the number an undeclared
// name gets.
TEST(DimPrograms, RefusalsRaiseTheirErrors) {
  // One character over the longest accepted name: DeclaresEveryKindWithItsInitialValue declares
  // one of 200.
  const std::string long_name(201, 'Q');
  struct Case { std::string program; int error; } cases[] = {
      {"DIM A\nDIM A", 35},
      {"DIM A\nDIM a", 35},
      {"DIM T(3)\nDIM T", 35},
      {"DIM 1A", 27},
      {"DIM A$B", 27},
      {"DIM A B", 27},
      {"DIM " + long_name, 27},
      {"DIM " + long_name + "(2)", 27},
      {"DIM A (10)", 27},
      {"DIM A10)", 27},
      {"DIM A,,B", 27},
      {"DIM X(1,2,3)", 36},
      {"DIM SIN(2,3)", 37},
      {"DIM A(-1)", 38},
      {"DIM A(3, -0.5)", 38},
      {"DIM A(2147483648)", 38},  // rounds to a negative 32-bit bound
      {"DIM A(1+)", 29},
      {"DIM A(2, Q)", 29},
      {"DIM A(100000000000)", 39},  // more than the pool can ever hold
      {"FREE NOPE", 28},
      {"FREE 1A", 28},
      {"DIM S\nFREE S(1)", 28},
      {"DIM T(3)\nFREE T(4)", 28},
  };
  // The cut to 40 characters keeps the rows built on long_name from flooding a failure report.
  for (const Case& c : cases) EXPECT_EQ(Run_Program(c.program)->Error(), c.error) << c.program.substr(0, 40);
}

TEST(DimPrograms, BoundFailureShowsTheEvaluatorDetail) {
  auto r = Run_Program("DIM A(1+)");
  ASSERT_EQ(r->Error(), 29);
  EXPECT_NE(r->Message().find("Not correct arithmetic expression : "), std::string::npos) << r->Message();
  EXPECT_NE(r->In().err.Last_Composed.find(r->In().eval.Evaluation_Detail), std::string::npos);
}

TEST(DimPrograms, DeclaresEveryKindWithItsInitialValue) {
  // The reads double as checks: T(10) and G%(1,1) sit exactly on their bounds, so error 0 shows
  // that a bound is itself a valid index. L is 1 because M$(2,3) holds "z" and the untouched
  // M$(0,0) adds nothing.
  auto r = Run_Program(
      "DIM a_1, AB%, B$, Total, T(10), M$(2,3), G%(1,1), " + std::string(200, 'Q') + ", X, Y, L\n"
      "DIM SIN(5)\nDIM LEFT$(5)\n"
      "total = 3\nTOTAL = Total + 1\nX = T(10)\nY = G%(1,1)\nM$(2,3) = \"z\"\nL = LEN(M$(2,3) + M$(0,0))");
  ASSERT_EQ(r->Error(), 0) << r->Message();
  auto& vars = r->In().vars;
  // Scalars are kind 1 for %, 2 for $ and 3 without suffix. Arrays here are 5 (text) and 6 (real)
  // with one bound, 7 (integer) and 8 (text) with two. A bound that was not declared reads as 0.
  struct Case { const char* name; int32_t kind, n, m; } cases[] = {
      {"A_1", 3, 0, 0}, {"AB%", 1, 0, 0}, {"B$", 2, 0, 0}, {"TOTAL", 3, 0, 0}, {"T", 6, 10, 0},
      {"M$", 8, 2, 3}, {"G%", 7, 1, 1}, {"SIN", 6, 5, 0}, {"LEFT$", 5, 5, 0}};
  for (const Case& c : cases) {
    int32_t e = 0;
    ASSERT_TRUE(vars.Find_Variable(c.name, e)) << c.name;
    EXPECT_EQ(vars.Entry_Kind(e), c.kind) << c.name;
    EXPECT_EQ(vars.Bound_1(e), c.n) << c.name;
    EXPECT_EQ(vars.Bound_2(e), c.m) << c.name;
  }
  EXPECT_EQ(vars.Variable_Kind(std::string(200, 'q')), 3);
  EXPECT_EQ(r->Real("TOTAL"), 4);
  EXPECT_EQ(r->Real("L"), 1);
  EXPECT_EQ(r->Str("B$"), "");
  EXPECT_EQ(r->Integer("AB%"), 0);
  // A function's name is free for a scalar or a one-bound array; with two bounds, DIM SIN(2,3) is
  // refused with 37.
  EXPECT_EQ(Run_Program("DIM SIN")->Error(), 0);
}

TEST(DimPrograms, BoundsRoundHalfToEven) {
  // Ties go to the even neighbour: 3.5 gives 4 but 2.5 gives 2. An n of -1 is no bound, it marks a
  // row expected to fail.
  struct Case { const char* bound; int32_t n; } cases[] = {{"3.5", 4}, {"2.5", 2}, {"0.4", 0}, {"2*3", 6}, {"1E1", -1}};
  for (const Case& c : cases) {
    auto r = Run_Program(std::string("DIM A(") + c.bound + ")");
    int32_t e = 0;
    if (c.n < 0) {  // not a numeric literal in this language: the bound fails to evaluate
      EXPECT_EQ(r->Error(), 29) << c.bound;
      continue;
    }
    ASSERT_EQ(r->Error(), 0) << c.bound << " " << r->Message();
    ASSERT_TRUE(r->In().vars.Find_Variable("A", e));
    EXPECT_EQ(r->In().vars.Bound_1(e), c.n) << c.bound;
  }
}

// DIM declares its items from left to right and undoes nothing on an error: A and B survive the
// bad 1C, while D is never reached and keeps kind 0, undeclared.
TEST(DimPrograms, ItemsBeforeAFailingItemStayDeclared) {
  auto r = Run_Program("DIM A, B(2), 1C, D");
  EXPECT_EQ(r->Error(), 27);
  EXPECT_EQ(r->In().vars.Variable_Kind("A"), 3);
  EXPECT_EQ(r->In().vars.Variable_Kind("B"), 6);
  EXPECT_EQ(r->In().vars.Variable_Kind("D"), 0);
}

TEST(DimPrograms, NumberVariablesCountsDeclarations) {
  auto r = Run_Program("DIM N\nN = NUMBER_VARIABLES\nDIM P, Q(3)\nDIM K\nK = NUMBER_VARIABLES");
  ASSERT_EQ(r->Error(), 0) << r->Message();
  // N itself is already declared when the count is read, so 16 are there before it. P, Q and K
  // then make 20; an array counts once, whatever its size.
  EXPECT_EQ(r->Real("N"), 17);
  EXPECT_EQ(r->Real("K"), 20);
}

TEST(FreePrograms, LaterArraysKeepTheirValuesAndNewOnesStartCleared) {
  // B is declared after A, so its values must survive FREE A. The values stored before C exists
  // are 1, 7 and 8, all positive, so leftovers in C's cells could not cancel out and Z would not
  // be 0.
  auto r = Run_Program(
      "DIM A(3), B(3)\nA(0) = 1\nB(0) = 7\nB(3) = 8\nFREE A\nDIM C(2)\n"
      "DIM X, Y, Z\nX = B(0)\nY = B(3)\nZ = C(0) + C(1) + C(2)\n"
      "DIM I%(4), S$(2), R(1,1)\nS$(2) = \"kept\"\nR(1,1) = 2.5\nFREE I%\n"
      "DIM W$, V\nW$ = S$(2)\nV = R(1,1)\nFREE W$\nFREE V\nDIM W$, V\nW$ = S$(2)\nV = R(1,1)");
  ASSERT_EQ(r->Error(), 0) << r->Message();
  EXPECT_EQ(r->Real("X"), 7);
  EXPECT_EQ(r->Real("Y"), 8);
  EXPECT_EQ(r->Real("Z"), 0);
  EXPECT_EQ(r->Str("W$"), "kept");
  EXPECT_EQ(r->Real("V"), 2.5);
  int32_t e = 0;
  EXPECT_FALSE(r->In().vars.Find_Variable("A", e));
}

TEST(FreePrograms, FreedNameCanBeDeclaredAgain) {
  // FREE A(1) releases the whole array, not one element; the index only has to lie within the
  // bounds, as FREE T(4) on T(3) fails with 28.
  auto r = Run_Program("DIM A$\nA$ = \"x\"\nFREE a$\nDIM A(2)\nA(2) = 5\nFREE A(1)\nDIM A%\nA% = 3");
  ASSERT_EQ(r->Error(), 0) << r->Message();
  EXPECT_EQ(r->Integer("A%"), 3);
  EXPECT_EQ(r->In().vars.Variable_Kind("A"), 0);
}

TEST(LocalPrograms, LocalsHideGlobalsUntilTheSubEnds) {
  // With P = 5 the local X becomes 10, T(10) copies it and INSIDE gets 20. INSIDE has no local of
  // that name, so the global is written, while the global X stays 1 for AFTER.
  auto r = Run_Program(
      "DIM X, INSIDE, AFTER\nX = 1\nADD(5)\nAFTER = X\nEND\n"
      "SUB ADD(P)\nDIM_LOCAL X, T(10)\nX = P * 2\nT(10) = X\nINSIDE = X + T(10)\nEND_SUB");
  ASSERT_EQ(r->Error(), 0) << r->Message();
  EXPECT_EQ(r->Real("INSIDE"), 20);
  EXPECT_EQ(r->Real("AFTER"), 1);
  auto& vars = r->In().vars;
  // Names belonging to a SUB are stored as the SUB's name, "!" and the variable's name; kind 0
  // shows that the locals were removed at END_SUB.
  EXPECT_EQ(vars.Variable_Kind("ADD!X"), 0);
  EXPECT_EQ(vars.Variable_Kind("ADD!T"), 0);
  EXPECT_EQ(vars.Variable_Kind("ADD!P"), 3);  // parameters stay
}

TEST(LocalPrograms, LocalRefusals) {
  // 153 is DIM_LOCAL outside a SUB. A parameter's name stays refused even after FREE P, but with
  // 154 instead of 35, since the variable itself is gone.
  struct Case { const char* program; int error; } cases[] = {
      {"DIM_LOCAL T(10)", 153},
      {"F(1)\nEND\nSUB F(P)\nDIM_LOCAL P\nEND_SUB", 35},
      {"F(1)\nEND\nSUB F(P)\nFREE P\nDIM_LOCAL P\nEND_SUB", 154},
      {"F(1)\nEND\nSUB F(P)\nDIM_LOCAL L, L\nEND_SUB", 35},
      {"F(1)\nEND\nSUB F(P)\nDIM_LOCAL 2L\nEND_SUB", 27},
      {"F(1)\nEND\nSUB F(P)\nDIM_LOCAL L(1,2,3)\nEND_SUB", 36},
      {"F(1)\nEND\nSUB F(P)\nDIM_LOCAL L(-2)\nEND_SUB", 38},
  };
  for (const Case& c : cases) EXPECT_EQ(Run_Program(c.program)->Error(), c.error) << c.program;
  // A local may take a function's name and a global's name.
  auto r = Run_Program("DIM X\nF(1)\nEND\nSUB F(P)\nDIM_LOCAL SIN(2,3), X\nEND_SUB");
  EXPECT_EQ(r->Error(), 0) << r->Message();
}

TEST(DimPrograms, TenThousandVariablesAndALargeArray) {
  std::string program = "DIM BIG(9999999)\nBIG(9999999) = 4\n";
  for (int k = 0; k < 10000; ++k) program += "DIM V" + std::to_string(k) + "%\n";
  program += "V9999% = BIG(9999999) + 1\n";
  auto r = Run_Program(program);
  ASSERT_EQ(r->Error(), 0) << r->Message();
  EXPECT_EQ(r->Integer("V9999%"), 5);
  // The 10001 are BIG and the 10000 V variables. Count() starts from 36 here, not from the 16
  // behind NUMBER_VARIABLES, so the two figures cannot be swapped.
  EXPECT_EQ(r->In().vars.Count(), 36 + 10001);
}

}  // namespace
}  // namespace vel
