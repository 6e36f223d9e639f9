// Imprime, the output of one text on the print target, and ClearPrint, the reset of what
// PRINT owns.
#include "objects/print.h"

#include "eval/number_format.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "objects/print_targets.h"

namespace vel {

// On FORM0 the text is drawn at the rounded print position after pending messages ran once;
// then the position stays on the line (moved right by the text's width in the main window's
// font) or goes to the start of the next line, 14 pixels down.
void Imprime(Interpreter& in, std::string_view text, bool stay) {
  PrintState& p = in.print;
  const std::string s(text);
  if (in.targets.Print != 0) {
    // Text boxes and lists take the text and keep the position; forms and pictures draw it.
    if (!Print_On_Object(in, text, stay)) return;
  } else {
    Let_Messages_Run_Soon(in);
    in.components.Main_Form().Draw_Text(Round_To_Int32(p.X), Round_To_Int32(p.Y), s, !stay);
  }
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
