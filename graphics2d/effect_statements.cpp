// BRIGHTNESS, CONTRAST and GAMMA: the picture effects on the image of a PICTURE, whatever the
// 2D target is.
#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "graphics2d/drawing.h"
#include "graphics2d/graphics2d.h"
#include "graphics2d/graphics2d_internal.h"
#include "objects/object_argument.h"
#include "objects/window_objects.h"

namespace vel {

namespace {

// PICTURE n, v: the number (46, 47), v (29) within -128..127 on its real value (141), then
// the object (51) and its kind (50).
template <Effect E>
void Instruction_Effect(Interpreter& in) {
  const ObjectTable& table = Objects_Of(in);
  const int32_t n = Object_Number_Argument(in, in.run.Parametre[1], table);
  const double v = Number_Argument(in, in.run.Parametre[2]);
  if (!(v >= -128 && v <= 127)) Erreur_Execution(in, Err::Value_Minus_128_To_127);
  Require_Live(in, table, n);
  if (table.Kind_Of(n) != Kind::Picture) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  DrawingSurface* s = Surface_Of(in, n);
  if (!s) return;
  Apply_Effect(s->Image(), E, Round_To_Int32(v));
  s->Changed();
}

constexpr Keyword Rows[] = {
    {"BRIGHTNESS", ArgShape::P2, Instruction_Effect<Effect::Brightness>, {}},
    {"CONTRAST", ArgShape::P2, Instruction_Effect<Effect::Contrast>, {}},
    {"GAMMA", ArgShape::P2, Instruction_Effect<Effect::Gamma>, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Effects() { return Rows; }

}  // namespace vel
