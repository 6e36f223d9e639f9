// The event seam: where a run lets pending window messages run, and the one entry through
// which the platform's event handlers hand the run a label, injected or queued.
#pragma once

#include <cstdint>

namespace vel {

struct Interpreter;

// Lets pending window messages run: painting, timers, the editor link and the program's
// events, which may inject labels. Never raises: an error that an injection must raise is
// kept and raised by the dispatcher when the statement has finished.
void Let_Messages_Run(Interpreter& in);

// The entry for platform handlers: runs the label at line `label_line` of an event. During a
// run it is injected like a GOSUB (the current line is pushed, the run continues after the
// label); when no run is in progress it is queued and the queue is run. Never throws: the
// nesting limit is deferred during a run, and raised on the spot (caught here) otherwise.
void Deliver_Label(Interpreter& in, int32_t label_line) noexcept;

// Raises the error an injection deferred, if any, and stops the run. Called by the
// dispatcher after each statement.
void Raise_Deferred_Error(Interpreter& in);

// The queue runner: runs the queued events one after the other as nested runs of the run
// loop, unless it is already running them.
void Execute_Evenements(Interpreter& in);

}  // namespace vel
