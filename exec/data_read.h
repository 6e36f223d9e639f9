// The DATA pool: READ takes the next item into a variable, RESTORE rewinds to the first one.
// Their keyword rows, with DATA, are at the bottom of exec/data_read.cpp.
#pragma once

namespace vel {

struct Interpreter;

void Instruction_READ(Interpreter& in);
void Instruction_RESTORE(Interpreter& in);

}  // namespace vel
