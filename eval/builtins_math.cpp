// Arithmetic and mathematical built-in functions: ABS to WRAP_VALUE, RND, the bitwise
// operations, MOD, POWER and the curve functions.
#include <cmath>
#include <cstdint>

#include "eval/builtin_args.h"
#include "eval/real_ops.h"

namespace vel::builtins {

namespace {

using Args = std::span<const Text>;

using real_ops::Abs;
using real_ops::Frac;
using real_ops::Int;
using real_ops::Int_Part;
using real_ops::Max;
using real_ops::Min;
using real_ops::Mod;
using real_ops::Sign;

// F(N) functions without a domain of their own: the result is Op of the real argument.
using RealOp = double (*)(double);
template <RealOp Op>
bool One_Real(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!Real_Arg(in, a[0], x)) return false;
  return Number_Result(out, Op(x));
}

double Exp(double x) { return std::exp(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double Atn(double x) { return std::atan(x); }
double Hsin(double x) { return std::sinh(x); }
double Hcos(double x) { return std::cosh(x); }
double Htan(double x) { return std::tanh(x); }
double Wrap_Value(double x) {
  double r = x - 360.0 * Int_Part(x / 360.0);
  return r < 0 ? r + 360.0 : r;
}
// ADR's argument is already the variable's address; any other number passes through.
double Identity(double x) { return x; }

bool Sqr(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!Real_Arg(in, a[0], x)) return false;
  if (x < 0) return Fail(in, Non_Positive);
  return Number_Result(out, std::sqrt(x));
}

// The logarithms refuse x <= 0, each with its own detail.
template <RealOp Op, vel::Detail Refused>
bool Logarithm(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!Real_Arg(in, a[0], x)) return false;
  if (x <= 0) return Fail(in, Refused);
  return Number_Result(out, Op(x));
}
double Ln(double x) { return std::log(x); }
double Log10(double x) { return std::log10(x); }
double Log2(double x) { return std::log2(x); }

template <RealOp Op>
bool Arc(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!Real_Arg(in, a[0], x)) return false;
  if (x < -1 || x > 1) return Fail(in, Domain_Detail);
  return Number_Result(out, Op(x));
}
double Asin(double x) { return std::asin(x); }
double Acos(double x) { return std::acos(x); }

// A uniform real in [0, 1): the top 53 bits of one draw, so 1 itself can never come out.
double Uniform(Interpreter& in) { return static_cast<double>(in.random() >> 11) * 0x1.0p-53; }

// A normal deviate by the polar method. s = 0 is drawn again as well: it would give 0 x inf.
double Normal_Deviate(Interpreter& in) {
  double u = 0, v = 0, s = 0;
  do {
    u = 2 * Uniform(in) - 1;
    v = 2 * Uniform(in) - 1;
    s = v * v + u * u;
  } while (s >= 1 || s == 0);
  return u * std::sqrt(-2 * std::log(s) / s);
}

// RND(x): |x/2 + x * deviate|, drawn again until it is below x; the values gather around x/2.
bool Rnd(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!Real_Arg(in, a[0], x)) return false;
  if (x <= 0) return Fail(in, Non_Positive);
  double g = 0;
  do {
    g = std::fabs(x / 2 + x * Normal_Deviate(in));
  } while (!(g < x));
  return Number_Result(out, g);
}

template <bool WantEven>
bool Parity(Interpreter& in, Args a, FunctionResult& out) {
  int64_t n = 0;
  if (!Whole_Arg(in, a[0], n)) return false;
  return Logical_Result(out, (n % 2 == 0) == WantEven);
}

using IntOp = int32_t (*)(int32_t, int32_t);
template <IntOp Op>
bool Bitwise(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0, y = 0;
  if (!Real_Arg(in, a[0], x) || !Real_Arg(in, a[1], y)) return false;
  return Integer_Result(out, Op(Round_To_Int32(x), Round_To_Int32(y)));
}
int32_t And(int32_t x, int32_t y) { return x & y; }
int32_t Or(int32_t x, int32_t y) { return x | y; }
int32_t Xor(int32_t x, int32_t y) { return x ^ y; }

