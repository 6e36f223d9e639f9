// The 15-digit rounding without text: Round_15 against the round trip through the number
// text, and the text itself against printf's "%.14e" digits, on edge values and random doubles.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eval/number_format.h"

namespace vel {
namespace {

// The value Round_15 must give: the number read back from its 15-digit text, if it converts.
bool Text_Round_Trip(double x, double& v) { return Parse_Number(Format_Number(x), v); }

// The number text written from printf's digits, the form the text had before it was written
// without printf: the independent check of Format_Number.
std::string Printf_Text(double x) {
  if (x == 0) return "0";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.14e", x);
  std::string s(buf);
  bool neg = s[0] == '-';
  if (neg) s.erase(0, 1);
  size_t e = s.find('e');
  int exp10 = std::stoi(s.substr(e + 1));
  std::string d = s.substr(0, 1) + s.substr(2, e - 2);
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  std::string out;
  if (exp10 >= -4 && exp10 < 15) {
    if (exp10 >= 0) {
      size_t whole = static_cast<size_t>(exp10) + 1;
      out = d.substr(0, std::min(d.size(), whole));
      while (out.size() < whole) out.push_back('0');
      if (d.size() > whole) out += "." + d.substr(whole);
    } else {
      out = "0." + std::string(static_cast<size_t>(-exp10 - 1), '0') + d;
    }
  } else {
    out = d.substr(0, 1);
    if (d.size() > 1) out += "." + d.substr(1);
    out += "E" + std::to_string(exp10);
  }
  return neg ? "-" + out : out;
}

bool Same_Bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void Check(double x) {
  double fast = 0, text = 0;
  const bool fast_ok = Round_15(x, fast), text_ok = Text_Round_Trip(x, text);
  ASSERT_EQ(fast_ok, text_ok) << Printf_Text(x);
  if (fast_ok) {
    ASSERT_TRUE(Same_Bits(fast, text))
        << "x=" << Printf_Text(x) << " bits " << std::hexfloat << x << " round " << fast << " text " << text;
  }
  ASSERT_EQ(Format_Number(x), Printf_Text(x)) << std::hexfloat << x;
  // The entry for callers that have found x neither zero nor whole below 1E15.
  if (x != 0 && !(std::fabs(x) < 1e15 && x == std::trunc(x))) {
    double fraction = 0;
    ASSERT_EQ(Round_15_Fraction(x, fraction), fast_ok) << std::hexfloat << x;
    if (fast_ok) {
      ASSERT_TRUE(Same_Bits(fraction, fast)) << std::hexfloat << x;
    }
  }
}

std::vector<double> Edge_Values() {
  std::vector<double> v = {0.0, -0.0, 1, -1, 0.5, 1.5, 2.5, 0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3,
                           1e15, 1e15 - 1, 1e15 + 2, 999999999999999.4, 999999999999999.5,
                           999999999999999.9, 99999999999999.95, 99999999999999.96,
                           1e14, 1e14 - 0.5, 1e14 + 0.5, 1e-4, 1e-4 * (1 + 1e-15), 9.99999999999999e-5,
                           1e-5, 1e-8, 1e-8 * (1 - 1e-16), 9.999999999999995e-9, 1e-9,
                           12345678901234.5, 12345678901235.5, 1234567890123.25, 0.000123456789012345,
                           std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min() / 3, std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::epsilon(), 1 + std::numeric_limits<double>::epsilon(),
                           4503599627370495.5, 9007199254740993.0, 1e22, 1e23, 1e300, 1e-300,
                           0.1 + 0.2, 0.7 * 3, 1.005, 2.675, 1.0000000000000002, 0.9999999999999999};
  // Halves at the 16th digit in every decade of the exact range, and their neighbours.
  for (int e = -8; e < 15; ++e) {
    double base = 1.234567890123455 * std::pow(10.0, e);
    v.push_back(base);
    v.push_back(std::nextafter(base, 0));
    v.push_back(std::nextafter(base, 1e300));
    double p = std::pow(10.0, e);
    v.push_back(p);
    v.push_back(std::nextafter(p, 0));
    v.push_back(std::nextafter(p, 1e300));
    v.push_back(9.999999999999995 * p);
    v.push_back(std::nextafter(9.999999999999995 * p, 0));
    v.push_back(std::nextafter(9.999999999999995 * p, 1e300));
  }
  // Exact binary halves: whole numbers of 15 digits plus one half (ties at the 16th digit).
  // Powers of two and their neighbours: where the binary exponent, from which the decimal
  // exponent is first estimated, changes.
  for (int e = -30; e <= 52; ++e) {
    const double p = std::ldexp(1.0, e);
    for (double x : {p, std::nextafter(p, 0), std::nextafter(p, 1e300), p * 1.5, p * 1.9999999999999998})
      v.push_back(x);
  }
  for (double w = 100000000000000.0; w < 100000000000020.0; w += 1) v.push_back(w + 0.5);
  for (double w = 99999999999990.0; w < 100000000000010.0; w += 1) v.push_back(w + 0.5);
  for (double w = 1e13; w < 1e13 + 20; w += 1) v.push_back(w + 0.25);
  std::vector<double> all;
  for (double x : v) {
    all.push_back(x);
    all.push_back(-x);
  }
  return all;
}

TEST(Round15, EqualsTheTextRoundTripOnEdgeValues) {
  for (double x : Edge_Values()) Check(x);
  // Infinities and NaN have texts that do not convert; so does the largest double, whose 15
  // digits round past it.
  double out = 0;
  for (double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max()})
    EXPECT_FALSE(Round_15(x, out)) << x;
}

TEST(Round15, EqualsTheTextRoundTripOnRandomDoubles) {
  std::mt19937_64 gen(20260315);
  // Random bit patterns (every exponent), random values in the exact range, random short
  // decimals (the values programs compute with) and random whole numbers.
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> decade(-10, 16);
  std::uniform_int_distribution<int64_t> whole(-2000000000000000, 2000000000000000);
  for (int i = 0; i < 300'000; ++i) {
    uint64_t bits = gen();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x)) Check(x);
    Check(unit(gen) * std::pow(10.0, decade(gen)));
    Check(static_cast<double>(whole(gen)) / std::pow(10.0, decade(gen) & 7));
    Check(static_cast<double>(whole(gen)));
  }
}

