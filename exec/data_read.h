// The DATA pool: READ takes the next item into a variable, RESTORE rewinds to the first one.
#pragma once

namespace vel {

struct Interpreter;

void Instruction_READ(Interpreter& in);
void Instruction_RESTORE(Interpreter& in);

}  // namespace vel
