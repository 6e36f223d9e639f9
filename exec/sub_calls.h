// SUB calls: the call line name(arguments), the return by END_SUB / EXIT_SUB and the
// DIM_LOCAL statement that declares a SUB's local variables.
#pragma once

namespace vel {

struct Interpreter;

// Executes the line as written (in.run.Ligne_Ecrite) as a SUB call; raises 48 when it does
// not have the form name(arguments).
void Appel_Sub(Interpreter& in);

// Statements (keyword rows in exec/keywords_run.cpp).
void Instruction_END_SUB(Interpreter& in);
void Instruction_DIM_LOCAL(Interpreter& in);

}  // namespace vel
