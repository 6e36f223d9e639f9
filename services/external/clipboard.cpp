// The clipboard statements that need no window object: CLIPBOARD_STRING_COPY. The text is
// read back through the system entry CLIPBOARD_STRING_PASTE$.
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "services/external/external_state.h"

namespace vel {

namespace {

void Instruction_CLIPBOARD_STRING_COPY(Interpreter& in) {
  in.desktop.Set_Clipboard_Text(Text_Argument(in, in.run.Parametre[1]));
}

constexpr Keyword Rows[] = {
    {"CLIPBOARD_STRING_COPY", ArgShape::A1, Instruction_CLIPBOARD_STRING_COPY, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Clipboard() { return Rows; }

}  // namespace vel
