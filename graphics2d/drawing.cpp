// The drawing algorithms: our own rasterising of lines and circles (exact integer rules, so
// every statement colours the same pixels on every machine), clipped to the surface before
// the work starts, so that a shape with huge coordinates costs no more than the surface.
#include "graphics2d/drawing.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace vel {

namespace {

__extension__ typedef __int128 Wide;

// Direct access to the 32-bit pixels of a surface's image.
class Raster {
 public:
  explicit Raster(QImage& img) : img_(img) {
    const QImage::Format f = img_.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
      img_ = img_.convertToFormat(QImage::Format_RGB32);
    w_ = img_.width();
    h_ = img_.height();
    bits_ = w_ > 0 && h_ > 0 ? img_.bits() : nullptr;
    stride_ = img_.bytesPerLine();
  }
  int64_t W() const { return w_; }
  int64_t H() const { return h_; }
  bool Inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  void Put(int64_t x, int64_t y, QRgb c) {
    if (Inside(x, y)) Row(y)[x] = c | 0xFF000000u;
  }
  QRgb* Row(int64_t y) { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }

 private:
  QImage& img_;
  int64_t w_ = 0, h_ = 0;
  uchar* bits_ = nullptr;
  qsizetype stride_ = 0;
};

// The pixels of a round pen of width w, relative to its centre pixel.
std::vector<QPoint> Pen_Shape(int w) {
  std::vector<QPoint> shape;
  if (w <= 1) return {QPoint(0, 0)};
  const double c = (w - 1) / 2.0, r2 = (w / 2.0) * (w / 2.0);
  const int off = (w - 1) / 2;
  for (int j = 0; j < w; ++j)
    for (int i = 0; i < w; ++i)
      if ((i - c) * (i - c) + (j - c) * (j - c) <= r2) shape.emplace_back(i - off, j - off);
  return shape;
}

// Dash patterns: lengths of the drawn and skipped parts, in steps of the pen width.
std::span<const int> Dash_Pattern(PenStyle style) {
  static constexpr int Solid[] = {1};
  static constexpr int Dash[] = {18, 6};
  static constexpr int Dot[] = {3, 3};
  static constexpr int Dash_Dot[] = {9, 6, 3, 6};
  static constexpr int Dash_Dot_Dot[] = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case PenStyle::Solid: return Solid;
    case PenStyle::Dash: return Dash;
    case PenStyle::Dot: return Dot;
    case PenStyle::Dash_Dot: return Dash_Dot;
    case PenStyle::Dash_Dot_Dot: return Dash_Dot_Dot;
  }
  return Solid;
}

// Draws with the pen: its shape, colour and dashes, clipped.
class PenPlotter {
 public:
  PenPlotter(DrawingSurface& s) : raster_(s.Image()), pen_(s.Pen), shape_(Pen_Shape(s.Pen.Width)) {
    for (int part : Dash_Pattern(pen_.Style)) period_ += part * std::max(1, pen_.Width);
  }
  // How far outside the surface a centre pixel may be and still colour it.
  int64_t Margin() const { return pen_.Width; }
  Raster& Pixels() { return raster_; }
  // Step `step` of a line or outline: drawn unless it falls in a gap of the dashes.
  void Plot(int64_t x, int64_t y, int64_t step) {
    if (pen_.Style != PenStyle::Solid && !Dash_On(step)) return;
    for (const QPoint& d : shape_) raster_.Put(x + d.x(), y + d.y(), pen_.Colour);
  }

 private:
  bool Dash_On(int64_t step) const {
    int64_t at = step % period_;
    bool on = true;
    for (int part : Dash_Pattern(pen_.Style)) {
      const int64_t len = int64_t{part} * std::max(1, pen_.Width);
      if (at < len) return on;
      at -= len;
      on = !on;
    }
    return on;
  }
  Raster raster_;
  PenState pen_;
  std::vector<QPoint> shape_;
  int64_t period_ = 0;
};

// floor(n / d + 1/2): the nearest integer, halves upwards whichever way the line runs, so a
// line drawn from either end colours the same pixels; d > 0.
int64_t Divide_Rounded(Wide n, Wide d) {
  const Wide num = 2 * n + d, den = 2 * d;
  Wide q = num / den;
  if (num % den != 0 && num < 0) --q;
  return static_cast<int64_t>(q);
}

