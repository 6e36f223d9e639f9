// Keyword rows of the structured control flow: IF, FOR, WHILE, REPEAT, SELECT and their
// partners and exits.
#include "exec/control_flow.h"
#include "exec/keywords.h"

namespace vel {

namespace {

constexpr Keyword Rows[] = {
    {"ELSE", Shape::None, Stmt_Else, {}},
    {"END_IF", Shape::None, Stmt_Block_Mark, {}},
    {"END_SELECT", Shape::None, Stmt_Block_Mark, {}},
    {"END_WHILE", Shape::None, Stmt_End_While, {}},
    {"EXIT_FOR", Shape::None, Stmt_Exit_For, {}},
    {"EXIT_REPEAT", Shape::None, Stmt_Exit_Repeat, {}},
    {"EXIT_WHILE", Shape::None, Stmt_Exit_While, {}},
    {"REPEAT", Shape::None, Stmt_Block_Mark, {}},
    {"IF", Shape::Condition, Stmt_If, {}},
    {"UNTIL", Shape::Condition, Stmt_Until, {}},
    {"WHILE", Shape::Condition, Stmt_While, {}},
    {"CASE", Shape::A1, Stmt_Case, {}},
    {"SELECT", Shape::A1, Stmt_Select, {}},
    {"NEXT", Shape::A1U, Stmt_Next, {}},
    {"FOR", Shape::For_Form, Stmt_For, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Control_Flow() { return Rows; }

}  // namespace vel
