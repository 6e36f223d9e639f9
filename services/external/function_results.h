// Argument reading and results of the external services' built-in functions: failures set
// the evaluation failure with a detail and the call's tokens stay.
#pragma once

#include <cstdint>

#include "eval/evaluator.h"
#include "eval/function_table.h"
#include "eval/number_format.h"
#include "eval/text.h"

namespace vel::external {

// Sets the failure; always false, so a function can `return Fail(in, d);`.
inline bool Fail(Interpreter& in, Detail d) {
  Set_Evaluation_Failure(in, d);
  return false;
}

// A "whole" argument: written as a whole number, else the function error.
inline bool Whole_Arg(Interpreter& in, const Text& arg, int64_t& out) {
  return Parse_Whole(arg, out) || Fail(in, Detail::Function_Error);
}

// A "real" argument: any number text, else the function error.
inline bool Real_Arg(Interpreter& in, const Text& arg, double& out) {
  return Parse_Number(arg, out) || Fail(in, Detail::Function_Error);
}

inline bool Integer_Result(FunctionResult& out, int64_t v) {
  out.Letter = 'N';
  out.Value = Int_Text(v);
  return true;
}

inline bool Text_Result(FunctionResult& out, Text v) {
  out.Letter = 'T';
  out.Value = std::move(v);
  return true;
}

// The low 32 bits of a whole number, as signed (a DLL argument, a port number).
inline int32_t Low_32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

inline constexpr bool With_Side_Effects = true;

}  // namespace vel::external
