// Structured control flow: block and single-line IF, FOR/NEXT, WHILE, REPEAT/UNTIL,
// SELECT/CASE and the early exits. Each statement looks its own line up in the tables that
// the structure checks built and moves Ligne_Courante (to the line before the next one to run).
#pragma once

namespace vel {

struct Interpreter;

void Stmt_If(Interpreter& in);
void Stmt_Else(Interpreter& in);
void Stmt_While(Interpreter& in);
void Stmt_End_While(Interpreter& in);
void Stmt_Until(Interpreter& in);
void Stmt_Select(Interpreter& in);
void Stmt_Case(Interpreter& in);
void Stmt_Exit_For(Interpreter& in);
void Stmt_Exit_While(Interpreter& in);
void Stmt_Exit_Repeat(Interpreter& in);

// FOR and NEXT (exec/loops.cpp).
void Stmt_For(Interpreter& in);
void Stmt_Next(Interpreter& in);

// END_IF, END_SELECT and REPEAT only mark places for the tables.
void Stmt_Block_Mark(Interpreter& in);

}  // namespace vel
