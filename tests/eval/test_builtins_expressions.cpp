// Built-in functions and system entries reached through whole expressions: the rule each
// function sits under must let the engine call it once its arguments are reduced.
#include <gtest/gtest.h>

#include <string>

#include "eval/evaluator.h"
#include "exec/interpreter.h"
#include "tests/support/recording_desktop.h"

namespace vel::test {
namespace {

// The interpreter is built from the desktop, and members are built in the order they are declared,
// so desk must stay above in.
class FunctionExpressions : public ::testing::Test {
 protected:
  RecordingDesktop desk;
  Interpreter in{desk};
  // Runs before each test. The NUMBER_VARIABLES row counts on it: 16 is the count straight after a
  // reset, with nothing declared by a program.
  void SetUp() override { in.vars.Reset_Variables(); }
};

TEST_F(FunctionExpressions, NumbersAndTexts) {
  struct Row {
    const char* Expression;
    const char* Expected;  // the text evaluation's result
  };
  // Many rows use a call's result as an operand or as another call's argument, so the token it
  // gives must be one the engine can go on with. INT(0-2.5)+1 takes INT of -2.5, which is -3, and
  // adds 1 to give -2. LEN(STR$(1/4)) counts the four characters of "0.25".
  const Row rows[] = {
      {"INT(-2)", "-3"},
      {"INT(0-2.5)+1", "-2"},
      {"WRAP_VALUE(-90)", "270"},
      {"MOD(-7,3)", "-1"},
      {"POWER(2,10)+1", "1025"},
      {"POWER(0,0)", "1"},
      {"CURVE_VALUE(10,0,2)*2", "10"},
      {"BIN_XOR(12,10)", "6"},
      {"LEFT$(\"ABCD\",4/2)", "AB"},  // a whole quotient is a whole argument
      {"MID$(\"ABCDEF\",1+2,2)", "CD"},
      {"INSTR_POS(\"ABCABC\",\"C\",4)", "6"},
      {"INSERT$(\"ABC\",\"XY\",2)", "AXYBC"},
      {"STRING$(3,\"*\")+\"!\"", "***!"},
      {"STR$(0.1+0.2)", "0.3"},
      {"LEN(STR$(1/4))", "4"},
      {"HEX$(-1)", "FFFFFFFF"},
      {"HEX(\"FF\")+1", "256"},
      {"VAL(\" 12.5 \")*2", "25"},
      {"UPPER$(\"\xE9t\xE9\")", "\xE9T\xE9"},  // accented letters stay as they are
      {"CHR$(65)+CHR$(66)", "AB"},
      {"FILE_EXTRACT_EXTENSION$(\"C:\\A.B\\file\")", ""},
      {"FILE_EXTRACT_NAME$(\"/home/ann/a.bas\")", "a.bas"},
      {"NUMBER_VARIABLES", "16"},
      {"NUMBER_CLICK", "-1"},
  };
  for (const Row& r : rows) {
    Text t = Evaluate_Text(in, r.Expression);
    // The flag is checked besides the text because a row may expect an empty text, which alone
    // would not show that the evaluation succeeded.
    EXPECT_FALSE(in.eval.Evaluation_Failed) << r.Expression << ": " << in.eval.Evaluation_Detail;
    EXPECT_EQ(t, r.Expected) << r.Expression;
  }
  // The same engine asked for a number instead of a text: 4 plus 1.
  EXPECT_EQ(Evaluate_Number(in, "SQR(16)+ABS(-1)"), 5);
}

TEST_F(FunctionExpressions, FailuresKeepTheFunctionsDetail) {
  struct Row {
    const char* Expression;
    const char* Detail;
  };
  // The arguments are reduced before the function sees them, so CHR$(0-1) is refused for -1 and
  // LEFT$("ABC",5/2) for 2.5. The detail must be the function's own wording, not a general one put
  // over it by the engine.
  const Row rows[] = {
      {"CHR$(256)", "Function call with value greater than 255"},
      {"CHR$(0-1)", "Function call with negative value"},
      {"SQR(-1)", "Function call with negative or zero value"},
      {"ACOS(1.5)", "Number not between -1 and 1"},
      {"LOG(0)", "LOG(number<=0) is not possible"},
      {"EVEN(2.5)", "Error in function"},
      {"VAL(\"1,5\")", "Error in function"},
      {"LEFT$(\"ABC\",5/2)", "Error in function"},
      {"STRING$(3,\"**\")", "Function call with invalid character"},
      {"SQR(1/0)", "Error in function"},  // INF does not convert back
      {"RND(0)", "Function call with negative or zero value"},
  };
  for (const Row& r : rows) {
    Evaluate_Text(in, r.Expression);
    EXPECT_TRUE(in.eval.Evaluation_Failed) << r.Expression;
    EXPECT_EQ(in.eval.Evaluation_Detail, r.Detail) << r.Expression;
  }
  Evaluate_Number(in, "LEN(5)");  // a number where a text is expected is never called
  EXPECT_TRUE(in.eval.Evaluation_Failed);
}

TEST_F(FunctionExpressions, InkeyReadTwiceAfterOneKey) {
  // Stands for one key press. The first read hands the key out and empties it, and the second
  // gives an empty text, which is an answer and not a failure.
  in.events.Texte_Touche = "k";
  EXPECT_EQ(Evaluate_Text(in, "INKEY$"), "k");
  EXPECT_EQ(Evaluate_Text(in, "INKEY$"), "");
  EXPECT_FALSE(in.eval.Evaluation_Failed);
}

TEST_F(FunctionExpressions, DialogAnswersInExpressions) {
  // The answer No counts as 2, and the multiplication makes it 20, so the box's result is a true
  // number in the expression.
  desk.Scripted_Answers = {BoxAnswer::No};
  EXPECT_EQ(Evaluate_Number(in, "MESSAGE_WARNING_YES_NO(\"Go on?\")*10"), 20);
  desk.Scripted_Inputs = {{true, "Zoe"}};
  // This must run before the next line: the call returns only 1 and leaves "Zoe" behind for
  // MESSAGE_TEXT$ to read in a later evaluation.
  EXPECT_EQ(Evaluate_Number(in, "MESSAGE_INPUT(\"T\",\"Name?\",\"Ann\")"), 1);
  EXPECT_EQ(Evaluate_Text(in, "MESSAGE_TEXT$+\"!\""), "Zoe!");
  EXPECT_EQ(Evaluate_Text(in, "FTESTII$(1,2)"), "12");
  // The two boxes are the warning and the one from FTESTII$. The input box is not recorded in this
  // list, which is why FTESTII$ is at index 1.
  ASSERT_EQ(desk.Boxes.size(), 2u);
  EXPECT_EQ(desk.Boxes[1].Text, "FTESTII$\n\rP1=1\n\rP2=2");
}

}  // namespace
}  // namespace vel::test
