// Fuzz target: arbitrary bytes as a program, run from preparation through the structure
// checks to the end of the run, unattended, on a fresh interpreter and a recording desktop.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "eval/text.h"
#include "fuzz/fuzz_refusals.h"
#include "exec/interpreter.h"
#include "host/pipeline.h"
#include "host/source_text.h"
#include "tests/support/recording_desktop.h"

namespace {

// Lines the run may execute before it is stopped, so that endless loops end.
constexpr uint64_t Fuzz_Line_Budget = 20000;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Whatever a run reads from standard input (INPUT unattended) ends at once.
  if (!std::freopen("/dev/null", "r", stdin)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (vel::fuzz::Refused(bytes)) return 0;
  vel::test::RecordingDesktop desk;
  vel::Interpreter in(desk);
  in.host.Mode_Autonome = true;
  in.host.Source = vel::Split_Lines(vel::Decode_Source(bytes));
  in.Line_Budget = Fuzz_Line_Budget;
  vel::Lance_Programme(in);
  return 0;
}
