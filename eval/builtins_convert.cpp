// Conversions between numbers and texts: VAL, NUMERIC, HEX, STR$, CHR$ and HEX$.
#include <cstdint>

#include "eval/builtin_args.h"

namespace vel::builtins {

namespace {

using Args = std::span<const Text>;

bool Val(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!Parse_Number(a[0], x)) return Fail(in, Function_Error);
  return Number_Result(out, x);
}

bool Numeric(Interpreter&, Args a, FunctionResult& out) {
  double x = 0;
  return Logical_Result(out, Parse_Number(a[0], x));
}

int Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// HEX: one or more hexadecimal digits (either case, leading zeros allowed) whose value fits
// 32 bits, read as a signed 32-bit integer: FFFFFFFF is -1. Anything else is a function error.
bool Hex(Interpreter& in, Args a, FunctionResult& out) {
  const Text& t = a[0];
  if (t.empty()) return Fail(in, Function_Error);
  uint64_t v = 0;
  for (char c : t) {
    int d = Hex_Digit(c);
    if (d < 0) return Fail(in, Function_Error);
    v = v * 16 + static_cast<uint64_t>(d);
    if (v > UINT32_MAX) return Fail(in, Function_Error);
  }
  return Integer_Result(out, static_cast<int32_t>(static_cast<uint32_t>(v)));
}

bool Str(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!Real_Arg(in, a[0], x)) return false;
  return Text_Result(out, Format_Number(x));
}

bool Chr(Interpreter& in, Args a, FunctionResult& out) {
  int64_t n = 0;
  if (!Whole_Arg(in, a[0], n)) return false;
  if (n < 0) return Fail(in, Negative);
  if (n > 255) return Fail(in, Above_255);
  return Text_Result(out, Text(1, static_cast<char>(static_cast<unsigned char>(n))));
}

// HEX$ works on 32-bit values: a negative n gives the eight digits of its two's complement.
// n is accepted from -2147483648 to 4294967295, the values whose 32 bits say what is meant.
bool Hex_Text(Interpreter& in, Args a, FunctionResult& out) {
  int64_t n = 0;
  if (!Whole_Arg(in, a[0], n)) return false;
  if (n < INT32_MIN || n > static_cast<int64_t>(UINT32_MAX)) return Fail(in, Function_Error);
  uint32_t v = static_cast<uint32_t>(n);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  Text r;
  do {
    r.insert(r.begin(), kDigits[v % 16]);
    v /= 16;
  } while (v != 0);
  return Text_Result(out, std::move(r));
}

constexpr Builtin kRows[] = {
    {"VAL", "W(T)", Val},
    {"NUMERIC", "W(T)", Numeric},
    {"HEX", "W(T)", Hex},
    {"STR$", "W(N)", Str},
    {"CHR$", "W(N)", Chr},
    {"HEX$", "W(N)", Hex_Text},
};

}  // namespace

std::span<const Builtin> Convert_Builtins() { return kRows; }

}  // namespace vel::builtins
