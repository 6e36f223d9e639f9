// What the 2D statement families share inside graphics2d/: the run's 2D state, the surface of
// an object, the 2D target's surface and the checked colour and coordinate arguments.
#pragma once

#include <QImage>
#include <cstdint>
#include <string_view>

#include "graphics2d/drawing_surface.h"
#include "graphics2d/graphics2d_state.h"

namespace vel {

struct Interpreter;

Graphics2DState& Graphics_Of(Interpreter& in);
const Graphics2DState& Graphics_Of(const Interpreter& in);

// The drawing surface of live object n (FORM0 for 0); null when the platform gives it none
// (the recording components of tests, a kind without a picture).
DrawingSurface* Surface_Of(Interpreter& in, int32_t n);
// The surface of the 2D target: error 50 unless it is FORM0, a FORM or a PICTURE. Null when
// the platform gives it no surface: the statement then draws nothing.
DrawingSurface* Target_Surface(Interpreter& in);

// A numeric argument rounded half to even (error 29 with the detail).
int32_t Integer_Argument(Interpreter& in, std::string_view text);
// A colour component: evaluated (29), 0 to 255 on the real value (75), then rounded.
int32_t Component_Argument(Interpreter& in, std::string_view text);

// The colour value of a program: red + 256 x green + 65536 x blue.
inline QRgb Rgb_Of_Value(int32_t value) { return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// A picture a program may make (IMAGE buffers, scaled sprites): error 158 when either side
// or the pixel count is beyond what the machine can hold.
void Require_Picture_Size(Interpreter& in, int64_t w, int64_t h);

}  // namespace vel