// Steps 0..major of the line a-b (both ends included), only those whose pixels can reach the
// surface: at most the surface's width or height plus the pen.
void Plot_Line(PenPlotter& pen, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const int64_t dx = x2 - x1, dy = y2 - y1;
  const int64_t major = std::max(std::llabs(dx), std::llabs(dy));
  if (major == 0) {
    pen.Plot(x1, y1, 0);
    return;
  }
  const bool along_x = std::llabs(dx) >= std::llabs(dy);
  const int64_t start = along_x ? x1 : y1;
  const int64_t sign = (along_x ? dx : dy) > 0 ? 1 : -1;
  const int64_t minor_start = along_x ? y1 : x1, minor_delta = along_x ? dy : dx;
  const int64_t m = pen.Margin();
  const int64_t limit = (along_x ? pen.Pixels().W() : pen.Pixels().H()) - 1 + m;
  const int64_t minor_limit = (along_x ? pen.Pixels().H() : pen.Pixels().W()) - 1 + m;
  // start + sign * t within [-m, limit]
  int64_t lo = sign > 0 ? -m - start : start - limit;
  int64_t hi = sign > 0 ? limit - start : start + m;
  lo = std::max<int64_t>(lo, 0);
  hi = std::min(hi, major);
  for (int64_t t = lo; t <= hi; ++t) {
    const int64_t a = start + sign * t;
    const int64_t b = minor_start + Divide_Rounded(static_cast<Wide>(t) * minor_delta, major);
    if (b < -m || b > minor_limit) continue;
    if (along_x)
      pen.Plot(a, b, t);
    else
      pen.Plot(b, a, t);
  }
}

uint64_t Isqrt(uint64_t v) {
  uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
  while (r > 0 && r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}

// sqrt(r^2 - i^2) rounded to the nearest integer.
int64_t Circle_Height(int64_t r, int64_t i) {
  const uint64_t v = static_cast<uint64_t>(r) * static_cast<uint64_t>(r) - static_cast<uint64_t>(i) * static_cast<uint64_t>(i);
  uint64_t y = Isqrt(v);
  // y + 1 is nearer when (y + 0.5)^2 < v, that is (2y + 1)^2 < 4v.
  if (static_cast<Wide>(2 * y + 1) * static_cast<Wide>(2 * y + 1) < static_cast<Wide>(4) * v) ++y;
  return static_cast<int64_t>(y);
}

void Plot_Circle_Outline(PenPlotter& pen, int64_t cx, int64_t cy, int64_t r) {
  if (r == 0) {
    pen.Plot(cx, cy, 0);
    return;
  }
  // Octant 1 runs from the top to the diagonal: i = 0..k with i <= height(i).
  int64_t k = static_cast<int64_t>(static_cast<double>(r) / std::sqrt(2.0));
  while (k + 1 <= r && k + 1 <= Circle_Height(r, k + 1)) ++k;
  while (k > 0 && k > Circle_Height(r, k)) --k;
  const bool diagonal = Circle_Height(r, k) == k;
  struct Octant {
    bool swap;
    int sx, sy;
    bool reverse;
    bool skip_first_always;  // the first point repeats the last of the previous octant
  };
  // Clockwise from the top, each octant continuing where the previous one ended.
  static constexpr Octant Octants[] = {
      {false, 1, -1, false, false}, {true, 1, -1, true, false}, {true, 1, 1, false, true},
      {false, 1, 1, true, false},   {false, -1, 1, false, true}, {true, -1, 1, true, false},
      {true, -1, -1, false, true},  {false, -1, -1, true, false},
  };
  const int64_t m = pen.Margin();
  int64_t base = 0;
  for (size_t o = 0; o < 8; ++o) {
    const Octant& oc = Octants[o];
    // The range of i drawn, in drawing order positions j = 0..count-1.
    int64_t first = 0, last = k;  // in i
    if (oc.reverse) {
      if (diagonal) --last;        // i = k repeats the previous octant's end
      if (o == 7) first = 1;       // i = 0 is the very first point of the outline
    } else if (oc.skip_first_always) {
      first = 1;
    }
    if (first > last) continue;
    const int64_t count = last - first + 1;
    // The i coordinate lies on x (not swapped) or y (swapped); clip it to the surface.
    const int64_t centre = oc.swap ? cy : cx;
    const int64_t sign = oc.swap ? oc.sy : oc.sx;
    const int64_t limit = (oc.swap ? pen.Pixels().H() : pen.Pixels().W()) - 1 + m;
    int64_t lo = sign > 0 ? -m - centre : centre - limit;
    int64_t hi = sign > 0 ? limit - centre : centre + m;
    lo = std::max(lo, first);
    hi = std::min(hi, last);
    for (int64_t i = lo; i <= hi; ++i) {
      const int64_t h = Circle_Height(r, i);
      const int64_t px = oc.swap ? cx + oc.sx * h : cx + oc.sx * i;
      const int64_t py = oc.swap ? cy + oc.sy * i : cy + oc.sy * h;
      const int64_t j = oc.reverse ? last - i : i - first;
      pen.Plot(px, py, base + j);
    }
    base += count;
  }
}

// The colours as the window shows them: the image itself when it is opaque, else the image
// composed over the surface's backdrop.
QImage Visible_Colours(DrawingSurface& s) {
  QImage& img = s.Image();
  if (!img.hasAlphaChannel()) return img.format() == QImage::Format_RGB32 ? img : img.convertToFormat(QImage::Format_RGB32);
  QImage out(img.size(), QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < img.width(); ++x) row[x] = *s.Pixel(x, y);
  }
  return out;
}

}  // namespace

