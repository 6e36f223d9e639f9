// Tests of the table of evaluation failure details: every detail has its two texts, each
// written once.
#include <gtest/gtest.h>

#include <set>

#include "eval/evaluator.h"
#include "exec/interpreter.h"

namespace vel {
namespace {

TEST(FailureDetails, EveryDetailHasBothTextsAndNoTwoShareOne) {
  ASSERT_GT(Detail_Count, 0);
  std::set<Text> english, french;
  for (int32_t k = 0; k < Detail_Count; ++k) {
    const Detail d = static_cast<Detail>(k);
    const Text e = Detail_Text(d, Language::English), f = Detail_Text(d, Language::French);
    EXPECT_NE(e, "") << k;
    EXPECT_NE(f, "") << k;
    EXPECT_TRUE(english.insert(e).second) << e;
    EXPECT_TRUE(french.insert(f).second) << f;
  }
}

}  // namespace
}  // namespace vel
