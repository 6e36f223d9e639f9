// Statements that set the error trap, choose the message language and switch the execution
// trace. The state they change belongs to the error reporting (host/errors.h).
#pragma once

namespace vel {

struct Interpreter;

void Instruction_ON_ERROR_GOTO(Interpreter& in);
void Instruction_OFF_ERROR_GOTO(Interpreter& in);
void Instruction_ERROR_ENGLISH(Interpreter& in);
void Instruction_ERROR_FRENCH(Interpreter& in);
void Instruction_TRACE_ON(Interpreter& in);
void Instruction_TRACE_OFF(Interpreter& in);

}  // namespace vel
