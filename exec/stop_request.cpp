// Stop requests from outside the run: the flag a signal handler sets and the run loop reads,
// and the end of the interpreter it leads to.
#include "exec/stop_request.h"

#include <atomic>

#include "exec/interpreter.h"
#include "exec/subsystem.h"

namespace vel {

namespace detail {

std::atomic<int> Pending_Signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the flag is set from a signal handler");

}  // namespace detail

void Request_Stop(int signal) noexcept { detail::Pending_Signal.store(signal, std::memory_order_relaxed); }

void Clear_Stop_Request() noexcept { detail::Pending_Signal.store(0, std::memory_order_relaxed); }

void Honour_Stop_Request(Interpreter& in) {
  const int signal = Stop_Signal();
  in.run.Arret = true;
  if (in.desktop.Terminate_Requested()) return;
  if (!in.host.Mode_Autonome) in.desktop.Send_To_Editor("-2/Close");
  in.desktop.Request_Terminate(128 + signal);
  // Outside a run too (the signal woke the message loop): what the program wrote is kept.
  Each_Subsystem(in, &Subsystem::Run_Ended);
}

}  // namespace vel
