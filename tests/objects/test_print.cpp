// Text output on FORM0: PRINT's item rule and output, the print position, MESSAGE, DISPLAY
// and CLS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/interpreter.h"
#include "objects/print.h"
#include "objects/text_output.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

// Checks how PRINT tells text items from numeric ones, what reaches the output and where the print
// position ends up, then covers MESSAGE, DISPLAY and CLS. Most tests pass a program to Run_Program
// and read the error number, the recorded output and the position from the finished run; others
// call Is_Text_Item or Imprime directly. Output and position go together: text left on its line
// moves X by its width, while a line end sets X to 0 and adds 14 to Y.
TEST(PrintItems, TextOrNumberByTheirShape) {
  struct Case {
    const char* item;
    bool text;
  };
  // Shape alone decides, so A$ needs no variable behind it. A closing $ is not enough: "1A$"
  // starts with a digit, "A%$" has a % inside the name and "X+A$" is more than one name.
  for (const Case& c : std::vector<Case>{{"A$", true},
                                         {"LEFT$(A$,2)", true},
                                         {"(B$)", true},
                                         {"\"abc\"", true},
                                         {"A_1$", true},
                                         {"\"", false},
                                         {"$", false},
                                         {"A", false},
                                         {"A%", false},
                                         {"A%$", false},
                                         {"SIN(X)", false},
                                         {"3", false},
                                         {"1A$", false},
                                         {"X+A$", false}})
    EXPECT_EQ(Is_Text_Item(c.item), c.text) << c.item;
}

struct OutputCase {
  const char* program;
  // A "\n" here stands for a line end recorded by the desktop, so it shows whether PRINT closed
  // its line.
  const char* output;
};

class PrintOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(PrintOutput, WritesTheItemsAsOneText) {
  const OutputCase& c = GetParam();
  auto r = test::Run_Program(c.program);
  EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Output(), c.output);
}

// Semicolon and comma both join items without a gap, but only a final semicolon keeps the line
// open, even with a blank after it; "PRINT 1," still ends its line. Separators inside quotes or
// brackets do not split an item. A plain number prints as written, so 007 keeps its zeros, while
// 1/4 is computed.
INSTANTIATE_TEST_SUITE_P(
    Programs, PrintOutput,
    ::testing::Values(OutputCase{"PRINT \"A\";\"B\"", "AB\n"},
                      OutputCase{"PRINT \"A\",\"B\"", "AB\n"},
                      OutputCase{"PRINT \"A\";\nPRINT \"B\"", "AB\n"},
                      OutputCase{"PRINT \"A\"; \nPRINT", "A\n"},
                      OutputCase{"PRINT", "\n"},
                      OutputCase{"print \"Mixed Case\"", "Mixed Case\n"},
                      OutputCase{"PRINT 007", "007\n"},
                      OutputCase{"PRINT 1/4", "0.25\n"},
                      OutputCase{"PRINT \"a\";1+1;\"b\"", "a2b\n"},
                      OutputCase{"PRINT \"a,b;c\";\"d\"", "a,b;cd\n"},
                      OutputCase{"PRINT LEFT$(\"abc\",2),\"d\"", "abd\n"},
                      OutputCase{"DIM A$\nA$=\"t\"\nPRINT A$;\"u\"", "tu\n"},
                      // Empty items print nothing.
                      OutputCase{"PRINT \"x\";;\"y\"", "xy\n"},
                      OutputCase{"PRINT 1,", "1\n"}));

// A failing item prints nothing at all, not even the items before it.
TEST(Print, FailingItemPrintsNothing) {
  struct Case {
    const char* program;
    int error;
  };
  // The error follows the way an item was classed: "a"+ fails as text with 52, while X+"a" fails
  // as a number with 29.
  for (const Case& c : std::vector<Case>{{"PRINT X", 29}, {"PRINT \"ok\";X", 29}, {"PRINT \"ok\";\"a\"+", 52},
                                         {"PRINT X+\"a\"", 29}}) {
    auto r = test::Run_Program(c.program);
    EXPECT_EQ(r->Error(), c.error) << c.program;
    EXPECT_EQ(r->Output(), "") << c.program;
  }
}

