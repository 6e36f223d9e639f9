// Evaluating a statement's argument and raising the statement's error when it fails: the
// pattern every statement shares (the evaluator never raises; the statement does).
#pragma once

#include <string_view>

#include "eval/text.h"
#include "host/errors.h"

namespace vel {

struct Interpreter;

// A numeric argument; a failure raises `error` (unless the statement has its own, the
// arithmetic expression error), with the evaluator's detail.
double Number_Argument(Interpreter& in, std::string_view text, Err error = Err::Bad_Arithmetic_Expression);
// A text argument; a failure raises `error` (the string expression error by default).
Text Text_Argument(Interpreter& in, std::string_view text, Err error = Err::Bad_String_Expression);
// A condition; a failure raises `error` (the logical expression error by default).
bool Logical_Argument(Interpreter& in, std::string_view text, Err error = Err::Bad_Logical_Expression);

}  // namespace vel