using RealOp2 = double (*)(double, double);
template <RealOp2 Op>
bool Two_Reals(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0, y = 0;
  if (!Real_Arg(in, a[0], x) || !Real_Arg(in, a[1], y)) return false;
  return Number_Result(out, Op(x, y));
}

// Up to this many factors a whole power is the product written out, one multiplication after
// the other, so its rounding is that of the repeated multiplication. Larger exponents square
// instead, which takes a few hundred steps at most.
constexpr double Sequential_Power_Limit = 100000;

double Whole_Power(double base, double exponent) {
  double count = std::fabs(exponent);
  double r = 1;
  if (count <= Sequential_Power_Limit) {
    for (double i = 0; i < count; ++i) r *= base;
  } else {
    for (double f = base; count >= 1; count = std::floor(count / 2), f *= f)
      if (std::fmod(count, 2) == 1) r *= f;
  }
  return exponent < 0 ? 1 / r : r;
}

double Power(double a, double b) {
  if (b == 0) return 1;
  if (a == 0 && b > 0) return 0;
  if (b == Int_Part(b)) return Whole_Power(a, b);
  return std::exp(b * std::log(a));  // NAN for a < 0
}

bool Curve(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0, y = 0, z = 0;
  if (!Real_Arg(in, a[0], x) || !Real_Arg(in, a[1], y) || !Real_Arg(in, a[2], z)) return false;
  return Number_Result(out, y + (z / 4) * (x - y));
}

constexpr Builtin kRows[] = {
    {"ABS", "F(N)", One_Real<Abs>},
    {"SGN", "F(N)", One_Real<Sign>},
    {"INT", "F(N)", One_Real<Int>},
    {"FRAC", "F(N)", One_Real<Frac>},
    {"SQR", "F(N)", Sqr},
    {"EXP", "F(N)", One_Real<Exp>},
    {"LOG", "F(N)", Logarithm<Ln, Log_Detail>},
    {"LOG10", "F(N)", Logarithm<Log10, Log10_Detail>},
    {"LOG2", "F(N)", Logarithm<Log2, Log2_Detail>},
    {"SIN", "F(N)", One_Real<Sin>},
    {"COS", "F(N)", One_Real<Cos>},
    {"TAN", "F(N)", One_Real<Tan>},
    {"ATN", "F(N)", One_Real<Atn>},
    {"ASIN", "F(N)", Arc<Asin>},
    {"ACOS", "F(N)", Arc<Acos>},
    {"HSIN", "F(N)", One_Real<Hsin>},
    {"HCOS", "F(N)", One_Real<Hcos>},
    {"HTAN", "F(N)", One_Real<Htan>},
    {"WRAP_VALUE", "F(N)", One_Real<Wrap_Value>},
    {"RND", "F(N)", Rnd, With_Side_Effects},
    {"EVEN", "F(N)", Parity<true>},
    {"ODD", "F(N)", Parity<false>},
    {"ADR", "F(N)", One_Real<Identity>},
    {"BIN_AND", "F(N,N)", Bitwise<And>},
    {"BIN_OR", "F(N,N)", Bitwise<Or>},
    {"BIN_XOR", "F(N,N)", Bitwise<Xor>},
    {"MAX", "F(N,N)", Two_Reals<Max>},
    {"MIN", "F(N,N)", Two_Reals<Min>},
    {"MOD", "F(N,N)", Two_Reals<Mod>},
    {"POWER", "F(N,N)", Two_Reals<Power>},
    {"CURVE_VALUE", "F(N,N,N)", Curve},
    {"CURVE_ANGLE", "F(N,N,N)", Curve},
};

}  // namespace

std::span<const Builtin> Math_Builtins() { return kRows; }

}  // namespace vel::builtins
