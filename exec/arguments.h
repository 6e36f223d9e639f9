// Evaluating a statement's argument and raising the statement's error when it fails: the
// pattern every statement shares (the evaluator never raises; the statement does).
#pragma once

#include <cstdint>
#include <string_view>

#include "eval/text.h"

namespace vel {

struct Interpreter;

// A numeric argument; a failure raises `error` (29 "Not correct arithmetic expression : "
// unless the statement has its own), with the evaluator's detail.
double Number_Argument(Interpreter& in, std::string_view text, int32_t error = 29);
// A text argument; a failure raises `error` (52 "Not correct string expression : " by default).
Text Text_Argument(Interpreter& in, std::string_view text, int32_t error = 52);
// A condition; a failure raises `error` (33 "Not correct logical expression : " by default).
bool Logical_Argument(Interpreter& in, std::string_view text, int32_t error = 33);

}  // namespace vel
