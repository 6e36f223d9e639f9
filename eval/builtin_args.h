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

// The failure details of the built-in functions, English and French (Windows-1252).
struct Detail {
  const char* English;
  const char* French;
};
inline constexpr Detail Domain_Detail{"Number not between -1 and 1", "Nombre non compris entre -1 et 1"};
inline constexpr Detail Function_Error{"Error in function", "Erreur dans une fonction"};
inline constexpr Detail Non_Positive{"Function call with negative or zero value",
                                     "Appel interdit d'une fonction avec valeur n\xE9gative ou nulle"};
inline constexpr Detail Negative{"Function call with negative value",
                                 "Appel interdit d'une fonction avec valeur n\xE9gative"};
inline constexpr Detail Above_255{"Function call with value greater than 255",
                                  "Appel interdit d'une fonction avec valeur sup\xE9rieure \xE0 255"};
inline constexpr Detail Bad_Character{"Function call with invalid character",
                                      "Appel d'une fonction avec caract\xE8re invalide"};
inline constexpr Detail Log_Detail{"LOG(number<=0) is not possible", "LOG(nombre<=0) n'est pas possible"};
inline constexpr Detail Log10_Detail{"LOG10(number<=0) is not possible",
                                     "LOG10(nombre<=0) n'est pas possible"};
inline constexpr Detail Log2_Detail{"LOG2(number<=0) is not possible", "LOG2(nombre<=0) n'est pas possible"};

// Sets the evaluation failure with the detail in the message language; always false, so a
// function can write `return Fail(in, Negative);`.
inline bool Fail(Interpreter& in, const Detail& d) {
  Set_Evaluation_Failure(in, d.English, d.French);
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

// Rule numbers of the patterns the families use.
namespace rule {
inline constexpr int F_N = 5, F_NN = 6, F_NNN = 7, F_T = 8, F_TT = 9, F_TTT = 11, F_TTN = 12;
inline constexpr int W_T = 19, W_N = 20, W_TN = 22, W_TTN = 23, W_TTT = 24, W_NT = 25, W_NN = 26,
                     W_NNN = 27, W_TNN = 28;
}  // namespace rule

// The family tables that the registry gathers.
std::span<const Builtin> Math_Builtins();     // eval/builtins_math.cpp
std::span<const Builtin> Text_Builtins();     // eval/builtins_text.cpp
std::span<const Builtin> Convert_Builtins();  // eval/builtins_convert.cpp
std::span<const Builtin> File_Builtins();     // eval/builtins_files.cpp
std::span<const Builtin> Dialog_Builtins();   // eval/builtins_dialogs.cpp
std::span<const Builtin> Test_Builtins();     // eval/builtins_tests.cpp

}  // namespace vel::builtins