// Numeric plans keep a rounding for the number it gave too (the value a variable then holds):
// a rounded number in the exact range must be its own rounding.
void Check_Own_Rounding(double x) {
  double once = 0, twice = 0;
  if (!Round_15(x, once)) return;
  const double m = std::fabs(once);
  if (!(m >= 1e-8 && m < 1e15)) return;
  ASSERT_TRUE(Round_15(once, twice)) << std::hexfloat << x;
  ASSERT_TRUE(Same_Bits(once, twice)) << "x=" << std::hexfloat << x << " once " << once << " twice " << twice;
}

TEST(Round15, ARoundedNumberIsItsOwnRounding) {
  for (double x : Edge_Values()) Check_Own_Rounding(x);
  std::mt19937_64 gen(20261222);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> decade(-9, 15);
  for (int i = 0; i < 1'000'000; ++i) {
    const double x = unit(gen) * std::pow(10.0, decade(gen));
    Check_Own_Rounding(x);
    Check_Own_Rounding(-x);
    // Halfway cases: a 15-digit value plus half a unit of its last digit.
    double r = 0;
    if (Round_15(x, r) && r != 0) {
      const double step = std::pow(10.0, std::floor(std::log10(std::fabs(r))) - 14);
      Check_Own_Rounding(r + step / 2);
      Check_Own_Rounding(std::nextafter(r + step / 2, 0));
    }
  }
}

}  // namespace
}  // namespace vel
