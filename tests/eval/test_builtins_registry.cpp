// Tests of the built-in function registry as a whole: every row is reachable by the engine,
// its side-effects flag holds, and no argument value makes any function misbehave.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "eval/function_names.h"
#include "tests/eval/builtin_calls.h"

namespace vel::test {
namespace {

// The argument letters of a rule: "TTN" for F(T,T,N).
std::string Argument_Letters(int rule) { return std::string(Find_Function_Rule(rule)->Kind_Letters()); }

// Arguments of the row's kinds that every function without side effects accepts: the number
// 1 (ACOS and ASIN take no more), or the one-byte text "1" (STRING$ takes one byte, VAL and
// HEX a number).
std::vector<std::string> Plain_Arguments(const Builtin& row) {
  return std::vector<std::string>(Argument_Letters(row.Rule).size(), "1");
}

TEST(BuiltinRegistry, EveryRowIsReachable) {
  std::set<std::pair<int, std::string_view>> seen;
  for (const Builtin& row : All_Builtins()) {
    EXPECT_TRUE(seen.insert({row.Rule, row.Name}).second) << row.Name << " twice under rule " << row.Rule;
    // The scanner gives the name the letter of its class; the rule's pattern must start with it.
    ASSERT_NE(Find_Function_Rule(row.Rule), nullptr) << row.Name;
    std::string_view pattern = Find_Function_Rule(row.Rule)->Pattern;
    bool class_f = Is_F_Name(row.Name), class_w = Is_W_Name(row.Name);
    EXPECT_TRUE(pattern[0] == 'F' ? class_f : class_w) << row.Name << " cannot match " << pattern;
    EXPECT_EQ(Find_Builtin(row.Rule, row.Name), &row) << row.Name;
  }
  EXPECT_EQ(Find_Builtin(Rule_Of("F(N)"), "NO_SUCH_FUNCTION"), nullptr);
  EXPECT_EQ(Find_Builtin(Rule_Of("W(N)"), "INT"), nullptr);  // a name answers under its own rule only
}

// A name is called by one rule only, one of the rule table's, whose class letter is the one
// the scanner gives the name.
TEST(BuiltinRegistry, EveryNameOnceUnderARuleOfTheRuleTable) {
  std::map<std::string_view, int> rule_of;
  for (const Builtin& row : All_Builtins()) {
    auto [at, first] = rule_of.insert({row.Name, row.Rule});
    EXPECT_TRUE(first) << row.Name << " under rules " << at->second << " and " << row.Rule;
    const FunctionRule* rule = Find_Function_Rule(row.Rule);
    ASSERT_NE(rule, nullptr) << row.Name << " under rule " << row.Rule;
    EXPECT_EQ(Is_F_Name(row.Name), rule->Class == 'F') << row.Name;
    EXPECT_EQ(Is_W_Name(row.Name), rule->Class == 'W') << row.Name;
  }
}

// A row without side effects can be called again, or skipped, with nothing to tell: the same
// answer each time, no box, no message processing, no random draw, no text kept.
class SideEffects : public BuiltinCalls {};

TEST_F(SideEffects, RowsWithoutThemLeaveNoTrace) {
  for (const Builtin& row : All_Builtins()) {
    if (row.Side_Effects) continue;
    const std::mt19937_64 random = in.random;
    const size_t boxes = desk.Boxes.size(), prompts = desk.Input_Prompts.size();
    const int processed = desk.Process_Count;
    const Text kept = in.Message_Text;
    const std::vector<std::string> args = Plain_Arguments(row);
    const Outcome first = Call(row.Rule, std::string(row.Name), args);
    EXPECT_TRUE(first.Ok) << row.Name << ": " << first;
    EXPECT_EQ(Call(row.Rule, std::string(row.Name), args), first) << row.Name;
    EXPECT_TRUE(in.random == random) << row.Name << " draws random numbers";
    EXPECT_EQ(desk.Boxes.size(), boxes) << row.Name << " shows a box";
    EXPECT_EQ(desk.Input_Prompts.size(), prompts) << row.Name << " shows an input box";
    EXPECT_EQ(desk.Process_Count, processed) << row.Name << " lets messages run";
    EXPECT_EQ(in.Message_Text, kept) << row.Name << " keeps a text";
  }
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
