// FORM0 at run start: the main window's appearance goes back to the interpreter's own, whatever
// the previous run made of it.
#include "objects/main_form.h"

#include "exec/interpreter.h"

namespace vel {

void Reset_Main_Form(Interpreter& in) { in.components.Main_Form().Reset_Main_Form(Caption_Veltriane); }

}  // namespace vel
