// The table of built-in functions. Each row names a function, the function rule whose pattern
// calls it (eval/function_rules.h), the routine that computes it and whether the call has side
// effects. The reduction engine looks a name up by rule when the first occurrence of the rule's
// pattern carries that name.
#pragma once

#include <span>
#include <string_view>

#include "eval/function_rules.h"
#include "eval/text.h"

namespace vel {

struct Interpreter;

// The result of a call: its letter ('N' or 'T') and its text.
struct FunctionResult {
  char Letter = 'N';
  Text Value;
};

// args holds the argument token texts in order, as many as the rule's pattern has. Returns
// false on failure after setting the evaluation failure and its detail
// (Set_Evaluation_Failure); the call's tokens then stay.
using BuiltinFn = bool (*)(Interpreter& in, std::span<const Text> args, FunctionResult& out);

struct Builtin {
  std::string_view Name;  // upper case
  int Rule;               // a rule of Function_Rules
  BuiltinFn Fn;
  // The call changes state (shows a box, lets window messages run, draws a random number) or
  // reads state that changes while the interpreter lives (the file system, the windows, the
  // program's variables or labels): it cannot be skipped, repeated or answered from an earlier
  // call with the same arguments.
  bool Side_Effects;

  // A family table's row, checked at compile time: the rule is named by its pattern.
  consteval Builtin(std::string_view name, PatternRule rule, BuiltinFn fn, bool side_effects = false)
      : Name(name), Rule(rule.Number), Fn(fn), Side_Effects(side_effects) {
    for (char c : name)
      if (c >= 'a' && c <= 'z') throw "built-in names are written in upper case";
  }
};

// The row for an upper-case name under a rule, or nullptr.
const Builtin* Find_Builtin(int rule, std::string_view upper_name);

// Every row of every family, ordered by rule and name.
std::span<const Builtin> All_Builtins();

}  // namespace vel
