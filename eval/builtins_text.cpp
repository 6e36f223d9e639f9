// Text built-in functions: lengths and codes, case and blanks, pieces of texts (LEFT$,
// MID$, ...), building texts (INSERT$, STRING$) and searching them (INSTR, INSTR_POS).
// Positions count bytes from 1.
#include <algorithm>
#include <cstdint>

#include "eval/builtin_args.h"
#include "eval/text_scan.h"

namespace vel::builtins {

namespace {

using Args = std::span<const Text>;

int64_t Length(const Text& t) { return static_cast<int64_t>(t.size()); }
size_t At(int64_t position) { return static_cast<size_t>(position); }

bool Len(Interpreter&, Args a, FunctionResult& out) { return Integer_Result(out, Length(a[0])); }

bool Asc(Interpreter&, Args a, FunctionResult& out) {
  return Integer_Result(out, a[0].empty() ? 0 : static_cast<unsigned char>(a[0][0]));
}

using TextOp = Text (*)(std::string_view);
template <TextOp Op>
bool One_Text(Interpreter&, Args a, FunctionResult& out) {
  return Text_Result(out, Op(a[0]));
}

// LEFT$ and RIGHT$: n bytes from one end, the whole text when n exceeds its length.
template <bool FromLeft>
bool End_Piece(Interpreter& in, Args a, FunctionResult& out) {
  int64_t n = 0;
  if (!Whole_Arg(in, a[1], n)) return false;
  if (n < 0) return Fail(in, Negative);
  const Text& t = a[0];
  if (n >= Length(t)) return Text_Result(out, t);
  const int count = static_cast<int>(n);  // below the length, which a text keeps under 2^31
  return Text_Result(out, FromLeft ? Left_Count(t, count) : Right_Count(t, count));
}

bool Right_Pos(Interpreter& in, Args a, FunctionResult& out) {
  int64_t n = 0;
  if (!Whole_Arg(in, a[1], n)) return false;
  if (n < 0) return Fail(in, Negative);
  const Text& t = a[0];
  if (n == 0 || n > Length(t)) return Text_Result(out, Text());
  return Text_Result(out, Extract_Right_From(t, static_cast<int>(n)));
}

bool Mid(Interpreter& in, Args a, FunctionResult& out) {
  int64_t p = 0, n = 0;
  if (!Whole_Arg(in, a[1], p)) return false;
  if (p <= 0) return Fail(in, Non_Positive);
  if (!Whole_Arg(in, a[2], n)) return false;
  if (n <= 0) return Fail(in, Non_Positive);
  const Text& t = a[0];
  if (p > Length(t)) return Text_Result(out, Text());
  return Text_Result(out, t.substr(At(p - 1), At(std::min(n, Length(t) - p + 1))));
}

bool Insert(Interpreter& in, Args a, FunctionResult& out) {
  int64_t p = 0;
  if (!Whole_Arg(in, a[2], p)) return false;
  if (p <= 0) return Fail(in, Non_Positive);
  Text t = a[0];
  t.insert(At(std::min(p - 1, Length(t))), a[1]);
  return Text_Result(out, std::move(t));
}

bool String(Interpreter& in, Args a, FunctionResult& out) {
  int64_t n = 0;
  if (!Whole_Arg(in, a[0], n)) return false;
  if (n <= 0) return Fail(in, Non_Positive);
  if (a[1].size() != 1) return Fail(in, Bad_Character);
  if (n > Max_Built_Text) return Fail(in, Function_Error);
  return Text_Result(out, Text(At(n), a[1][0]));
}

// Position from 1 of s in t at or after index `from` (from 0), 0 when absent or s is empty.
int64_t Find_From(const Text& t, const Text& s, size_t from) {
  if (s.empty()) return 0;
  size_t k = t.find(s, from);
  return k == Text::npos ? 0 : static_cast<int64_t>(k) + 1;
}

bool Instr(Interpreter&, Args a, FunctionResult& out) {
  return Integer_Result(out, Find_From(a[0], a[1], 0));
}

// From position p while p is below the length of t; from the last byte on nothing is found.
bool Instr_Pos(Interpreter& in, Args a, FunctionResult& out) {
  int64_t p = 0;
  if (!Whole_Arg(in, a[2], p)) return false;
  if (p <= 0) return Fail(in, Non_Positive);
  if (p >= Length(a[0])) return Integer_Result(out, 0);
  return Integer_Result(out, Find_From(a[0], a[1], At(p - 1)));
}

constexpr Builtin kRows[] = {
    {"LEN", "W(T)", Len},
    {"ASC", "W(T)", Asc},
    {"UPPER$", "W(T)", One_Text<Upper>},
    {"LOWER$", "W(T)", One_Text<Lower>},
    {"LTRIM$", "W(T)", One_Text<Trim_Left>},
    {"RTRIM$", "W(T)", One_Text<Trim_Right>},
    {"TRIM$", "W(T)", One_Text<Trim>},
    {"REVERSE$", "W(T)", One_Text<ReverseString>},
    {"LEFT$", "W(T,N)", End_Piece<true>},
    {"RIGHT$", "W(T,N)", End_Piece<false>},
    {"RIGHT_POS$", "W(T,N)", Right_Pos},
    {"MID$", "W(T,N,N)", Mid},
    {"INSERT$", "W(T,T,N)", Insert},
    {"STRING$", "W(N,T)", String},
    {"INSTR", "F(T,T)", Instr},
    {"INSTR_POS", "F(T,T,N)", Instr_Pos},
};

}  // namespace

std::span<const Builtin> Text_Builtins() { return kRows; }

}  // namespace vel::builtins
