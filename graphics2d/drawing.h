// The drawing algorithms of the 2D statements, on one surface with its pen and brush: points,
// lines, rectangles, circles, flood fill, clearing, copies to and from image buffers and the
// three picture effects. Everything is drawn pixel by pixel, without antialiasing.
#pragma once

#include <QImage>
#include <cstdint>

#include "graphics2d/drawing_surface.h"

namespace vel {

// The pen's pixels: (x,y) in the pen colour, whatever its width and style.
void Draw_Point(DrawingSurface& s, int32_t x, int32_t y);
// A line with the pen from a to b, both end points included; b becomes the current position.
// Wider pens are round; dashes follow the line in steps along its longer axis, in units of
// the pen width.
void Draw_Line(DrawingSurface& s, QPoint a, QPoint b);
// The rectangle with corners a and b (both included): inside with the brush, then the outline
// with the pen.
void Draw_Rectangle(DrawingSurface& s, QPoint a, QPoint b);
// The circle of radius |r| around (x,y): the pixels strictly inside with the brush, then the
// outline with the pen (the pixels nearest the circle, in order round it for the dashes).
void Draw_Circle(DrawingSurface& s, int32_t x, int32_t y, int32_t r);
// Fills with the brush the 4-connected area around (x,y) whose pixels all have the colour of
// (x,y). A hatched brush colours only its lines inside the area. Outside the surface nothing.
void Flood_Fill(DrawingSurface& s, int32_t x, int32_t y);
// Whether the brush colours pixel (x,y): every pixel for solid, lines 8 pixels apart for the
// hatches (on the surface's own grid, so neighbouring fills line up).
bool Brush_Covers(BrushStyle style, int32_t x, int32_t y);
// Every pixel of the surface white.
void Clear_To_White(DrawingSurface& s);

// The rectangle (x1,y1)-(x2,y2) of the surface, |x2-x1| by |y2-y1| pixels: columns x1 to
// x2-1 (mirrored, x1-1 down to x2, when x2 < x1), rows likewise. Pixels outside the surface
// read black.
QImage Copy_Rectangle(DrawingSurface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The whole picture with its top-left corner at (x,y), clipped to the surface.
void Paste_Picture(DrawingSurface& s, const QImage& picture, int32_t x, int32_t y);

enum class Effect { Brightness, Contrast, Gamma };
// Changes every pixel of the picture by the effect's formula with strength v (-128 to 127):
// k = v * 256 / 100 truncated; BRIGHTNESS adds (m * k) / 256 with m = (r + g + b + 2) / 3;
// CONTRAST makes each component c + ((c - 127) * k) / 256; GAMMA adds (T[m] * k) / 256 with
// m = (r + g + b) / 3 and T[i] = 255 * sqrt(i / 255) rounded half to even; divisions
// truncate towards zero, components are then clamped to 0..255.
void Apply_Effect(QImage& picture, Effect effect, int32_t v);

}  // namespace vel
