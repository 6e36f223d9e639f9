// Structured control flow: block and single-line IF, FOR/NEXT, WHILE, REPEAT/UNTIL,
// SELECT/CASE and the early exits. Each statement looks its own line up in the tables that
// the structure checks built and moves Ligne_Courante (to the line before the next one to run).
#pragma once

namespace vel {

struct Interpreter;

// Statements (keyword rows at the bottom of exec/control_flow.cpp).
void Instruction_IF(Interpreter& in);
void Instruction_ELSE(Interpreter& in);
void Instruction_END_IF(Interpreter& in);
void Instruction_WHILE(Interpreter& in);
void Instruction_END_WHILE(Interpreter& in);
void Instruction_REPEAT(Interpreter& in);
void Instruction_UNTIL(Interpreter& in);
void Instruction_SELECT(Interpreter& in);
void Instruction_CASE(Interpreter& in);
void Instruction_END_SELECT(Interpreter& in);
void Instruction_EXIT_FOR(Interpreter& in);
void Instruction_EXIT_WHILE(Interpreter& in);
void Instruction_EXIT_REPEAT(Interpreter& in);

// FOR and NEXT (exec/loops.cpp, with their keyword rows).
void Instruction_FOR(Interpreter& in);
void Instruction_NEXT(Interpreter& in);

}  // namespace vel
