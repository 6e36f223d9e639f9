// The statements of text output: PRINT, the print position, MESSAGE, DISPLAY and CLS, and
// the rule that tells PRINT's text items from its numeric ones.
#pragma once

#include <string_view>

namespace vel {

struct Interpreter;

void Stmt_Print_Line(Interpreter& in);
void Stmt_Print(Interpreter& in);
void Stmt_Print_Locate(Interpreter& in);
void Stmt_Print_X_Locate(Interpreter& in);
void Stmt_Print_Y_Locate(Interpreter& in);
void Stmt_Message(Interpreter& in);
void Stmt_Display(Interpreter& in);
void Stmt_Cls(Interpreter& in);

// Whether a PRINT item is printed as a text (evaluated as text) rather than as a number.
bool Is_Text_Item(std::string_view item);

}  // namespace vel
