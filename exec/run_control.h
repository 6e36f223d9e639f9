// Statements that stop, pause or end a run: END, STOP, TERMINATE, PAUSE, WAIT, QOX and the
// three value probes TESTIII, TESTRRR, TESTSSS.
#pragma once

namespace vel {

struct Interpreter;

void Instruction_END(Interpreter& in);
void Instruction_STOP(Interpreter& in);
void Instruction_TERMINATE(Interpreter& in);
void Instruction_PAUSE(Interpreter& in);
void Instruction_WAIT(Interpreter& in);
void Instruction_QOX(Interpreter& in);
void Instruction_TESTIII(Interpreter& in);
void Instruction_TESTRRR(Interpreter& in);
void Instruction_TESTSSS(Interpreter& in);

}  // namespace vel
