// Where PRINT writes and INPUT reads: the PRINT_TARGET_IS and INPUT_SOURCE_IS statements and
// the output of one text on a target object other than the main window.
#pragma once

#include <span>
#include <string_view>

#include "exec/keywords.h"

namespace vel {

struct Interpreter;

// Imprime on a print target object (not FORM0): EDIT text replaced, MEMO line or COMBO/LIST
// item appended, FORM/PICTURE drawn at the print position after messages ran once, SCENE3D
// text placed over the 3D target's view one line lower each time. Returns whether the print
// position then moves as on a drawing surface (false: it stays, or moved already).
bool Print_On_Object(Interpreter& in, std::string_view text, bool stay);

// PRINT_TARGET_IS, INPUT_SOURCE_IS: rows at the bottom of objects/print_targets.cpp.
std::span<const Keyword> Keywords_Print_Targets();

}  // namespace vel
