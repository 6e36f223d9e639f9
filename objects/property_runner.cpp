// The property runner: the object-number, value, existence and kind checks of every property
// statement in their fixed order, then the row's apply function.
#include "objects/property_runner.h"

#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "objects/object_argument.h"

namespace vel {

namespace {

// Evaluates the value arguments left to right into the call; a number is checked against its
// range on the real value, then rounded.
void Read_Values(Interpreter& in, const PropertyRow& row, PropertyCall& call) {
  const int count = Value_Count(row.Shape);
  for (int i = 0; i < count; ++i) {
    const size_t v = static_cast<size_t>(i);
    const ValueArg& arg = row.Values[v];
    const Text& text = in.run.Parametre[v + 2];
    if (arg.Type == ValueType::Text) {
      call.Texts[v] = Text_Argument(in, text);
      continue;
    }
    const double x = Number_Argument(in, text);
    if (arg.Check != Range::None) {
      const RangeRule rule = Rule_Of(arg.Check);
      if (x < rule.Low || x > rule.High) Erreur_Execution(in, rule.Error);
    }
    call.Numbers[v] = Round_To_Int32(x);
  }
}

}  // namespace

void Run_Property(Interpreter& in, const PropertyRow& row, const ObjectDirectory& objects) {
  const int32_t n = Object_Number_Argument(in, in.run.Parametre[1], objects);
  PropertyCall call{in, n, Kind::Form0};
  if (row.Checks == Order::Existence_Then_Values) {
    Require_Live(in, objects, n);
    Read_Values(in, row, call);
  } else {
    Read_Values(in, row, call);
    Require_Live(in, objects, n);
  }
  call.Of = objects.Kind_Of(n);
  if (row.Silent.Has(call.Of)) return;
  if (!row.Accepts.Has(call.Of)) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  row.Apply(call);
}

}  // namespace vel
