// Keyword rows of text output: PRINT in both forms, the print position statements, MESSAGE,
// DISPLAY and CLS.
#include "exec/keywords.h"
#include "objects/text_output.h"

namespace vel {

namespace {

constexpr Keyword Rows[] = {
    {"PRINT", Shape::None, Stmt_Print_Line, {}},
    {"PRINT", Shape::A1, Stmt_Print, {}},
    {"PRINT_LOCATE", Shape::P2, Stmt_Print_Locate, {}},
    {"PRINT_X_LOCATE", Shape::A1, Stmt_Print_X_Locate, {}},
    {"PRINT_Y_LOCATE", Shape::A1, Stmt_Print_Y_Locate, {}},
    {"MESSAGE", Shape::A1, Stmt_Message, {}},
    {"DISPLAY", Shape::None, Stmt_Display, {}},
    {"CLS", Shape::None, Stmt_Cls, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Text_Output() { return Rows; }

}  // namespace vel
