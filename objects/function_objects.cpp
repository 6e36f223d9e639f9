// The object-number argument of the built-in functions that read window objects.
#include "objects/function_objects.h"

#include "eval/builtin_args.h"
#include "eval/number_format.h"
#include "objects/window_objects.h"

namespace vel {

using builtins::Fail;

// Both argument readers below end here, where a number passes range, liveness and kind in that
// order and the first failure supplies the detail. The range is tested before rounding, so -0.4 is
// refused, and the negated condition refuses NaN too.
bool Check_Object(Interpreter& in, double x, KindSet supported, int32_t& n) {
  const ObjectTable& table = Objects_Of(in);
  if (!(x >= 0 && x <= table.Capacity())) return Fail(in, Detail::Object_Out_Of_Range);
  // Written before the last two checks, so n counts only when the result is true.
  n = Round_To_Int32(x);
  if (!table.Is_Live(n)) return Fail(in, Detail::Object_Missing);
  if (!supported.Has(table.Kind_Of(n))) return Fail(in, Detail::Wrong_Object_Kind);
  return true;
}

bool Real_Object(Interpreter& in, const Text& arg, KindSet supported, int32_t& n) {
  double x = 0;
  return builtins::Real_Arg(in, arg, x) && Check_Object(in, x, supported, n);
}

bool Whole_Object(Interpreter& in, const Text& arg, KindSet supported, int32_t& n) {
  int64_t w = 0;
  return builtins::Whole_Arg(in, arg, w) && Check_Object(in, static_cast<double>(w), supported, n);
}

}  // namespace vel
