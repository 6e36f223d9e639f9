// Locale-independent number texts: the 15-digit format and the readers used everywhere.
#include "eval/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace vel {

namespace {

// Decimal digits of a whole number below 1E15, sign kept, into `out`.
Text Whole_Text(double x) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(x));
  (void)ec;
  return Text(buf, end);
}

// Powers of ten that are exact doubles.
constexpr double kExact_Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

Text Format_Number(double x) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  if (x == 0) return "0";
  // A whole number below 1E15 has at most 15 digits: its text is its digits.
  if (std::fabs(x) < 1e15 && x == std::trunc(x)) return Whole_Text(x);
  // Round to 15 significant digits once; the exponent of the rounded value decides the form.
  // to_chars in scientific form with 14 decimals is printf's "%.14e" without the locale.
  char buf[40];
  auto [stop, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
  (void)ec;
  std::string_view s(buf, static_cast<size_t>(stop - buf));  // [-]d.dddddddddddddde[+-]XX
  const bool neg = s[0] == '-';
  if (neg) s.remove_prefix(1);
  const size_t epos = s.find('e');
  int exp10 = 0;
  {
    std::string_view e = s.substr(epos + 1);
    const bool eneg = e[0] == '-';
    if (e[0] == '+' || e[0] == '-') e.remove_prefix(1);
    std::from_chars(e.data(), e.data() + e.size(), exp10);
    if (eneg) exp10 = -exp10;
  }
  char digits[16];
  digits[0] = s[0];
  for (size_t k = 2; k < epos; ++k) digits[k - 1] = s[k];
  size_t count = epos - 1;  // 15
  while (count > 1 && digits[count - 1] == '0') --count;
  const std::string_view d(digits, count);

  Text out;
  out.reserve(24);
  if (neg) out.push_back('-');
  if (exp10 >= -4 && exp10 < 15) {
    if (exp10 >= 0) {
      const size_t whole = static_cast<size_t>(exp10) + 1;
      out.append(d.substr(0, std::min(d.size(), whole)));
      if (d.size() < whole) out.append(whole - d.size(), '0');
      if (d.size() > whole) {
        out.push_back('.');
        out.append(d.substr(whole));
      }
    } else {
      out.append("0.");
      out.append(static_cast<size_t>(-exp10 - 1), '0');
      out.append(d);
    }
  } else {
    out.push_back(d[0]);
    if (d.size() > 1) {
      out.push_back('.');
      out.append(d.substr(1));
    }
    out.push_back('E');
    char ebuf[8];
    auto [eend, eec] = std::to_chars(ebuf, ebuf + sizeof ebuf, exp10);
    (void)eec;
    out.append(ebuf, eend);
  }
  return out;
}

// The round trip Parse_Number(Format_Number(x)) without text. Format_Number keeps the 15
// significant digits of printf's "%.14e": m = |x| * 10^k rounded to a whole number, half to
// even on an exact tie, with k chosen so that 1E14 <= |x| * 10^k < 1E15; reading the text
// back gives the double nearest to m / 10^k. For k from 0 to 22 both m and 10^k are exact
// doubles, the product |x| * 10^k is exact as hi + lo (a fused multiply-add gives lo), and
// the IEEE quotient m / 10^k is the double nearest to the same real number: the same value.
namespace {

// `Whole_Tested`: the caller has found x neither zero nor a whole number below 1E15.
template <bool Fused, bool Whole_Tested = false>
[[gnu::always_inline]] inline bool Round_15_Steps(double x, double& out) {
  if (!Whole_Tested && x == 0) {
    out = 0.0;  // "0" reads back as +0
    return true;
  }
  const double ax = std::fabs(x);
  if (!Whole_Tested && ax < 1e15 && ax == static_cast<double>(static_cast<int64_t>(ax))) {
    out = x;
    return true;
  }
  if (ax >= 1e-8 && ax < 1e15) {
    // The decimal exponent from the binary one (ax is a normal number here): floor(log10(ax))
    // is within one of e * 1233 / 4096, and the loop below moves k until the scaled value lies
    // in [1E14, 1E15); an estimate it cannot mend leaves the answer to the text round trip.
    const int e = static_cast<int>((std::bit_cast<uint64_t>(ax) >> 52) & 0x7ff) - 1023;
    int k = 14 - ((e * 1233) >> 12);
    for (int tries = 0; tries < 3 && k >= 0 && k <= 22; ++tries) {
      const double p = kExact_Powers[k];
      const double hi = ax * p;
      const double lo = Fused ? __builtin_fma(ax, p, -hi) : std::fma(ax, p, -hi);
      if (hi < 1e14 || (hi == 1e14 && lo < 0)) { ++k; continue; }
      if (hi > 1e15 || (hi == 1e15 && lo >= 0)) { --k; continue; }
      const double r = Fused ? __builtin_nearbyint(hi) : std::nearbyint(hi);  // half to even on hi itself
      const double t = hi - r;               // exact: |t| <= 0.5
      double m = r;
      // hi is a multiple of its ulp (at most 1/8 here) and |lo| is at most half of it, so
      // only a hi exactly halfway between two whole numbers can be moved by lo.
      if (t == 0.5 && lo > 0) m = r + 1;
      else if (t == -0.5 && lo < 0) m = r - 1;
      const double v = m / p;
      out = x < 0 ? -v : v;
      return true;
    }
  }
  return Parse_Number(Format_Number(x), out);
}

}  // namespace

