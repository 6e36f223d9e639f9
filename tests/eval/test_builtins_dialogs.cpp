// Tests of the dialog-box and test built-in functions against scripted answers.
#include <string>

#include "tests/eval/builtin_calls.h"

namespace vel::test {
namespace {

using DialogFunctions = BuiltinCalls;

// Each row scripts one answer and checks the number made from it: Ok and Yes give 1, No gives 2,
// and the None and Cancel rows give 0. A Yes/No box closed with no answer can so be told from one
// answered No.
TEST_F(DialogFunctions, MessageBoxesAnswerOneTwoOrZero) {
  struct Row {
    const char* Name;
    BoxIcon Icon;
    BoxButtons Buttons;
    const char* Caption;
    BoxAnswer Answer;
    const char* Result;
  };
  using I = BoxIcon;
  using B = BoxButtons;
  using A = BoxAnswer;
  const Row rows[] = {
      {"MESSAGE_CONFIRMATION_OK", I::Question, B::Ok, "Confirmation", A::Ok, "1"},
      {"MESSAGE_CONFIRMATION_OK", I::Question, B::Ok, "Confirmation", A::None, "0"},
      {"MESSAGE_CONFIRMATION_YES_NO", I::Question, B::YesNo, "Confirmation", A::Yes, "1"},
      {"MESSAGE_CONFIRMATION_YES_NO", I::Question, B::YesNo, "Confirmation", A::No, "2"},
      {"MESSAGE_CONFIRMATION_YES_NO", I::Question, B::YesNo, "Confirmation", A::None, "0"},
      {"MESSAGE_ERROR_OK", I::Error, B::Ok, "Error", A::Ok, "1"},
      {"MESSAGE_ERROR_YES_NO", I::Error, B::YesNo, "Error", A::No, "2"},
      {"MESSAGE_INFORMATION_OK", I::Information, B::Ok, "Information", A::Cancel, "0"},
      {"MESSAGE_INFORMATION_YES_NO", I::Information, B::YesNo, "Information", A::Yes, "1"},
      {"MESSAGE_WARNING_OK", I::Warning, B::Ok, "Warning", A::Ok, "1"},
      {"MESSAGE_WARNING_YES_NO", I::Warning, B::YesNo, "Warning", A::No, "2"},
  };
  for (const Row& r : rows) {
    // The desktop lives for the whole test, so the box recorded for the previous row has to go
    // first. Without this the size check would see 2 on the second row, and Boxes[0] would still
    // describe the first.
    desk.Boxes.clear();
    desk.Scripted_Answers = {r.Answer};
    EXPECT_EQ(Call("F(T)", r.Name, {"Sure?"}), Number(r.Result)) << r.Name;
    // Stops the test when no box was shown, since the reads of Boxes[0] below would then be out of
    // range.
    ASSERT_EQ(desk.Boxes.size(), 1u) << r.Name;
    EXPECT_EQ(desk.Boxes[0].Icon, r.Icon) << r.Name;
    EXPECT_EQ(desk.Boxes[0].Buttons, r.Buttons) << r.Name;
    EXPECT_EQ(desk.Boxes[0].Caption, r.Caption) << r.Name;
    EXPECT_EQ(desk.Boxes[0].Text, "Sure?") << r.Name;
  }
}

TEST_F(DialogFunctions, InputBoxesGiveTheEntryOrTheDefault) {
  // The two calls take these in order. The flag tells whether the entry was accepted, and the text
  // beside false differs from the default "Ann", so a function that returned it anyway would be
  // caught.
  desk.Scripted_Inputs = {{true, "typed"}, {false, "ignored"}};
  EXPECT_EQ(Call("F(T,T,T)", "MESSAGE_INPUT", {"Title", "Name?", "Ann"}), Number("1"));
  EXPECT_EQ(in.Message_Text, "typed");
  EXPECT_EQ(Call("F(T,T,T)", "MESSAGE_INPUT", {"Title", "Name?", "Ann"}), Number("0"));
  EXPECT_EQ(in.Message_Text, "Ann");  // cancelled: the default

  // The $ form returns the text itself instead of 1 or 0. Its default is "Bob", not "Ann", so that
  // the last check on Message_Text can show that neither of these calls touched it.
  desk.Scripted_Inputs = {{true, "entry"}, {false, "ignored"}};
  EXPECT_EQ(Call("W(T,T,T)", "MESSAGE_INPUT$", {"Title", "Name?", "Bob"}), Str("entry"));
  EXPECT_EQ(Call("W(T,T,T)", "MESSAGE_INPUT$", {"Title", "Name?", "Bob"}), Str("Bob"));
  EXPECT_EQ(in.Message_Text, "Ann");  // only MESSAGE_INPUT keeps its text
  // The list was not cleared between the two halves, so it holds one prompt for each of the four
  // calls, cancelled ones included.
  EXPECT_EQ(desk.Input_Prompts, (std::vector<std::string>{"Name?", "Name?", "Name?", "Name?"}));
}

TEST_F(DialogFunctions, TestFunctionsShowTheirParameters) {
  struct Row {
    PatternRule Rule;
    const char* Name;
    std::vector<std::string> Args;
    const char* Message;
    const char* Result;
  };
  // The box shows the name and then each parameter after "\n\r", while the result joins the
  // parameters with nothing between: 1 and 23 give "123". Both use the number as rewritten, not as
  // given, so "2.50" becomes 2.5 and "007" becomes 7.
  const Row rows[] = {
      {"W(N)", "FTESTI$", {"-12"}, "FTESTI$\n\rP1=-12", "-12"},
      {"W(N)", "FTESTR$", {"2.50"}, "FTESTR$\n\rP1=2.5", "2.5"},
      {"W(N,N)", "FTESTII$", {"1", "23"}, "FTESTII$\n\rP1=1\n\rP2=23", "123"},
      {"W(N,N)", "FTESTRR$", {"0.5", "1E20"}, "FTESTRR$\n\rP1=0.5\n\rP2=1E20", "0.51E20"},
      {"W(N,N,N)", "FTESTIII$", {"1", "2", "3"}, "FTESTIII$\n\rP1=1\n\rP2=2\n\rP3=3", "123"},
      {"W(N,N,N)", "FTESTRRR$", {"1.5", "-2", "007"}, "FTESTRRR$\n\rP1=1.5\n\rP2=-2\n\rP3=7", "1.5-27"},
  };
  for (const Row& r : rows) {
    desk.Boxes.clear();
    EXPECT_EQ(Call(r.Rule, r.Name, r.Args), Str(r.Result)) << r.Name;
    ASSERT_EQ(desk.Boxes.size(), 1u) << r.Name;
    EXPECT_EQ(desk.Boxes[0].Icon, BoxIcon::None) << r.Name;
    EXPECT_EQ(desk.Boxes[0].Text, r.Message) << r.Name;
  }
}

TEST_F(DialogFunctions, TestFunctionsRefuseFractionsWhereWholeNumbersAreRead) {
  // The first argument is good, so one bad argument is enough to refuse the call. FTESTR$ does
  // take fractions, but INF is no number to it.
  EXPECT_EQ(Call("W(N,N)", "FTESTII$", {"1", "2.5"}), Fails("Error in function"));
  EXPECT_EQ(Call("W(N)", "FTESTR$", {"INF"}), Fails("Error in function"));
  EXPECT_TRUE(desk.Boxes.empty());  // no box for a call that fails
}

}  // namespace
}  // namespace vel::test
