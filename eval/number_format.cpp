// Locale-independent number texts: the 15-digit format and the readers used everywhere.
#include "eval/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace vel {

Text Format_Number(double x) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  if (x == 0) return "0";
  // Round to 15 significant digits once; the exponent of the rounded value decides the form.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", x);  // [-]d.dddddddddddddde[+-]XX
  std::string s(buf);
  bool neg = s[0] == '-';
  if (neg) s.erase(0, 1);
  size_t epos = s.find('e');
  int exp10 = std::stoi(s.substr(epos + 1));
  std::string digits = s.substr(0, 1) + s.substr(2, epos - 2);  // 15 digits
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out;
  if (exp10 >= -4 && exp10 < 15) {
    if (exp10 >= 0) {
      std::string ip = digits.substr(0, std::min<size_t>(digits.size(), static_cast<size_t>(exp10) + 1));
      while (ip.size() < static_cast<size_t>(exp10) + 1) ip.push_back('0');
      std::string fp = digits.size() > static_cast<size_t>(exp10) + 1 ? digits.substr(exp10 + 1) : "";
      out = fp.empty() ? ip : ip + "." + fp;
    } else {
      out = "0." + std::string(static_cast<size_t>(-exp10 - 1), '0') + digits;
    }
  } else {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exp10);
  }
  return neg ? "-" + out : out;
}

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
