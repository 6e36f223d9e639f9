// The functions that read pixels and sprites: COLOR_PIXEL_RED, _GREEN and _BLUE of FORM0, a
// FORM or a PICTURE, and SPRITE_EXISTS with the sprite position and size functions.
#include "eval/builtin_args.h"
#include "graphics2d/graphics2d.h"
#include "graphics2d/graphics2d_internal.h"
#include "graphics2d/sprite_table.h"
#include "objects/window_objects.h"

namespace vel {

namespace {

using builtins::Fail;
using builtins::Integer_Result;
using builtins::With_Side_Effects;
using Args = std::span<const Text>;

constexpr KindSet Pixel_Kinds{Kind::Form0, Kind::Form, Kind::Picture};

// The object check: range on the real value, liveness, kind.
bool Pixel_Object(Interpreter& in, const Text& arg, int32_t& n) {
  double x = 0;
  if (!builtins::Real_Arg(in, arg, x)) return false;
  const ObjectTable& table = Objects_Of(in);
  if (!(x >= 0 && x <= table.Capacity())) return Fail(in, Detail::Object_Out_Of_Range);
  n = Round_To_Int32(x);
  if (!table.Is_Live(n)) return Fail(in, Detail::Object_Missing);
  if (!Pixel_Kinds.Has(table.Kind_Of(n))) return Fail(in, Detail::Wrong_Object_Kind);
  return true;
}

// A pixel coordinate after the object check: negative fails.
bool Coordinate(Interpreter& in, const Text& arg, int32_t& v) {
  double x = 0;
  if (!builtins::Real_Arg(in, arg, x)) return false;
  if (x < 0) return Fail(in, builtins::Negative);
  v = Round_To_Int32(x);
  return true;
}

// One component of the pixel as the window shows it. A pixel beyond the surface (or an
// object the platform gives no surface) reads 255 in every component.
template <int Shift>
bool Colour_Pixel(Interpreter& in, Args a, FunctionResult& out) {
  int32_t n = 0, x = 0, y = 0;
  if (!Pixel_Object(in, a[0], n) || !Coordinate(in, a[1], x) || !Coordinate(in, a[2], y)) return false;
  std::optional<QRgb> p;
  if (DrawingSurface* s = Surface_Of(in, n)) p = s->Pixel(x, y);
  const uint32_t rgb = p ? static_cast<uint32_t>(qRed(*p) | qGreen(*p) << 8 | qBlue(*p) << 16) : 0xFFFFFFu;
  return Integer_Result(out, (rgb >> Shift) & 0xFF);
}

bool Sprite_Exists_Fn(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!builtins::Real_Arg(in, a[0], x)) return false;
  const bool in_range = x >= 1 && x <= Graphics_Of(in).Highest();
  return builtins::Logical_Result(out, in_range && Sprite_Exists(in, Round_To_Int32(x)));
}

// The sprite check of the readers: the range on the real value, then existence.
bool Existing_Sprite(Interpreter& in, const Text& arg, Sprite*& s) {
  double x = 0;
  if (!builtins::Real_Arg(in, arg, x)) return false;
  if (!(x >= 1 && x <= Graphics_Of(in).Highest())) return Fail(in, Detail::Sprite_Out_Of_Range);
  const int32_t n = Round_To_Int32(x);
  if (!Sprite_Exists(in, n)) return Fail(in, Detail::Sprite_Missing);
  s = Graphics_Of(in).Sprites[static_cast<size_t>(n)].Self.get();
  return true;
}

template <int32_t Sprite::*Field>
bool Sprite_Field(Interpreter& in, Args a, FunctionResult& out) {
  Sprite* s = nullptr;
  if (!Existing_Sprite(in, a[0], s)) return false;
  return Integer_Result(out, s->*Field);
}

constexpr Builtin Pixel_Rows[] = {
    {"COLOR_PIXEL_RED", "F(N,N,N)", Colour_Pixel<0>, With_Side_Effects},
    {"COLOR_PIXEL_GREEN", "F(N,N,N)", Colour_Pixel<8>, With_Side_Effects},
    {"COLOR_PIXEL_BLUE", "F(N,N,N)", Colour_Pixel<16>, With_Side_Effects},
};

constexpr Builtin Sprite_Rows[] = {
    {"SPRITE_EXISTS", "F(N)", Sprite_Exists_Fn, With_Side_Effects},
    {"SPRITE_X_POSITION", "F(N)", Sprite_Field<&Sprite::Left>, With_Side_Effects},
    {"SPRITE_Y_POSITION", "F(N)", Sprite_Field<&Sprite::Top>, With_Side_Effects},
    {"SPRITE_WIDTH", "F(N)", Sprite_Field<&Sprite::Width>, With_Side_Effects},
    {"SPRITE_HEIGHT", "F(N)", Sprite_Field<&Sprite::Height>, With_Side_Effects},
};

}  // namespace

std::span<const Builtin> Pixel_Builtins() { return Pixel_Rows; }
std::span<const Builtin> Sprite_Builtins() { return Sprite_Rows; }

}  // namespace vel
