// Imprime: one text on the print target, with the print position moving on the same line
// (stay) or to the next line.
#pragma once

#include <string_view>

namespace vel {

struct Interpreter;

void Imprime(Interpreter& in, std::string_view text, bool stay);
// Sets the print position to 0,0 and frees what PRINT created on 3D scenes.
void ClearPrint(Interpreter& in);
// Run start: ClearPrint, the text output state back to its start values, FORM0's drawing
// cleared.
void Reset_Text_Output(Interpreter& in);

}  // namespace vel
