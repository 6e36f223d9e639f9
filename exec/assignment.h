// The assignment statement (a line with no keyword and an "=") and the value conversion that
// every statement storing into a variable shares.
#pragma once

#include <cstdint>
#include <string_view>

#include "eval/variable_store.h"

namespace vel {

struct Interpreter;

// Evaluates `text` for a variable of kind 1..9: integer kinds as a number rounded half to
// even, text kinds as a text expression (failing with Bad_String_Expression), real kinds as a
// number (failing with Bad_Arithmetic_Expression).
StoreValue Evaluate_For_Kind(Interpreter& in, std::string_view text, int32_t kind);
// The value a number evaluated for a variable of number kind `kind` stores, as
// Evaluate_For_Kind makes it.
StoreValue Number_For_Kind(double x, int32_t kind);

// Assigns `value` (the line as written after its first "=") to `target` (the upper-cased line
// before it, trimmed). Returns false, with nothing assigned, when the target's variable has
// another form than the one written (an array without index, a simple variable with an
// index): the line is then no assignment.
bool Affectation(Interpreter& in, std::string_view target, std::string_view value);

}  // namespace vel