// The recording desktop measures 8 pixels per character.
TEST(Print, PositionFollowsTheOutput) {
  struct Case {
    const char* program;
    double x, y;
  };
  // "AB" is 2 characters, so X becomes 16, and two ended lines give Y 28. PRINT_LOCATE 10,Q leaves
  // both at 0: a failure in the second argument must not let the first one move X.
  for (const Case& c : std::vector<Case>{{"PRINT \"AB\";", 16, 0},
                                         {"PRINT \"AB\";\"C\";", 24, 0},
                                         {"PRINT \"A\"\nPRINT \"B\"", 0, 28},
                                         {"PRINT_LOCATE 10,20\nPRINT \"A\";", 18, 20},
                                         {"PRINT_X_LOCATE 5.5", 5.5, 0},
                                         {"PRINT_Y_LOCATE 2*3.5", 0, 7},
                                         {"PRINT_LOCATE 10,Q", 0, 0},
                                         {"PRINT_LOCATE 3,4\nPRINT \"A\"\nCLS", 0, 0}}) {
    auto r = test::Run_Program(c.program);
    EXPECT_EQ(r->In().print.X, c.x) << c.program;
    EXPECT_EQ(r->In().print.Y, c.y) << c.program;
  }
}

// A text given where a coordinate is expected fails with the same error 29 as an unknown name.
TEST(Print, LocateErrors) {
  for (const char* program : {"PRINT_LOCATE 10,Q", "PRINT_LOCATE Q,10", "PRINT_X_LOCATE Q", "PRINT_Y_LOCATE \"a\""})
    EXPECT_EQ(test::Run_Program(program)->Error(), 29) << program;
}

// A desktop that remembers where each text was drawn.
class PlacingDesktop : public test::RecordingDesktop {
 public:
  std::vector<std::pair<int, int>> Places;
  void Draw_Text(int x, int y, const std::string& text, bool end_line) override {
    Places.emplace_back(x, y);
    // Passing the call on keeps the base class's Output filled, which the test below compares too.
    RecordingDesktop::Draw_Text(x, y, text, end_line);
  }
};

// True as the last argument of Imprime keeps the line open, the reverse of Draw_Text's end_line.
// Halves round to even for drawing only: 2.5,3.5 is drawn at 2,4, and 0.5 at 0. The stored
// position keeps its fraction, so ending the line takes Y from 3.5 to 17.5. Messages are processed
// once per call, hence 2.
TEST(Imprime, DrawsAtTheRoundedPositionAfterMessagesRan) {
  PlacingDesktop desk;
  Interpreter in(desk);
  in.print.X = 2.5;
  in.print.Y = 3.5;
  Imprime(in, "ab", true);
  in.print.X = 0.5;
  Imprime(in, "c", false);
  EXPECT_EQ(desk.Places, (std::vector<std::pair<int, int>>{{2, 4}, {0, 4}}));
  EXPECT_EQ(desk.Output, "abc\n");
  EXPECT_EQ(desk.Process_Count, 2);
  EXPECT_EQ(in.print.X, 0);
  EXPECT_EQ(in.print.Y, 17.5);
}

TEST(Message, ShowsAnOkBoxAndWaits) {
  auto r = test::Run_Program("MESSAGE \"Hello \" + \"you\"\nPRINT \"after\"");
  ASSERT_EQ(r->Desk().Boxes.size(), 1u);
  const auto& box = r->Desk().Boxes[0];
  EXPECT_EQ(box.Icon, BoxIcon::None);
  EXPECT_EQ(box.Buttons, BoxButtons::Ok);
  EXPECT_EQ(box.Caption, "VELTRIANE");
  EXPECT_EQ(box.Text, "Hello you");
  EXPECT_EQ(r->Output(), "after\n");

  // MESSAGE reads its argument as text whatever its shape, so 1+ gives 52 and not the 29 of a
  // numeric item.
  auto bad = test::Run_Program("MESSAGE 1+");
  EXPECT_EQ(bad->Error(), 52);
}

// The count for a bare END is subtracted so that message processing done by the run itself does
// not matter; each DISPLAY adds exactly one.
TEST(Display, LetsMessagesRunOnce) {
  int with = test::Run_Program("DISPLAY\nDISPLAY")->Desk().Process_Count;
  int without = test::Run_Program("END")->Desk().Process_Count;
  EXPECT_EQ(with - without, 2);
}

// Clears are also counted against a bare END. The B printed after CLS starts from 0,0 and leaves X
// at 8; without the reset, Y would still be 14 from the first line.
TEST(Cls, ClearsTheMainSurface) {
  auto r = test::Run_Program("PRINT \"A\"\nCLS\nPRINT \"B\";");
  EXPECT_EQ(r->Desk().Surface_Clears - test::Run_Program("END")->Desk().Surface_Clears, 1);
  EXPECT_EQ(r->In().print.Y, 0);
  EXPECT_EQ(r->In().print.X, 8);
}

}  // namespace
}  // namespace vel
