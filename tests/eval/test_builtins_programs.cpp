// Built-in functions and system entries inside running programs, where their values come
// from what the statements before them did: labels declared at run time, SUB locals, the
// trapped error, the line being run.
#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace vel::test {
namespace {

TEST(FunctionsInPrograms, LabelsVariablesAndTheCurrentLine) {
  auto run = Run_Program(
      "PRINT LABEL(\"DONE\")\n"  // not declared yet: labels are declared when LABEL runs
      "LABEL DONE\n"
      "PRINT LABEL(\"done\")\n"
      "DIM A%\n"
      "PRINT VARIABLE(\"A%\")\n"
      "PRINT NUMBER_VARIABLES\n"
      "' a comment and a blank line shift nothing\n"
      "\n"
      "PRINT NUMBER_CURRENT_LINE\n"
      "DONE:\n");
  EXPECT_EQ(run->Error(), 0) << run->Message();
  EXPECT_EQ(run->Output(), "0\n1\n1\n17\n9\n");
}

TEST(FunctionsInPrograms, LocalsOfTheRunningSub) {
  auto run = Run_Program(
      "SHOW(1)\n"
      "PRINT VARIABLE(\"L\")\n"
      "END\n"
      "SUB SHOW(N)\n"
      "DIM_LOCAL L\n"
      "PRINT VARIABLE(\"L\")\n"
      "END_SUB\n");
  EXPECT_EQ(run->Error(), 0) << run->Message();
  EXPECT_EQ(run->Output(), "1\n0\n");
}

TEST(FunctionsInPrograms, TheTrappedErrorAndItsDetail) {
  auto run = Run_Program(
      "LABEL TRAP\n"
      "ON_ERROR_GOTO TRAP\n"
      "DIM X\n"
      "X=SQR(-1)\n"
      "END\n"
      "TRAP:\n"
      "PRINT ERROR_NUMBER\n"
      "PRINT ERROR_LINE\n"
      "PRINT ERROR_TYPE$\n");
  EXPECT_EQ(run->Output(),
            "29\n4\nNot correct arithmetic expression : Function call with negative or zero value\n");
}

}  // namespace
}  // namespace vel::test
