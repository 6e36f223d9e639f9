// Number texts: the 15-digit format, the readers and integer rounding.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "eval/number_format.h"

namespace vel {
namespace {

TEST(NumberFormat, WritesFifteenSignificantDigits) {
  // Rounding to 15 digits comes before the choice of form: 999999999999999.4 stays plain, while
  // 999999999999999.9 carries into a sixteenth digit and becomes 1E15. At the small end 0.0001 is
  // still plain and 0.00009 takes an exponent. Negative zero loses its sign.
  struct Case { double x; const char* text; } cases[] = {
      {0, "0"}, {-0.0, "0"}, {7, "7"}, {-7, "-7"}, {0.25, "0.25"}, {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"}, {0.1 + 0.2, "0.3"}, {123456789012345, "123456789012345"},
      {1e15, "1E15"}, {999999999999999.4, "999999999999999"}, {999999999999999.9, "1E15"},
      {1e20, "1E20"}, {1.5e-7, "1.5E-7"}, {0.0001, "0.0001"}, {0.00009, "9E-5"},
      {-2.5e-10, "-2.5E-10"}, {std::numeric_limits<double>::infinity(), "INF"}, {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"}, {1234.5, "1234.5"}, {100, "100"},
      {1.7976931348623157e308, "1.79769313486232E308"}, {5e-324, "4.94065645841247E-324"}};
  for (const Case& c : cases) EXPECT_EQ(Format_Number(c.x), c.text) << c.text;
}

TEST(NumberFormat, ReadsNumbersAndRefusesOthers) {
  // Underflow and overflow differ: 1E-400 is accepted as 0, but 1E400 is refused, as are the texts
  // INF and NAN that Format_Number writes.
  struct Case { const char* text; bool ok; double value; } cases[] = {
      {"3.14", true, 3.14}, {"  12.5  ", true, 12.5}, {"-2", true, -2}, {"+4", true, 4},
      {".5", true, 0.5}, {"5.", true, 5}, {"1E3", true, 1000}, {"1.5E-7", true, 1.5e-7},
      {"2e+2", true, 200}, {"1E-400", true, 0}, {"1E400", false, 0}, {"1.2.3", false, 0},
      {"INF", false, 0}, {"NAN", false, 0}, {"", false, 0}, {" ", false, 0}, {"1,5", false, 0},
      {"E5", false, 0}, {"1E", false, 0}, {"0x10", false, 0}, {"--1", false, 0}, {"1 2", false, 0}};
  for (const Case& c : cases) {
    // No row expects -99, so a reader that returns true without storing a value fails below.
    double v = -99;
    EXPECT_EQ(Parse_Number(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(NumberFormat, ReadsWholeNumbersOnly) {
  int64_t v = 0;
  EXPECT_TRUE(Parse_Whole("3", v));
  EXPECT_EQ(v, 3);
  EXPECT_TRUE(Parse_Whole(" -2 ", v));
  EXPECT_EQ(v, -2);
  // The magnitude of INT64_MIN is one more than INT64_MAX, so reading the digits as a positive
  // int64_t and then negating would overflow.
  EXPECT_TRUE(Parse_Whole("-9223372036854775808", v));
  EXPECT_EQ(v, INT64_MIN);
  for (const char* bad : {"2.5", "1E3", "", "-", "9223372036854775808", "12a"})
    EXPECT_FALSE(Parse_Whole(bad, v)) << bad;
}

TEST(NumberFormat, RoundsHalfToEvenKeepingLow32Bits) {
  // Out-of-range values wrap: 4294967297 is 2^32 + 1 and leaves 1, and 2^31 becomes INT32_MIN.
  struct Case { double x; int32_t r; } cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {0.5, 0}, {1.5, 2},
      {2147483648.0, INT32_MIN}, {4294967297.0, 1}, {-1, -1},
      {std::numeric_limits<double>::quiet_NaN(), 0}, {1e30, 0}, {-1e30, 0}};
  for (const Case& c : cases) EXPECT_EQ(Round_To_Int32(c.x), c.r) << c.x;
  // Truncation drops the fraction towards zero, where rounding would give 3 and -3.
  EXPECT_EQ(Trunc_To_Int32(2.9), 2);
  EXPECT_EQ(Trunc_To_Int32(-2.9), -2);
}

}  // namespace
}  // namespace vel
