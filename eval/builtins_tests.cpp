// The test functions FTESTI$ .. FTESTRRR$: each shows its name and its parameters in a plain
// box, one per line, and returns the parameters joined. They let a program check how its
// arguments arrive: I reads whole numbers, R reads reals.
#include <cstdint>

#include "eval/builtin_args.h"

namespace vel::builtins {

namespace {

using Args = std::span<const Text>;

// Lines of the box end with a line feed then a carriage return.
constexpr const char* kLineBreak = "\n\r";

// Reads the arguments as whole numbers (I) or reals (R), shows the box, returns the values.
template <bool Whole, const char* Name>
bool Show_Parameters(Interpreter& in, Args a, FunctionResult& out) {
  Text message = Name, joined;
  for (size_t i = 0; i < a.size(); ++i) {
    Text value;
    if (Whole) {
      int64_t n = 0;
      if (!Whole_Arg(in, a[i], n)) return false;
      value = Int_Text(n);
    } else {
      double x = 0;
      if (!Real_Arg(in, a[i], x)) return false;
      value = Format_Number(x);
    }
    message += kLineBreak;
    message += "P" + Int_Text(static_cast<int64_t>(i) + 1) + "=" + value;
    joined += value;
  }
  in.desktop.Message_Box(BoxIcon::None, BoxButtons::Ok, Caption_Veltriane, message);
  return Text_Result(out, std::move(joined));
}

constexpr char kI[] = "FTESTI$", kR[] = "FTESTR$", kII[] = "FTESTII$", kRR[] = "FTESTRR$",
               kIII[] = "FTESTIII$", kRRR[] = "FTESTRRR$";

constexpr Builtin kRows[] = {
    {kI, "W(N)", Show_Parameters<true, kI>, With_Side_Effects},
    {kR, "W(N)", Show_Parameters<false, kR>, With_Side_Effects},
    {kII, "W(N,N)", Show_Parameters<true, kII>, With_Side_Effects},
    {kRR, "W(N,N)", Show_Parameters<false, kRR>, With_Side_Effects},
    {kIII, "W(N,N,N)", Show_Parameters<true, kIII>, With_Side_Effects},
    {kRRR, "W(N,N,N)", Show_Parameters<false, kRRR>, With_Side_Effects},
};

}  // namespace

std::span<const Builtin> Test_Builtins() { return kRows; }

}  // namespace vel::builtins