bool Brush_Covers(BrushStyle style, int32_t x, int32_t y) {
  auto on = [](int64_t v) { return ((v % 8) + 8) % 8 == 0; };
  const int64_t xx = x, yy = y;
  switch (style) {
    case BrushStyle::Solid: return true;
    case BrushStyle::Horizontal: return on(yy);
    case BrushStyle::Vertical: return on(xx);
    case BrushStyle::Diagonal_Down: return on(xx - yy);
    case BrushStyle::Diagonal_Up: return on(xx + yy);
    case BrushStyle::Cross: return on(xx) || on(yy);
    case BrushStyle::Diagonal_Cross: return on(xx - yy) || on(xx + yy);
  }
  return true;
}

void Draw_Point(DrawingSurface& s, int32_t x, int32_t y) {
  Raster(s.Image()).Put(x, y, s.Pen.Colour);
  s.Changed();
}

void Draw_Line(DrawingSurface& s, QPoint a, QPoint b) {
  {
    PenPlotter pen(s);
    Plot_Line(pen, a.x(), a.y(), b.x(), b.y());
  }
  s.Position = b;
  s.Changed();
}

void Draw_Rectangle(DrawingSurface& s, QPoint a, QPoint b) {
  const int64_t l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
  const int64_t t = std::min(a.y(), b.y()), btm = std::max(a.y(), b.y());
  {
    Raster px(s.Image());
    const int64_t x0 = std::max<int64_t>(l, 0), x1 = std::min(r, px.W() - 1);
    for (int64_t y = std::max<int64_t>(t, 0); y <= std::min(btm, px.H() - 1); ++y)
      for (int64_t x = x0; x <= x1; ++x)
        if (Brush_Covers(s.Brush.Style, static_cast<int32_t>(x), static_cast<int32_t>(y))) px.Put(x, y, s.Brush.Colour);
  }
  PenPlotter pen(s);
  Plot_Line(pen, l, t, r, t);
  Plot_Line(pen, r, t, r, btm);
  Plot_Line(pen, r, btm, l, btm);
  Plot_Line(pen, l, btm, l, t);
  s.Changed();
}

void Draw_Circle(DrawingSurface& s, int32_t x, int32_t y, int32_t radius) {
  const int64_t r = std::llabs(static_cast<int64_t>(radius));
  const int64_t cx = x, cy = y;
  {
    Raster px(s.Image());
    // Inside: x^2 + y^2 < r^2 relative to the centre.
    const int64_t y0 = std::max<int64_t>(cy - r + 1, 0), y1 = std::min(cy + r - 1, px.H() - 1);
    for (int64_t py = y0; py <= y1; ++py) {
      const int64_t dy = py - cy;
      const uint64_t room = static_cast<uint64_t>(r * r - dy * dy - 1);
      const int64_t half = static_cast<int64_t>(Isqrt(room));
      const int64_t x0 = std::max<int64_t>(cx - half, 0), x1 = std::min(cx + half, px.W() - 1);
      for (int64_t px_ = x0; px_ <= x1; ++px_)
        if (Brush_Covers(s.Brush.Style, static_cast<int32_t>(px_), static_cast<int32_t>(py))) px.Put(px_, py, s.Brush.Colour);
    }
  }
  PenPlotter pen(s);
  Plot_Circle_Outline(pen, cx, cy, r);
  s.Changed();
}

