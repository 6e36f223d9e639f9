// The pictures of PICTURE and IMAGE objects as plain pixels: read for FILE_SAVE and the
// clipboard, and replaced by a picture pasted from the clipboard.
#include "exec/desktop.h"
#include "exec/interpreter.h"
#include "graphics2d/drawing.h"
#include "graphics2d/graphics2d.h"
#include "graphics2d/graphics2d_internal.h"
#include "objects/window_objects.h"

namespace vel {

namespace {

// Rows in Pixels are packed with no gaps, so pixel (2, 3) of a picture 5 wide is entry 3 * 5 + 2 =
// 17. The caller must check first that Pixels holds Width * Height entries.
QImage To_Image(const DesktopPicture& p) {
  QImage image(p.Width, p.Height, QImage::Format_RGB32);
  for (int32_t y = 0; y < p.Height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint32_t* from = p.Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(p.Width);
    // The top byte is forced to 0xFF, so 0x00336699 becomes the opaque 0xFF336699;
    // Read_Object_Picture strips it again.
    for (int32_t x = 0; x < p.Width; ++x) row[x] = from[x] | 0xFF000000u;
  }
  return image;
}

}  // namespace

bool Read_Object_Picture(Interpreter& in, int32_t n, DesktopPicture& out) {
  DrawingSurface* s = Surface_Of(in, n);
  // Failing here leaves out untouched.
  if (!s || s->Image().isNull() || s->Width() <= 0 || s->Height() <= 0) return false;
  const QImage image = s->Image().convertToFormat(QImage::Format_RGB32);
  out.Width = image.width();
  out.Height = image.height();
  out.Pixels.resize(static_cast<size_t>(out.Width) * static_cast<size_t>(out.Height));
  for (int32_t y = 0; y < out.Height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uint32_t* to = out.Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out.Width);
    for (int32_t x = 0; x < out.Width; ++x) to[x] = row[x] & 0xFFFFFFu;
  }
  return true;
}

void Replace_Object_Picture(Interpreter& in, int32_t n, const DesktopPicture& picture) {
  Require_Picture_Size(in, picture.Width, picture.Height);
  // A vector shorter than its stated size would make To_Image read past its end; extra entries are
  // ignored.
  if (picture.Width <= 0 || picture.Height <= 0 ||
      picture.Pixels.size() < static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height))
    return;
  DrawingSurface* s = Surface_Of(in, n);
  if (!s) return;
  // An IMAGE takes the size of the new picture. Any other kind keeps its own size, and the white
  // fill shows wherever a smaller picture does not reach.
  if (Objects_Of(in).Kind_Of(n) == Kind::Image) {
    s->Image() = To_Image(picture);
    s->Changed();
    return;
  }
  s->Image().fill(Qt::white);
  Paste_Picture(*s, To_Image(picture), 0, 0);
}

}  // namespace vel
