// Drawing surfaces: pixels read as the window shows them (the image over its backdrop) and
// written opaque.
#include "graphics2d/drawing_surface.h"

namespace vel {

DrawingSurface::DrawingSurface(QImage* image, const QColor* backdrop, std::function<void()> changed)
    : image_(image), backdrop_(backdrop), changed_(std::move(changed)) {}

std::optional<QRgb> DrawingSurface::Pixel(int x, int y) {
  const QImage& img = Image();
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return std::nullopt;
  const QRgb p = img.pixel(x, y);
  if (!img.hasAlphaChannel()) return p | 0xFF000000u;
  // Premultiplied or not, what the window shows is the image composed over its backdrop.
  const QRgb under = backdrop_ ? backdrop_->rgb() : qRgb(255, 255, 255);
  const int a = qAlpha(p);
  if (a == 255) return p;
  const QRgb s = img.format() == QImage::Format_ARGB32 ? qPremultiply(p) : p;
  auto mix = [a](int src, int dst) { return src + (dst * (255 - a) + 127) / 255; };
  return qRgb(mix(qRed(s), qRed(under)), mix(qGreen(s), qGreen(under)), mix(qBlue(s), qBlue(under)));
}

void DrawingSurface::Set_Pixel(int x, int y, QRgb colour) {
  QImage& img = Image();
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
  img.setPixel(x, y, colour | 0xFF000000u);
}

}  // namespace vel
