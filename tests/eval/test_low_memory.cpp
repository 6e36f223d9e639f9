// Low address space: reservations below 2 GiB, regions that commit and give back pages, and
// stores that keep working when the low range is used up.
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "eval/low_memory.h"
#include "exec/interpreter.h"
#include "tests/support/recording_desktop.h"

namespace vel {
namespace {

TEST(LowMemory, RegionsCommitWithinTheirWindowAndComeBackZeroed) {
  LowReservation r(size_t{16} << 20);
  ASSERT_NE(r.Base(), nullptr);
  if (r.Low()) {
    EXPECT_LE(reinterpret_cast<uintptr_t>(r.Base()) + r.Size(), Low_Memory_Limit);
  }
  LowRegion region(r.Base(), size_t{1} << 20);
  EXPECT_TRUE(region.Commit(100));
  EXPECT_GE(region.Committed(), 100u);
  std::memset(region.Base(), 0x5A, 100);
  EXPECT_TRUE(region.Commit(region.Reserved()));
  EXPECT_EQ(region.Base()[99], 0x5A);  // growing never moves or clears what is there
  EXPECT_FALSE(region.Commit(region.Reserved() + 1));
  region.Decommit();
  EXPECT_EQ(region.Committed(), 0u);
  ASSERT_TRUE(region.Commit(100));
  EXPECT_EQ(region.Base()[99], 0);
}

// More interpreters than the low range can hold at full size: each store still works, and
// its addresses either fit 31 bits or are reported as 0.
TEST(LowMemory, StoresWorkWhenTheLowRangeIsUsedUp) {
  std::vector<std::unique_ptr<test::RecordingDesktop>> desks;
  std::vector<std::unique_ptr<Interpreter>> ins;
  for (int k = 0; k < 12; ++k) {
    desks.push_back(std::make_unique<test::RecordingDesktop>());
    ins.push_back(std::make_unique<Interpreter>(*desks.back()));
    VariableStore& vars = ins.back()->vars;
    vars.Reset_Variables();
    ASSERT_TRUE(vars.Create_Array("T", Kind_Real_1, 1000)) << k;
    int32_t e = 0;
    ASSERT_TRUE(vars.Find_Variable("T", e));
    StoreValue v;
    v.Real = k;
    vars.Write_Element(e, 1000, v);
    EXPECT_EQ(vars.Read_Element("T", 1000).Real, k);
    uint32_t a = vars.Address_Of(e);
    if (vars.Low_Addresses()) {
      EXPECT_GT(a, 0u);
      EXPECT_LT(a, 0x80000000u);
    } else {
      EXPECT_EQ(a, 0u);
    }
  }
}

}  // namespace
}  // namespace vel
