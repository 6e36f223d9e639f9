// Differential fuzz target: arbitrary bytes as a program, run once with the fast path and once
// with the reference engine alone; any difference in what the runs show aborts. The fast run
// is also in check mode, so a fast answer the reference engine disagrees with aborts at once.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "eval/text.h"
#include "fuzz/fuzz_refusals.h"
#include "tests/support/differential.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::freopen("/dev/null", "r", stdin)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (vel::fuzz::Refused(bytes)) return 0;
  const std::string program = vel::Decode_Source(bytes);
  vel::test::RunSetup fast, checked, reference;
  fast.Line_Budget = checked.Line_Budget = reference.Line_Budget = 20000;
  checked.Check = true;
  reference.Fast = false;
  const vel::test::RunOutcome a = vel::test::Run_One_Way(program, fast);
  const vel::test::RunOutcome b = vel::test::Run_One_Way(program, reference);
  if (a.Observed != b.Observed) {
    std::fprintf(stderr, "fast path and reference engine differ:\n%s\n",
                 vel::test::First_Difference(a.Observed, b.Observed).c_str());
    std::abort();
  }
  const vel::test::RunOutcome c = vel::test::Run_One_Way(program, checked);
  if (c.Mismatches != 0) {
    std::fprintf(stderr, "check mode: %s\n", c.First_Mismatch.c_str());
    std::abort();
  }
  return 0;
}
