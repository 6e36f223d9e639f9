// Tests of the built-in function registry as a whole: every row is reachable by the engine,
// and no argument value makes any function misbehave.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "eval/function_names.h"
#include "tests/eval/builtin_calls.h"

namespace vel::test {
namespace {

// The argument letters of a rule's pattern: "F(T,T,N)" gives "TTN".
std::string Argument_Letters(int rule) {
  std::string letters;
  for (char c : Rule_Pattern(rule).substr(2))
    if (c == 'N' || c == 'T') letters += c;
  return letters;
}

TEST(BuiltinRegistry, EveryRowIsReachable) {
  std::set<std::pair<int, std::string_view>> seen;
  for (const Builtin& row : All_Builtins()) {
    EXPECT_TRUE(seen.insert({row.Rule, row.Name}).second) << row.Name << " twice under rule " << row.Rule;
    // The scanner gives the name the letter of its class; the rule's pattern must start with it.
    std::string_view pattern = Rule_Pattern(row.Rule);
    ASSERT_FALSE(pattern.empty()) << row.Name;
    bool class_f = Is_F_Name(row.Name), class_w = Is_W_Name(row.Name);
    EXPECT_TRUE(pattern[0] == 'F' ? class_f : class_w) << row.Name << " cannot match " << pattern;
    EXPECT_EQ(Find_Builtin(row.Rule, row.Name), &row) << row.Name;
  }
  EXPECT_EQ(Find_Builtin(5, "NO_SUCH_FUNCTION"), nullptr);
  EXPECT_EQ(Find_Builtin(20, "INT"), nullptr);  // a name answers under its own rule only
}

// Hostile arguments: extremes and non-numbers for numbers; empty, zero bytes, every byte and
// a megabyte for texts. Each call either succeeds or fails cleanly, never both, never a crash.
class HostileArguments : public BuiltinCalls {};

TEST_F(HostileArguments, EveryFunctionAnswersOrFailsCleanly) {
  std::string all_bytes;
  for (int c = 0; c < 256; ++c) all_bytes.push_back(static_cast<char>(c));
  const std::vector<std::string> numbers = {
      "0", "-1", "1E308", "-1E308", "1E-300", "INF", "-INF", "NAN", "2.5", "",
      "99999999999999999999", "-9223372036854775808", "9223372036854775807", "4294967296", "1.2.3"};
  const std::vector<std::string> texts = {"", std::string(1, '\0'), all_bytes, std::string(1 << 20, 'x'),
                                          "\\\\", "C:", "/", ".."};
  desk.Scripted_Inputs.clear();
  for (const Builtin& row : All_Builtins()) {
    const std::string letters = Argument_Letters(row.Rule);
    auto run = [&](char kind, const std::string& value) {
      std::vector<std::string> args;
      for (char l : letters) args.push_back(l == kind ? value : l == 'N' ? "3" : "ab");
      Outcome o = Call(row.Rule, std::string(row.Name), args);
      EXPECT_NE(o.Text.rfind("<", 0), 0u) << row.Name << ": " << o.Text;
      if (o.Ok) {
        EXPECT_TRUE(o.Letter == 'N' || o.Letter == 'T') << row.Name;
      } else {
        EXPECT_FALSE(o.Text.empty()) << row.Name << " failed without a detail";
      }
    };
    for (const std::string& v : numbers) run('N', v);
    for (const std::string& v : texts) run('T', v);
  }
}

}  // namespace
}  // namespace vel::test
