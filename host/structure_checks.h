// The six checks run before the first line: block counts, pairing, and the tables that let
// the control-flow statements jump without searching.
#pragma once

namespace vel {

struct Interpreter;

void Controle_IF(Interpreter& in);
void Controle_FOR(Interpreter& in);
void Controle_WHILE(Interpreter& in);
void Controle_REPEAT(Interpreter& in);
void Controle_SELECT(Interpreter& in);
void Controle_SUB(Interpreter& in);

}  // namespace vel
