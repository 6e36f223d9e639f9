// The event seam: where a run lets pending window messages run, and the one entry through
// which the platform's event handlers hand the run a label, injected or queued.
#pragma once

#include <cstdint>

#include "exec/interpreter.h"

namespace vel {

// Lets pending window messages run: painting, timers, the editor link and the program's
// events. Never raises: the labels of events delivered meanwhile are injected when the
// statement has finished (Inject_Pending_Labels).
void Let_Messages_Run(Interpreter& in);
// The same at the points a loop passes again and again (the test of WHILE and UNTIL, PRINT):
// skipped while nothing is pending and the last run is only a few milliseconds old.
void Let_Messages_Run_Soon(Interpreter& in);

// The entry for platform handlers: runs the label at line `label_line` of an event. When no
// run is in progress it is queued and the queue is run. During a run it is injected like a
// GOSUB: while a statement executes, once the statement has finished, so that the statement
// keeps working on its own line and the place it sends the run to becomes the return line;
// between statements (a run past its last line), at once. Never throws: the nesting limit is
// raised on the spot (caught here) or when the statement has finished.
void Deliver_Label(Interpreter& in, int32_t label_line) noexcept;

// The dispatcher's side: marks the statement under way, and when it has finished injects the
// labels delivered during it, the last one's code running first, each RETURN resuming the
// previous one and the first one resuming where the statement sent the run.
// Both run at every statement: inline, with the injection itself out of line.
void Inject_Labels_Now(Interpreter& in);
inline void Begin_Statement(Interpreter& in) { in.events.In_Statement = true; }
inline void Inject_Pending_Labels(Interpreter& in) {
  EventState& events = in.events;
  events.In_Statement = false;
  if (!events.Pending_Labels.empty() || events.Nesting_Overflow) Inject_Labels_Now(in);
}

// The queue runner: runs the queued events one after the other as nested runs of the run
// loop, unless it is already running them.
void Execute_Evenements(Interpreter& in);

}  // namespace vel
