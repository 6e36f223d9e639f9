// Calls built-in functions the way the reduction engine does: found by rule and name, given
// argument token texts, on a fresh interpreter over a recording desktop.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "eval/function_table.h"
#include "exec/interpreter.h"
#include "tests/support/recording_desktop.h"

namespace vel::test {

// What a call gave: its result token, or the failure detail.
struct Outcome {
  bool Ok = false;
  char Letter = 0;
  std::string Text;  // the result, or the detail when the call failed

  friend bool operator==(const Outcome&, const Outcome&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    if (!o.Ok) return os << "failure \"" << o.Text << "\"";
    return os << o.Letter << " \"" << o.Text << "\"";
  }
};
inline Outcome Number(std::string t) { return {true, 'N', std::move(t)}; }
inline Outcome Str(std::string t) { return {true, 'T', std::move(t)}; }
inline Outcome Fails(std::string detail) { return {false, 0, std::move(detail)}; }

// One row of a case table; the rule is named by its pattern, as in the family tables.
struct Case {
  PatternRule Rule;
  std::string Name;
  std::vector<std::string> Args;
  Outcome Expected;
};
inline std::ostream& operator<<(std::ostream& os, const Case& c) {
  os << c.Name << "(";
  for (size_t i = 0; i < c.Args.size(); ++i) os << (i ? "," : "") << '"' << c.Args[i] << '"';
  return os << ") under rule " << c.Rule.Number;
}

class BuiltinCalls : public ::testing::Test {
 protected:
  RecordingDesktop desk;
  Interpreter in{desk};

  Outcome Call(int rule, const std::string& name, const std::vector<std::string>& args) {
    const Builtin* row = Find_Builtin(rule, name);
    if (row == nullptr) return Fails("<no function " + name + " under rule " + std::to_string(rule) + ">");
    in.eval.Clear();
    FunctionResult out;
    bool ok = row->Fn(in, args, out);
    if (ok != !in.eval.Evaluation_Failed) return Fails("<result and failure flag disagree>");
    if (!ok) return Fails(in.eval.Evaluation_Detail);
    return {true, out.Letter, out.Value};
  }
  Outcome Call(PatternRule rule, const std::string& name, const std::vector<std::string>& args) {
    return Call(rule.Number, name, args);
  }
  Outcome Call(const Case& c) { return Call(c.Rule, c.Name, c.Args); }

  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(Call(c), c.Expected) << c;
  }
};

}  // namespace vel::test
