// Argument reading, failure details and result writing shared by the built-in function
// families. Internal to eval/: the families include it, nothing else does.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "eval/evaluator.h"
#include "eval/function_table.h"
#include "eval/number_format.h"
#include "eval/text.h"
#include "exec/interpreter.h"

namespace vel::builtins {

// The failure details the built-in functions leave (texts in eval/failure_details.h).
inline constexpr vel::Detail Domain_Detail = vel::Detail::Not_Between_Minus_1_And_1;
inline constexpr vel::Detail Function_Error = vel::Detail::Function_Error;
inline constexpr vel::Detail Non_Positive = vel::Detail::Negative_Or_Zero_Argument;
inline constexpr vel::Detail Negative = vel::Detail::Negative_Argument;
inline constexpr vel::Detail Above_255 = vel::Detail::Argument_Above_255;
inline constexpr vel::Detail Bad_Character = vel::Detail::Invalid_Character_Argument;
inline constexpr vel::Detail Log_Detail = vel::Detail::Log_Of_Non_Positive;
inline constexpr vel::Detail Log10_Detail = vel::Detail::Log10_Of_Non_Positive;
inline constexpr vel::Detail Log2_Detail = vel::Detail::Log2_Of_Non_Positive;

// Sets the evaluation failure with the detail in the message language; always false, so a
// function can write `return Fail(in, Negative);`.
inline bool Fail(Interpreter& in, vel::Detail d) {
  Set_Evaluation_Failure(in, d);
  return false;
}

// Longest text a function builds from a count (STRING$): a program asking for more gets a
// function error instead of an allocation the machine cannot satisfy.
inline constexpr int64_t Max_Built_Text = 100'000'000;

// A "real" argument: any number text. Texts that do not convert (INF, NAN, 1.2.3) fail with
// the function error, like a malformed whole argument.
inline bool Real_Arg(Interpreter& in, const Text& arg, double& out) {
  return Parse_Number(arg, out) || Fail(in, Function_Error);
}

// A "whole" argument: the text must be written as a whole number ("3", "-2"); "2.5" and
// "1E20" fail with the function error.
inline bool Whole_Arg(Interpreter& in, const Text& arg, int64_t& out) {
  return Parse_Whole(arg, out) || Fail(in, Function_Error);
}

inline bool Number_Result(FunctionResult& out, double v) {
  out.Letter = 'N';
  out.Value = Format_Number(v);
  return true;
}
inline bool Integer_Result(FunctionResult& out, int64_t v) {
  out.Letter = 'N';
  out.Value = Int_Text(v);
  return true;
}
inline bool Logical_Result(FunctionResult& out, bool v) { return Integer_Result(out, v ? 1 : 0); }
inline bool Text_Result(FunctionResult& out, Text v) {
  out.Letter = 'T';
  out.Value = std::move(v);
  return true;
}

// The last column of a family row whose call has side effects (Builtin::Side_Effects).
inline constexpr bool With_Side_Effects = true;

// The family tables that the registry gathers.
std::span<const Builtin> Math_Builtins();     // eval/builtins_math.cpp
std::span<const Builtin> Text_Builtins();     // eval/builtins_text.cpp
std::span<const Builtin> Convert_Builtins();  // eval/builtins_convert.cpp
std::span<const Builtin> File_Builtins();     // eval/builtins_files.cpp
std::span<const Builtin> Dialog_Builtins();   // eval/builtins_dialogs.cpp
std::span<const Builtin> Test_Builtins();     // eval/builtins_tests.cpp

}  // namespace vel::builtins
