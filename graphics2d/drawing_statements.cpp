// The 2D drawing statements: the 2D target, clearing, points, lines and polylines,
// rectangles, circles, flood fill, the pen and the brush, and the copies between the target
// and IMAGE buffers.
#include <cmath>

#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "graphics2d/drawing.h"
#include "graphics2d/graphics2d.h"
#include "graphics2d/graphics2d_internal.h"
#include "graphics2d/picture_files.h"
#include "objects/object_argument.h"
#include "objects/window_objects.h"

namespace vel {

// Runs the 2D statements by turning their arguments into integers, points and colours and then
// acting on the surface of the current target. The target is kept as an object number in
// in.targets.Target_2D, so its surface is looked up afresh by the statements that draw. Arguments
// are read from in.run.Parametre, counted from 1, before that lookup, so an argument error comes
// ahead of a target error. Pen, brush and current position live in the surface: they last from one
// statement to the next and are separate for each target. The table at the end ties each statement
// name to its argument shape and handler.
Graphics2DState& Graphics_Of(Interpreter& in) { return *in.graphics2d; }
const Graphics2DState& Graphics_Of(const Interpreter& in) { return *in.graphics2d; }

// The result can be null, which is why callers test it before drawing.
DrawingSurface* Surface_Of(Interpreter& in, int32_t n) { return Component_Of(in, n).Surface(); }

// Checks the target again at each use, because the object chosen by 2D_TARGET_IS may no longer be
// live. Number 0 skips the check. A null result means there is nothing to draw on, and the
// statements then leave pixels and pen alone.
DrawingSurface* Target_Surface(Interpreter& in) {
  const int32_t t = in.targets.Target_2D;
  if (t != 0) {
    const ObjectTable& table = Objects_Of(in);
    const Kind k = table.Kind_Of(t);
    if (!table.Is_Live(t) || (k != Kind::Form && k != Kind::Picture)) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  }
  return Surface_Of(in, t);
}

int32_t Integer_Argument(Interpreter& in, std::string_view text) { return Round_To_Int32(Number_Argument(in, text)); }

// The range is tested before rounding, so 255.4 is refused although it would round to 255, and
// -0.3 although it would round to 0. The negated test also refuses NaN, which fails both
// comparisons.
int32_t Component_Argument(Interpreter& in, std::string_view text) {
  const double v = Number_Argument(in, text);
  if (!(v >= 0 && v <= 255)) Erreur_Execution(in, Err::Value_0_To_255);
  return Round_To_Int32(v);
}

void Require_Picture_Size(Interpreter& in, int64_t w, int64_t h) {
  // The sides are tested before the product. Differences of two 32-bit coordinates can reach
  // 4294967295, and the product of two such sides would overflow int64_t; the short circuit keeps
  // it from being computed.
  if (w > Max_Picture_Side || h > Max_Picture_Side || w * h > Max_Picture_Pixels)
    Erreur_Execution(in, Err::Value_Above_Object_Size);
}

void Clear_2D_Target(Interpreter& in) {
  // Comes first for its check of the target, ahead of the reset of the print position. The
  // position is reset even when the surface is null.
  DrawingSurface* s = Target_Surface(in);
  in.print.X = 0;
  in.print.Y = 0;
  const int32_t t = in.targets.Target_2D;
  if (t == 0 || Objects_Of(in).Kind_Of(t) == Kind::Form) {
    // A window: everything drawn goes, its background shows.
    Component_Of(in, t).Clear_Surface();
  } else if (s) {
    // A picture has its pixels painted white, where a window gets its own background back.
    Clear_To_White(*s);
  }
}

namespace {

// Reads x from Parametre[first] and y from the next one, in that order, so an error in x is met
// first. With first = 3 it takes parameters 3 and 4, the second point of a line.
QPoint Point_Arguments(Interpreter& in, int first) {
  const int32_t x = Integer_Argument(in, in.run.Parametre[first]);
  const int32_t y = Integer_Argument(in, in.run.Parametre[first + 1]);
  return {x, y};
}

// Takes red, green and blue from three consecutive parameters, each checked in turn; qRgb makes
// the colour opaque.
QRgb Colour_Arguments(Interpreter& in, int first) {
  const int32_t r = Component_Argument(in, in.run.Parametre[first]);
  const int32_t g = Component_Argument(in, in.run.Parametre[first + 1]);
  const int32_t b = Component_Argument(in, in.run.Parametre[first + 2]);
  return qRgb(r, g, b);
}

// IMAGE n of the copies: an arithmetic expression (29), then 0 to the highest object
// number on the real value (47).
int32_t Image_Number(Interpreter& in) {
  const double x = Number_Argument(in, in.run.Parametre[1]);
  // Both bounds are whole numbers, so rounding an accepted value cannot leave the range. Whether
  // the object is live and an IMAGE is tested later by the callers.
  if (!(x >= 0 && x <= Objects_Of(in).Capacity())) Erreur_Execution(in, Err::Object_Number_Out_Of_Range);
  return Round_To_Int32(x);
}

// The buffer of live object n, after the target's check: another kind than IMAGE has none
// (error 50).
DrawingSurface* Image_Buffer(Interpreter& in, int32_t n) {
  if (Objects_Of(in).Kind_Of(n) != Kind::Image) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  return Surface_Of(in, n);
}

}  // namespace

// 2D_TARGET_IS n: FORM0 (0), a FORM or a PICTURE.
void Instruction_2D_TARGET_IS(Interpreter& in) {
  const ObjectTable& table = Objects_Of(in);
  const int32_t n = Object_Number_Argument(in, in.run.Parametre[1], table);
  Require_Live(in, table, n);
  const Kind k = table.Kind_Of(n);
  if (n != 0 && k != Kind::Form && k != Kind::Picture) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  // Stored only after the number, liveness and kind checks.
  in.targets.Target_2D = n;
}

void Instruction_2D_CLEAR(Interpreter& in) { Clear_2D_Target(in); }

void Instruction_2D_POINT(Interpreter& in) {
  const QPoint p = Point_Arguments(in, 1);
  if (DrawingSurface* s = Target_Surface(in)) Draw_Point(*s, p.x(), p.y());
}

void Instruction_2D_LINE(Interpreter& in) {
  const QPoint a = Point_Arguments(in, 1);
  const QPoint b = Point_Arguments(in, 3);
  if (DrawingSurface* s = Target_Surface(in)) Draw_Line(*s, a, b);
}

// Draws nothing: it only moves the position from which the next 2D_POLY_TO starts.
void Instruction_2D_POLY_FROM(Interpreter& in) {
  const QPoint p = Point_Arguments(in, 1);
  if (DrawingSurface* s = Target_Surface(in)) s->Position = p;
}

// Draw_Line leaves the position at p, so calls chain: from 10,10, then to 50,10, then to 50,40
// gives two joined lines. A 2D_LINE in between moves the starting point too.
void Instruction_2D_POLY_TO(Interpreter& in) {
  const QPoint p = Point_Arguments(in, 1);
  if (DrawingSurface* s = Target_Surface(in)) Draw_Line(*s, s->Position, p);
}

void Instruction_2D_RECTANGLE(Interpreter& in) {
  const QPoint a = Point_Arguments(in, 1);
  const QPoint b = Point_Arguments(in, 3);
  if (DrawingSurface* s = Target_Surface(in)) Draw_Rectangle(*s, a, b);
}

void Instruction_2D_CIRCLE(Interpreter& in) {
  const QPoint c = Point_Arguments(in, 1);
  const int32_t r = Integer_Argument(in, in.run.Parametre[3]);
  if (DrawingSurface* s = Target_Surface(in)) Draw_Circle(*s, c.x(), c.y(), r);
}

// The brush takes the fill colour only once every argument passed its checks.
void Instruction_2D_FLOOD(Interpreter& in) {
  const QPoint p = Point_Arguments(in, 1);
  const QRgb colour = Colour_Arguments(in, 3);
  DrawingSurface* s = Target_Surface(in);
  if (!s) return;
  // The colour stays in the brush after the fill, so later rectangles and circles use it as well.
  // The brush style is untouched, and a hatched brush floods with its hatch.
  s->Brush.Colour = colour;
  Flood_Fill(*s, p.x(), p.y());
  Let_Messages_Run(in);
}

void Instruction_2D_PEN_COLOR(Interpreter& in) {
  const QRgb colour = Colour_Arguments(in, 1);
  if (DrawingSurface* s = Target_Surface(in)) s->Pen.Colour = colour;
}

// The width is checked on the real value: 0.6 and 20.4 are refused.
void Instruction_2D_PEN_WIDTH(Interpreter& in) {
  const double w = Number_Argument(in, in.run.Parametre[1]);
  if (!(w >= 1 && w <= 20)) Erreur_Execution(in, Err::Value_1_To_20);
  if (DrawingSurface* s = Target_Surface(in)) s->Pen.Width = Round_To_Int32(w);
}

// The style is a template argument because a table row needs a handler that takes only the
// interpreter; each style gets its own instance.
template <PenStyle Style>
void Instruction_Pen_Style(Interpreter& in) {
  if (DrawingSurface* s = Target_Surface(in)) s->Pen.Style = Style;
}

void Instruction_2D_FILL_COLOR(Interpreter& in) {
  const QRgb colour = Colour_Arguments(in, 1);
  if (DrawingSurface* s = Target_Surface(in)) s->Brush.Colour = colour;
}

template <BrushStyle Style>
void Instruction_Brush_Style(Interpreter& in) {
  if (DrawingSurface* s = Target_Surface(in)) s->Brush.Style = Style;
}

// 2D_IMAGE_COPY n,x1,y1,x2,y2: the buffer of IMAGE n becomes that rectangle of the target.
void Instruction_2D_IMAGE_COPY(Interpreter& in) {
  const int32_t n = Image_Number(in);
  // Liveness is tested before the coordinates are evaluated, whereas 2D_IMAGE_PASTE tests it after
  // them.
  Require_Live(in, Window_Objects(in), n);
  const QPoint a = Point_Arguments(in, 2);
  const QPoint b = Point_Arguments(in, 4);
  DrawingSurface* s = Target_Surface(in);
  DrawingSurface* buffer = Image_Buffer(in, n);
  // Widened to 64 bits before subtracting: from -2000000000 to 2000000000 is 4000000000, too large
  // for int32_t. The size must be checked before Copy_Rectangle builds the image.
  Require_Picture_Size(in, std::llabs(int64_t{b.x()} - a.x()), std::llabs(int64_t{b.y()} - a.y()));
  // The buffer's old image is replaced whole and takes the rectangle's size: 10,10,30,25 gives 20
  // by 15 pixels.
  if (buffer && s) buffer->Image() = Copy_Rectangle(*s, a.x(), a.y(), b.x(), b.y());
  Let_Messages_Run(in);
}

// 2D_IMAGE_PASTE n,x,y: the whole buffer of IMAGE n at (x,y) of the target.
void Instruction_2D_IMAGE_PASTE(Interpreter& in) {
  const int32_t n = Image_Number(in);
  const QPoint p = Point_Arguments(in, 2);
  Require_Live(in, Window_Objects(in), n);
  DrawingSurface* s = Target_Surface(in);
  DrawingSurface* buffer = Image_Buffer(in, n);
  if (buffer && s) Paste_Picture(*s, buffer->Image(), p.x(), p.y());
  Let_Messages_Run(in);
}

namespace {

// The shape must supply as many parameters as the handler reads: 2D_IMAGE_COPY has P5 for the
// image number and two points, 2D_FLOOD has P5 for a point and three colour components.
constexpr Keyword Rows[] = {
    {"2D_TARGET_IS", ArgShape::A1, Instruction_2D_TARGET_IS, {}},
    {"2D_CLEAR", ArgShape::None, Instruction_2D_CLEAR, {}},
    {"2D_POINT", ArgShape::P2, Instruction_2D_POINT, {}},
    {"2D_LINE", ArgShape::P4, Instruction_2D_LINE, {}},
    {"2D_POLY_FROM", ArgShape::P2, Instruction_2D_POLY_FROM, {}},
    {"2D_POLY_TO", ArgShape::P2, Instruction_2D_POLY_TO, {}},
    {"2D_RECTANGLE", ArgShape::P4, Instruction_2D_RECTANGLE, {}},
    {"2D_CIRCLE", ArgShape::P3, Instruction_2D_CIRCLE, {}},
    {"2D_FLOOD", ArgShape::P5, Instruction_2D_FLOOD, {}},
    {"2D_PEN_COLOR", ArgShape::P3, Instruction_2D_PEN_COLOR, {}},
    {"2D_PEN_WIDTH", ArgShape::A1, Instruction_2D_PEN_WIDTH, {}},
    {"2D_PEN_SOLID", ArgShape::None, Instruction_Pen_Style<PenStyle::Solid>, {}},
    {"2D_PEN_DASH", ArgShape::None, Instruction_Pen_Style<PenStyle::Dash>, {}},
    {"2D_PEN_DOT", ArgShape::None, Instruction_Pen_Style<PenStyle::Dot>, {}},
    {"2D_PEN_DASH_DOT", ArgShape::None, Instruction_Pen_Style<PenStyle::Dash_Dot>, {}},
    {"2D_PEN_DASH_DOT_DOT", ArgShape::None, Instruction_Pen_Style<PenStyle::Dash_Dot_Dot>, {}},
    {"2D_FILL_COLOR", ArgShape::P3, Instruction_2D_FILL_COLOR, {}},
    {"2D_FILL_SOLID", ArgShape::None, Instruction_Brush_Style<BrushStyle::Solid>, {}},
    {"2D_FILL_HORIZONTAL", ArgShape::None, Instruction_Brush_Style<BrushStyle::Horizontal>, {}},
    {"2D_FILL_VERTICAL", ArgShape::None, Instruction_Brush_Style<BrushStyle::Vertical>, {}},
    {"2D_FILL_DIAGONAL_DOWN", ArgShape::None, Instruction_Brush_Style<BrushStyle::Diagonal_Down>, {}},
    {"2D_FILL_DIAGONAL_UP", ArgShape::None, Instruction_Brush_Style<BrushStyle::Diagonal_Up>, {}},
    {"2D_FILL_CROSS", ArgShape::None, Instruction_Brush_Style<BrushStyle::Cross>, {}},
    {"2D_FILL_DIAGONAL_CROSS", ArgShape::None, Instruction_Brush_Style<BrushStyle::Diagonal_Cross>, {}},
    {"2D_IMAGE_COPY", ArgShape::P5, Instruction_2D_IMAGE_COPY, {}},
    {"2D_IMAGE_PASTE", ArgShape::P3, Instruction_2D_IMAGE_PASTE, {}},
};

}  // namespace

// The span stays valid for the whole run, since Rows has static storage.
std::span<const Keyword> Keywords_Drawing_2D() { return Rows; }

}  // namespace vel
