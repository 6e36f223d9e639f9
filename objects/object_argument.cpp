// The object-number argument: evaluation, the range on the real value, rounding half to even,
// and the liveness of the entry.
#include "objects/object_argument.h"

#include "eval/number_format.h"
#include "exec/arguments.h"

namespace vel {

int32_t Object_Number_Argument(Interpreter& in, std::string_view text, const ObjectDirectory& objects) {
  const double x = Number_Argument(in, text, Err::Bad_Object_Number_Expression);
  // The range is checked before rounding: with capacity 35, 35.4 is out of range.
  if (x < 0 || x > objects.Capacity()) Erreur_Execution(in, Err::Object_Number_Out_Of_Range);
  return Round_To_Int32(x);
}

void Require_Live(Interpreter& in, const ObjectDirectory& objects, int32_t n) {
  if (!objects.Is_Live(n)) Erreur_Execution(in, Err::Object_Not_Created);
}

}  // namespace vel
