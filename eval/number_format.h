// Conversions between numbers and their texts, independent of the process locale.
// Every number the interpreter writes as text goes through Format_Number, every number it
// reads through Parse_Number, so results never depend on the regional settings.
#pragma once

#include <cstdint>
#include <string_view>

#include "eval/text.h"

namespace vel {

// At most 15 significant digits, no trailing zeros, "." as separator. Fixed notation when
// 1E-4 <= |x| < 1E15 after rounding to 15 digits, otherwise mantissa "E" exponent ("1E20",
// "1.5E-7"). Zero is "0"; infinities are "INF" / "-INF"; not-a-number is "NAN".
Text Format_Number(double x);

// The value a number has after a trip through its text, Parse_Number(Format_Number(x)),
// computed without text where that is provably the same value (whole numbers below 1E15 are
// kept; from 1E-8 to 1E15 the 15-digit decimal is rounded exactly in binary). Zero, negative
// zero included, gives 0. False when the text does not convert: infinities, NaN, and values
// whose 15 digits round past the largest double.
namespace detail {
bool Round_15_Fused(double x, double& out);
bool Round_15_Plain(double x, double& out);
bool Round_15_Fraction_Fused(double x, double& out);
bool Round_15_Fraction_Plain(double x, double& out);
extern const bool Fused_Rounding;
}  // namespace detail
inline bool Round_15(double x, double& out) {
  return detail::Fused_Rounding ? detail::Round_15_Fused(x, out) : detail::Round_15_Plain(x, out);
}
// The same for a number the caller has found neither zero nor a whole number below 1E15.
inline bool Round_15_Fraction(double x, double& out) {
  return detail::Fused_Rounding ? detail::Round_15_Fraction_Fused(x, out) : detail::Round_15_Fraction_Plain(x, out);
}

// Reads a real: optional blanks, optional sign, digits with at most one ".", optional
// exponent (E or e, optional sign, digits), optional trailing blanks. At least one digit in
// the mantissa. "INF", "NAN", "1.2.3", "" and names do not convert. Out-of-range values do
// not convert either.
bool Parse_Number(std::string_view text, double& out);

// Reads a whole number written as an optional sign and digits (blanks around allowed):
// "3", "-2"; "2.5" and "1E3" do not convert. Values beyond 64 bits do not convert.
bool Parse_Whole(std::string_view text, int64_t& out);

// Round half to even, then keep the low 32 bits of the 64-bit result as signed.
// NaN and values outside the 64-bit range give 0.
int32_t Round_To_Int32(double x);

// Truncation toward zero with the same 32-bit rule (WAIT and PAUSE).
int32_t Trunc_To_Int32(double x);

}  // namespace vel