namespace detail {

// The same steps compiled for processors with fused multiply-add and SSE4.1 rounding, where
// fma and nearbyint are single instructions: both give exactly the results of the library
// functions, which compute the same correctly rounded values.
[[gnu::target("fma,sse4.1")]] bool Round_15_Fused(double x, double& out) { return Round_15_Steps<true>(x, out); }

bool Round_15_Plain(double x, double& out) { return Round_15_Steps<false>(x, out); }

[[gnu::target("fma,sse4.1")]] bool Round_15_Fraction_Fused(double x, double& out) {
  return Round_15_Steps<true, true>(x, out);
}

bool Round_15_Fraction_Plain(double x, double& out) { return Round_15_Steps<false, true>(x, out); }

// Read once at start-up; a rounding done before (another file's static initialiser) takes the
// plain steps, which give the same value.
const bool Fused_Rounding = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma") && __builtin_cpu_supports("sse4.1");
}();

}  // namespace detail

static bool Is_Blank(char c) { return c == ' '; }

bool Parse_Number(std::string_view t, double& out) {
  size_t i = 0, n = t.size();
  while (i < n && Is_Blank(t[i])) ++i;
  while (n > i && Is_Blank(t[n - 1])) --n;
  std::string_view s = t.substr(i, n - i);
  if (s.empty()) return false;
  // Validate the shape by hand: from_chars is stricter about a leading '+' and looser about
  // forms such as "inf" and hexadecimal, which must not convert here.
  size_t p = 0;
  bool neg = false;
  if (s[p] == '+' || s[p] == '-') { neg = s[p] == '-'; ++p; }
  size_t mant_start = p;
  int digits = 0, dots = 0;
  while (p < s.size() && (Is_Digit(s[p]) || s[p] == '.')) {
    if (s[p] == '.') ++dots; else ++digits;
    ++p;
  }
  if (digits == 0 || dots > 1) return false;
  size_t mant_end = p;
  if (p < s.size() && (s[p] == 'E' || s[p] == 'e')) {
    ++p;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    size_t exp_digits = 0;
    while (p < s.size() && Is_Digit(s[p])) { ++p; ++exp_digits; }
    if (exp_digits == 0) return false;
  }
  if (p != s.size()) return false;
  std::string clean(s.substr(mant_start, mant_end - mant_start));
  if (clean.front() == '.') clean.insert(clean.begin(), '0');
  if (clean.back() == '.') clean.pop_back();
  std::string rest(s.substr(mant_end));
  if (!rest.empty() && (rest[1] == '+')) rest.erase(1, 1);
  clean += rest;
  double v = 0;
  auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Underflow (a negative exponent) reads as zero; overflow does not convert.
    if (rest.find('-') != std::string::npos) { out = neg ? -0.0 : 0.0; return true; }
    return false;
  }
  if (ec != std::errc() || ptr != clean.data() + clean.size()) return false;
  out = neg ? -v : v;
  return true;
}

bool Parse_Whole(std::string_view t, int64_t& out) {
  size_t i = 0, n = t.size();
  while (i < n && Is_Blank(t[i])) ++i;
  while (n > i && Is_Blank(t[n - 1])) --n;
  std::string_view s = t.substr(i, n - i);
  if (s.empty()) return false;
  bool neg = false;
  size_t p = 0;
  if (s[0] == '+' || s[0] == '-') { neg = s[0] == '-'; p = 1; }
  if (p == s.size()) return false;
  uint64_t v = 0;
  for (; p < s.size(); ++p) {
    if (!Is_Digit(s[p])) return false;
    uint64_t d = static_cast<uint64_t>(s[p] - '0');
    if (v > (UINT64_C(9223372036854775808) - d) / 10) return false;
    v = v * 10 + d;
  }
  if (!neg && v > static_cast<uint64_t>(INT64_MAX)) return false;
  out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return true;
}

static int32_t Low32(double r) {
  if (std::isnan(r) || r >= 9223372036854775808.0 || r < -9223372036854775808.0) return 0;
  int64_t w = static_cast<int64_t>(r);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(w)));
}

int32_t Round_To_Int32(double x) { return Low32(std::nearbyint(x)); }

int32_t Trunc_To_Int32(double x) { return Low32(std::trunc(x)); }

}  // namespace vel
