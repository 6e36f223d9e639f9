// Execute_Ligne: recognises the statement of the current line, fills the argument slots by
// the keyword's shape and runs it; otherwise an assignment, a label line or a SUB call.
#pragma once

#include <string_view>

#include "eval/text.h"

namespace vel {

struct Interpreter;

// Executes Texte_Ligne at Ligne_Courante. Errors are reported through Erreur_Execution; the
// StatementAbort they throw is caught here.
void Execute_Ligne(Interpreter& in);

// The run loop's shortcut for a line of Lignes found equal to its kept recognition earlier in
// this loop: runs it as Execute_Ligne would, straight from the recognition. False, with
// nothing done, for every other line.
bool Execute_Kept_Line(Interpreter& in);

}  // namespace vel
