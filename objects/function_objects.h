// The object-number argument of the built-in functions that read window objects: range on
// the real value, liveness, kind, each failure left as the evaluator's detail.
#pragma once

#include <cstdint>

#include "eval/text.h"
#include "objects/kinds.h"

namespace vel {

struct Interpreter;

// The check on a number already read. On success n holds the rounded number.
bool Check_Object(Interpreter& in, double x, KindSet supported, int32_t& n);
// A real object-number argument, read and checked.
bool Real_Object(Interpreter& in, const Text& arg, KindSet supported, int32_t& n);
// A whole object-number argument, read and checked.
bool Whole_Object(Interpreter& in, const Text& arg, KindSet supported, int32_t& n);

}  // namespace vel
