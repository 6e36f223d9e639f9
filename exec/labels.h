// Labels and the jumps that name them: the label table helpers, the return stack shared by
// GOSUB and injected events, and the LABEL, GOTO, GOSUB and RETURN statements.
#pragma once

#include <cstdint>
#include <string_view>

#include "eval/text.h"

namespace vel {

struct Interpreter;
struct RunState;

// Declared label `name` (upper case)? When it is, `line` receives its line index.
bool Is_Label(const RunState& run, std::string_view name, int32_t& line);
// Appends a declared label to Tableau_Labels.
void Insere_Label(RunState& run, std::string_view name, int32_t line);
// Every character except the last is a letter, a digit or "_".
bool Syntaxe_Label(std::string_view name);
// Declared or not (the dispatcher's test for a label line NAME:).
bool Controle_Label(const RunState& run, std::string_view name);
// Index of the one prepared line that, upper-cased, equals name + ":"; -1 when there is none,
// -2 when there are several.
int32_t Cherche_Label_Dans_Source(RunState& run, std::string_view name);

// Pushes a return line on Pile_Retour, growing it as needed. Refuses (returns false, nothing
// pushed) when the depth would reach 1000; the caller raises structure error 27. Safe to call
// from an event handler: it never raises.
bool Empile_Retour(RunState& run, int32_t line);

// Statements (keyword rows at the bottom of exec/labels.cpp).
void Instruction_LABEL(Interpreter& in);
void Instruction_GOTO(Interpreter& in);
void Instruction_GOSUB(Interpreter& in);
void Instruction_RETURN(Interpreter& in);

}  // namespace vel
