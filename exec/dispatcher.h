// Execute_Ligne: recognises the statement of the current line, fills the argument slots by
// the keyword's shape and runs it; otherwise an assignment, a label line or a SUB call.
#pragma once

#include <string_view>

#include "eval/fast/fast_path.h"
#include "eval/text.h"
#include "exec/interpreter.h"

namespace vel {

struct Interpreter;

// Executes Texte_Ligne at Ligne_Courante. Errors are reported through Erreur_Execution; the
// StatementAbort they throw is caught here.
void Execute_Ligne(Interpreter& in);

// The run loop's shortcut for the current line, left in Lignes: its kept recognition when it
// was found equal to the line earlier in this loop (and the fast path is on, without check
// mode, for a line that is not a Reexecuter text), nullptr otherwise. Execute_Ligne would
// then take the kept way; fast::Execute_Kept_Line takes it without the comparison and the
// copies.
inline fast::LineRecognition* Kept_Line_Ready(Interpreter& in) {
  const RunState& run = in.run;
  fast::FastState& f = *in.fast;
  const size_t index = static_cast<size_t>(run.Ligne_Courante);
  if (!f.Enabled || f.Check || run.Reexecuter || index >= f.Lines.size()) return nullptr;
  fast::LineRecognition& kept = f.Lines[index];
  return kept.Valid && kept.Same_As_Source == f.Loop_Epoch ? &kept : nullptr;
}
// The current line run the usual way from its kept recognition, found equal to it, once its
// compiled form has declined (or where it has none): the recognition's texts and argument
// slots are put where the statements read them. Throws as a statement does.
void Run_Kept_Usual(Interpreter& in, fast::LineRecognition& kept, bool in_lines);

}  // namespace vel
