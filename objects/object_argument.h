// The object-number argument: how every statement on window objects turns an argument text
// into the number of a live object, with the errors of each step.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/object_directory.h"

namespace vel {

// Evaluates the text as a number (error 46 with the evaluator's detail), checks the real
// value against 0..capacity (error 47) and rounds it half to even.
int32_t Object_Number_Argument(Interpreter& in, std::string_view text, const ObjectDirectory& objects);

// Error 51 unless entry n is live; n must come from Object_Number_Argument.
void Require_Live(Interpreter& in, const ObjectDirectory& objects, int32_t n);

}  // namespace vel