void Flood_Fill(DrawingSurface& s, int32_t x, int32_t y) {
  const std::optional<QRgb> seed = s.Pixel(x, y);
  if (!seed) return;
  const QImage seen = Visible_Colours(s);
  const int64_t w = seen.width(), h = seen.height();
  const QRgb c = *seed | 0xFF000000u;
  auto colour = [&](int64_t px, int64_t py) { return reinterpret_cast<const QRgb*>(seen.constScanLine(static_cast<int>(py)))[px] | 0xFF000000u; };
  // Scan lines with an explicit stack of seeds: no recursion, so no size of area can
  // overflow the call stack.
  std::vector<uint8_t> in_area(static_cast<size_t>(w * h), 0);
  auto marked = [&](int64_t px, int64_t py) { return in_area[static_cast<size_t>(py * w + px)] != 0; };
  std::vector<std::pair<int64_t, int64_t>> seeds{{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (marked(sx, sy) || colour(sx, sy) != c) continue;
    int64_t l = sx, r = sx;
    while (l > 0 && !marked(l - 1, sy) && colour(l - 1, sy) == c) --l;
    while (r + 1 < w && !marked(r + 1, sy) && colour(r + 1, sy) == c) ++r;
    for (int64_t i = l; i <= r; ++i) in_area[static_cast<size_t>(sy * w + i)] = 1;
    for (int64_t ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool run = false;
      for (int64_t i = l; i <= r; ++i) {
        const bool fits = !marked(i, ny) && colour(i, ny) == c;
        if (fits && !run) seeds.emplace_back(i, ny);
        run = fits;
      }
    }
  }
  Raster px(s.Image());
  for (int64_t py = 0; py < h; ++py)
    for (int64_t i = 0; i < w; ++i)
      if (marked(i, py) && Brush_Covers(s.Brush.Style, static_cast<int32_t>(i), static_cast<int32_t>(py)))
        px.Put(i, py, s.Brush.Colour);
  s.Changed();
}

void Clear_To_White(DrawingSurface& s) {
  s.Image().fill(qRgb(255, 255, 255));
  s.Changed();
}

QImage Copy_Rectangle(DrawingSurface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t w = std::llabs(int64_t{x2} - x1), h = std::llabs(int64_t{y2} - y1);
  QImage out(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
  if (w == 0 || h == 0) return out;
  out.fill(qRgb(0, 0, 0));
  const QImage seen = Visible_Colours(s);
  for (int64_t j = 0; j < h; ++j) {
    const int64_t sy = y2 >= y1 ? y1 + j : y1 - 1 - j;
    if (sy < 0 || sy >= seen.height()) continue;
    const QRgb* from = reinterpret_cast<const QRgb*>(seen.constScanLine(static_cast<int>(sy)));
    QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(static_cast<int>(j)));
    for (int64_t i = 0; i < w; ++i) {
      const int64_t sx = x2 >= x1 ? x1 + i : x1 - 1 - i;
      if (sx >= 0 && sx < seen.width()) to[i] = from[sx] | 0xFF000000u;
    }
  }
  return out;
}

void Paste_Picture(DrawingSurface& s, const QImage& picture, int32_t x, int32_t y) {
  const QImage src = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
  {
    Raster px(s.Image());
    const int64_t j0 = std::max<int64_t>(0, -int64_t{y}), j1 = std::min<int64_t>(src.height(), px.H() - y);
    const int64_t i0 = std::max<int64_t>(0, -int64_t{x}), i1 = std::min<int64_t>(src.width(), px.W() - x);
    for (int64_t j = j0; j < j1; ++j) {
      const QRgb* from = reinterpret_cast<const QRgb*>(src.constScanLine(static_cast<int>(j)));
      QRgb* to = px.Row(y + j);
      for (int64_t i = i0; i < i1; ++i) to[x + i] = from[i] | 0xFF000000u;
    }
  }
  s.Changed();
}

void Apply_Effect(QImage& picture, Effect effect, int32_t v) {
  const int32_t k = v * 256 / 100;
  if (k == 0) return;
  if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32 &&
      picture.format() != QImage::Format_ARGB32_Premultiplied)
    picture = picture.convertToFormat(QImage::Format_RGB32);
  std::array<int32_t, 256> table{};
  if (effect == Effect::Gamma)
    for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i)] = static_cast<int32_t>(std::nearbyint(255.0 * std::sqrt(i / 255.0)));
  auto clamp = [](int32_t c) { return std::clamp(c, 0, 255); };
  for (int y = 0; y < picture.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      int32_t r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
      switch (effect) {
        case Effect::Brightness: {
          const int32_t d = (r + g + b + 2) / 3 * k / 256;
          r += d, g += d, b += d;
          break;
        }
        case Effect::Contrast:
          r += (r - 127) * k / 256;
          g += (g - 127) * k / 256;
          b += (b - 127) * k / 256;
          break;
        case Effect::Gamma: {
          const int32_t d = table[static_cast<size_t>((r + g + b) / 3)] * k / 256;
          r += d, g += d, b += d;
          break;
        }
      }
      row[x] = qRgb(clamp(r), clamp(g), clamp(b));
    }
  }
}

}  // namespace vel
