// Imprime, the output of one text on the print target, and ClearPrint, the reset of what
// PRINT owns.
#include "objects/print.h"

#include "eval/number_format.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"

namespace vel {

// On FORM0 the text is drawn at the rounded print position after pending messages ran once;
// then the position stays on the line (moved right by the text's width in the main window's
// font) or goes to the start of the next line, 14 pixels down.
void Imprime(Interpreter& in, std::string_view text, bool stay) {
  PrintState& p = in.print;
  if (in.targets.Print != 0) {
    // Print targets other than FORM0 (FORM, PICTURE, EDIT, MEMO, COMBO, LIST, SCENE3D) are
    // served by their object kinds; until those exist nothing is output to them.
    return;
  }
  const std::string s(text);
  Let_Messages_Run(in);
  in.components.Main_Form().Draw_Text(Round_To_Int32(p.X), Round_To_Int32(p.Y), s, !stay);
  if (stay) {
    p.X += in.components.Main_Form().Text_Width(s);
  } else {
    p.X = 0;
    p.Y += PrintState::Line_Step;
  }
}

// The texts PRINT placed on 3D scenes belong to the scene objects, which release them with
// the 3D table; here only the position is reset.
void ClearPrint(Interpreter& in) {
  in.print.X = 0;
  in.print.Y = 0;
}

void Reset_Text_Output(Interpreter& in) {
  ClearPrint(in);
  in.print = PrintState{};
  in.components.Main_Form().Clear_Surface();
}

}  // namespace vel
