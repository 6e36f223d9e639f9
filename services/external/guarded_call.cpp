// Guarded calls into foreign code: fault signals are caught for the duration of the call and
// the call is abandoned by a jump back to its caller, so the interpreter can report it.
#include "services/external/guarded_call.h"

#include <setjmp.h>
#include <signal.h>

#include <array>

namespace vel {

namespace {

using F0 = int32_t (*)();
using F1 = int32_t (*)(int32_t);
using F2 = int32_t (*)(int32_t, int32_t);
using F3 = int32_t (*)(int32_t, int32_t, int32_t);
using F4 = int32_t (*)(int32_t, int32_t, int32_t, int32_t);
using F5 = int32_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t);
using F6 = int32_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);

constexpr std::array<int, 4> Fault_Signals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};

// The one jump target of the call in progress. A signal handler can reach nothing else; the
// interpreter runs on one thread and calls are not nested, so one slot is enough.
sigjmp_buf* Landing = nullptr;

void On_Fault(int) {
  if (Landing) siglongjmp(*Landing, 1);
}

int32_t Call(void* fn, std::span<const int32_t> a) {
  switch (a.size()) {
    case 0: return reinterpret_cast<F0>(fn)();
    case 1: return reinterpret_cast<F1>(fn)(a[0]);
    case 2: return reinterpret_cast<F2>(fn)(a[0], a[1]);
    case 3: return reinterpret_cast<F3>(fn)(a[0], a[1], a[2]);
    case 4: return reinterpret_cast<F4>(fn)(a[0], a[1], a[2], a[3]);
    case 5: return reinterpret_cast<F5>(fn)(a[0], a[1], a[2], a[3], a[4]);
    default: return reinterpret_cast<F6>(fn)(a[0], a[1], a[2], a[3], a[4], a[5]);
  }
}

}  // namespace

bool Guarded_Call(void* fn, std::span<const int32_t> args, int32_t& result) {
  struct sigaction guard = {};
  guard.sa_handler = On_Fault;
  guard.sa_flags = SA_NODEFER | SA_ONSTACK;
  sigemptyset(&guard.sa_mask);
  std::array<struct sigaction, Fault_Signals.size()> previous{};
  for (size_t k = 0; k < Fault_Signals.size(); ++k) sigaction(Fault_Signals[k], &guard, &previous[k]);

  sigjmp_buf landing;
  sigjmp_buf* const outer = Landing;
  bool ok = true;
  if (sigsetjmp(landing, 1) == 0) {
    Landing = &landing;
    result = Call(fn, args);
  } else {
    ok = false;
    result = 0;
  }
  Landing = outer;
  for (size_t k = 0; k < Fault_Signals.size(); ++k) sigaction(Fault_Signals[k], &previous[k], nullptr);
  return ok;
}

}  // namespace vel
