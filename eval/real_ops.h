// The arithmetic of the built-in functions on reals (ABS, SGN, INT, FRAC, MAX, MIN, MOD):
// one definition, used by the function table and by the fast path's direct calls.
#pragma once

#include <cmath>

namespace vel::real_ops {

// Integer part, truncated toward zero: what INT, FRAC, WRAP_VALUE and MOD build on.
inline double Int_Part(double x) { return std::trunc(x); }

inline double Abs(double x) { return std::fabs(x); }
inline double Sign(double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0; }
// INT subtracts one for every negative x, whole or not: INT(-2) is -3.
inline double Int(double x) { return x >= 0 ? Int_Part(x) : Int_Part(x) - 1; }
inline double Frac(double x) { return x - Int_Part(x); }
inline double Max(double x, double y) { return x > y ? x : y; }
inline double Min(double x, double y) { return x < y ? x : y; }
// The remainder with the sign of a, on reals; b = 0 gives NAN.
inline double Mod(double x, double y) { return x - y * Int_Part(x / y); }

}  // namespace vel::real_ops
