// The DATA pool: READ takes the next item into a variable, RESTORE rewinds to the first one.
// Their keyword rows, with DATA, are at the bottom of exec/data_read.cpp.
#pragma once

#include <cstdint>

namespace vel {

struct Interpreter;

void Instruction_READ(Interpreter& in);
// READ into the scalar `entry` of `kind`, found by the READ line's name, when the next item
// (on the pointer's DATA line, or the next DATA line when that one is used up) has a kept
// plan, numeric for a number variable: what READ does then, without its statement's
// arguments. False, with nothing changed, in every other case.
bool Read_Kept(Interpreter& in, int32_t entry, int32_t kind);
void Instruction_RESTORE(Interpreter& in);
// RESTORE where there are DATA lines; false, with nothing changed, where there are none.
bool Restore_Kept(Interpreter& in);

}  // namespace vel
