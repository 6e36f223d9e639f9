// Stop requests from outside the run: a termination signal asks the run to end at its next
// line, the way closing the main window does.
#pragma once

#include <atomic>

namespace vel {

struct Interpreter;

namespace detail {
// Signals are process-wide, so the flag is too: the one piece of state outside the
// interpreter object (exec/stop_request.cpp).
extern std::atomic<int> Pending_Signal;
}  // namespace detail

// Records a request to stop caused by `signal`. Async-signal-safe: only an atomic store.
void Request_Stop(int signal) noexcept;
// The signal of the pending request, 0 when none. One relaxed atomic load: the run loop asks
// once per executed line.
inline int Stop_Signal() noexcept { return detail::Pending_Signal.load(std::memory_order_relaxed); }
// Forgets a pending request (tests that run several interpreters in one process).
void Clear_Stop_Request() noexcept;

// Ends the run and the interpreter for a pending request, as closing the main window does:
// the run stops, the editor is told, and the process will exit with 128 + the signal number.
void Honour_Stop_Request(Interpreter& in);

}  // namespace vel
