// INPUT on the main window, unattended: the prompt with its letter case and question mark, the
// echo of the answer, the store by the variable's kind, asking again, and the prompt errors.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "tests/support/harness.h"

namespace vel {
namespace {

struct InputCase {
  const char* program;
  std::deque<std::string> lines;  // standard input
  const char* output;
  const char* variable;
  const char* value;
};

TEST(Input, AsksEchoesAndStores) {
  for (const InputCase& c : std::initializer_list<InputCase>{
           {"DIM N$\nINPUT \"Name\";N$", {"Bob"}, "NameBob\n", "N$", "Bob"},
           {"DIM N$\nINPUT_MARK_ON\ninput \"Name\" ; n$", {"Bob"}, "Name?Bob\n", "N$", "Bob"},
           {"DIM N$\nINPUT_VISIBLE_OFF\nINPUT \"Name\";N$", {"Bob"}, "Name\n", "N$", "Bob"},
           // The answer is an expression of the variable's type.
           {"DIM A\nINPUT A", {"2*3"}, "2*3\n", "A", "6"},
           {"DIM A%\nINPUT A%", {"2.5"}, "2.5\n", "A%", "2"},
           {"DIM T$(3)\nINPUT \"a;b\";T$(2)\nPRINT T$(2)", {"\"x\"+\"y\""}, "a;b\"x\"+\"y\"\nxy\n", "T$(2)", "xy"},
           // An empty answer leaves the variable as it was; with INPUT_REDO_ON it asks again.
           {"DIM A\nA=7\nINPUT A", {""}, "\n", "A", "7"},
           {"DIM A\nINPUT_REDO_ON\nINPUT_MARK_ON\nINPUT A", {"", "5"}, "?\n?5\n", "A", "5"},
           // The end of input is the empty answer, and nothing more is asked.
           {"DIM A\nA=7\nINPUT_REDO_ON\nINPUT A", {}, "\n", "A", "7"},
       }) {
    SCOPED_TRACE(c.program);
    test::ProgramRun r;
    r.Desk().Input_Lines = c.lines;
    r.Run(c.program);
    EXPECT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
    EXPECT_EQ(r.Output(), c.output);
    const std::string v = c.variable;
    if (v.find('(') != std::string::npos) continue;  // elements: the program prints them
    if (v.back() == '$') EXPECT_EQ(r.Str(v), c.value);
    else if (v.back() == '%') EXPECT_EQ(r.Integer(v), std::stoi(c.value));
    else EXPECT_EQ(r.Real(v), std::stod(c.value));
  }
}

TEST(Input, Errors) {
  test::Expect_Errors({
      {"DIM N$\nINPUT \"Name\"N$", 48, "2"},         // no semicolon after the prompt
      {"DIM N$\nINPUT \"Na;me\"N$", 48, "2"},        // the only semicolon is inside the prompt
      {"DIM N$\nINPUT \"Name\";\"N$", 48, "2"},      // a further quote
      {"DIM N$\nINPUT \"Name;N$", 48, "2"},          // no closing quote
      {"INPUT \"Name\";N$", 28, "1"},
      {"INPUT Q", 28, "1"},
  });
  test::ProgramRun r;
  r.Desk().Input_Lines = {"abc"};
  r.Run("DIM A\nINPUT A");
  EXPECT_EQ(r.Error(), 29);
  EXPECT_EQ(r.In().err.Last_Line, "2");
}

}  // namespace
}  // namespace vel
