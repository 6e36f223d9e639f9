// The statements of text output: PRINT, the print position, MESSAGE, DISPLAY and CLS, and
// the rule that tells PRINT's text items from its numeric ones.
#pragma once

#include <span>
#include <string_view>

#include "exec/keywords.h"

namespace vel {

struct Interpreter;

// The keyword rows of text output, at the bottom of objects/text_output.cpp.
std::span<const Keyword> Keywords_Text_Output();

void Instruction_PRINT_Alone(Interpreter& in);
void Instruction_PRINT(Interpreter& in);
void Instruction_PRINT_LOCATE(Interpreter& in);
void Instruction_PRINT_X_LOCATE(Interpreter& in);
void Instruction_PRINT_Y_LOCATE(Interpreter& in);
void Instruction_MESSAGE(Interpreter& in);
void Instruction_DISPLAY(Interpreter& in);
void Instruction_CLS(Interpreter& in);

// Whether a PRINT item is printed as a text (evaluated as text) rather than as a number.
bool Is_Text_Item(std::string_view item);

}  // namespace vel
