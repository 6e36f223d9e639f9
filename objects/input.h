// INPUT and its three switches: a value asked of the user on the input source and stored in
// a variable of the program.
#pragma once

#include <span>

#include "exec/keywords.h"

namespace vel {

struct Interpreter;

void Instruction_INPUT(Interpreter& in);

// The keyword rows of text input, at the bottom of objects/input.cpp.
std::span<const Keyword> Keywords_Input();

}  // namespace vel
