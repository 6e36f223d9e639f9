// FORM0, the interpreter's main window, as the window-object subsystem resets it at every
// run start.
#pragma once

namespace vel {

struct Interpreter;

// Run-start state of the main window (position, size, border, caption, hints, colour and its
// drawing surface's font and pen).
void Reset_Main_Form(Interpreter& in);

}  // namespace vel
