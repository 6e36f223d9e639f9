// Execute_Ligne: recognises the statement of the current line, fills the argument slots by
// the keyword's shape and runs it; otherwise an assignment, a label line or a SUB call.
#pragma once

#include <new>
#include <string_view>

#include "eval/fast/fast_path.h"
#include "eval/text.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "host/errors.h"

namespace vel {

struct Interpreter;

// Executes Texte_Ligne at Ligne_Courante. Errors are reported through Erreur_Execution; the
// StatementAbort they throw is caught here.
void Execute_Ligne(Interpreter& in);

// What the dispatcher does around a statement: marks it under way for the event seam, runs
// `statement`, catches the StatementAbort of an error already reported (and reports running
// out of memory), makes the running line's plan memos its own again (a statement may run
// lines of its own: a queued event's nested run), and injects the labels of the events
// delivered meanwhile.
template <typename Statement>
inline void Run_Statement(Interpreter& in, Statement&& statement) {
  Begin_Statement(in);
  fast::FastState& f = *in.fast;
  const int32_t outer_line = f.Current_Line;
  const uint8_t outer_part = f.Current_Part;
  try {
    statement();
  } catch (const StatementAbort&) {
    // Already reported: the trap has moved Ligne_Courante, or Arret is set.
  } catch (const std::bad_alloc&) {
    Erreur_Plateforme(in, "Out of memory");
  }
  f.Current_Line = outer_line;
  f.Current_Part = outer_part;
  Inject_Pending_Labels(in);
}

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
