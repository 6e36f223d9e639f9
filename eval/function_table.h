// The table of built-in functions. Each row names a function, the reduction rule (5 to 28)
// whose pattern calls it, and the routine that computes it. The reduction engine looks a
// name up by rule when the first occurrence of the rule's pattern carries that name.
//
// Rules and their patterns: 5 F(N), 6 F(N,N), 7 F(N,N,N), 8 F(T), 9 F(T,T), 10 F(T,N),
// 11 F(T,T,T), 12 F(T,T,N), 13 F(T,N) again, 14..18 F(T,N,N) .. F(T,N,N,N,N,N,N),
// 19 W(T) first group, 20 W(N), 21 W(T) second group, 22 W(T,N), 23 W(T,T,N), 24 W(T,T,T),
// 25 W(N,T), 26 W(N,N), 27 W(N,N,N), 28 W(T,N,N).
#pragma once

#include <span>
#include <string_view>

#include "eval/text.h"

namespace vel {

struct Interpreter;

// The result of a call: its letter ('N' or 'T') and its text.
struct FunctionResult {
  char Letter = 'N';
  Text Value;
};

// args holds the argument token texts in order. Returns false on failure after setting the
// evaluation failure and its detail (Set_Evaluation_Failure); the call's tokens then stay.
using BuiltinFn = bool (*)(Interpreter& in, std::span<const Text> args, FunctionResult& out);

struct Builtin {
  std::string_view Name;  // upper case
  int Rule;               // 5..28
  BuiltinFn Fn;
};

// The pattern of a rule, such as "F(N,N)".
std::string_view Rule_Pattern(int rule);

// The row for an upper-case name under a rule, or nullptr.
const Builtin* Find_Builtin(int rule, std::string_view upper_name);

// Every row of every family, for tests and tools.
std::span<const Builtin> All_Builtins();

}  // namespace vel
