// SUB calls: the call line name(arguments), the return by END_SUB / EXIT_SUB and the
// DIM_LOCAL statement that declares a SUB's local variables.
#pragma once

#include <string_view>

namespace vel {

struct Interpreter;

// Executes `line` (the line as written) as a SUB call; raises 48 when it does not have the
// form name(arguments).
void Appel_Sub(Interpreter& in, std::string_view line);
// The same call when this line has made it before in this run with the same text, its
// parameters are numbers whose argument texts have kept numeric plans, their entries are the
// ones found last time and the nesting has room: the call cannot fail then. False, with
// nothing changed, in every other case.
bool Call_Kept(Interpreter& in, std::string_view line);

// Statements (keyword rows at the bottom of exec/sub_calls.cpp; EXIT_SUB is END_SUB).
void Instruction_END_SUB(Interpreter& in);
void Instruction_DIM_LOCAL(Interpreter& in);

}  // namespace vel
