// A drawing surface: the picture one window object draws into, with its pen, brush and
// current position, and the request that shows changed pixels in the surface's window.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <functional>
#include <optional>

namespace vel {

class SpriteScene;

enum class PenStyle { Solid, Dash, Dot, Dash_Dot, Dash_Dot_Dot };
enum class BrushStyle { Solid, Horizontal, Vertical, Diagonal_Down, Diagonal_Up, Cross, Diagonal_Cross };

struct PenState {
  QRgb Colour = qRgb(0, 0, 0);
  int Width = 1;
  PenStyle Style = PenStyle::Solid;
};

struct BrushState {
  QRgb Colour = qRgb(255, 255, 255);
  BrushStyle Style = BrushStyle::Solid;
};

class DrawingSurface {
 public:
  // `image` belongs to the window that shows it and may be replaced there by a larger one:
  // the surface reads it through the pointer each time. `backdrop`, when given, is the colour
  // the window shows where the image is transparent (a window's background). `changed` asks
  // the window to show the new pixels.
  explicit DrawingSurface(QImage* image, const QColor* backdrop = nullptr, std::function<void()> changed = {});
  virtual ~DrawingSurface() = default;
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  virtual QImage& Image() { return *image_; }
  int Width() { return Image().width(); }
  int Height() { return Image().height(); }
  // The colour the user sees at (x,y), the image over the backdrop; none outside the image.
  std::optional<QRgb> Pixel(int x, int y);
  // Sets one pixel, opaque; outside the image nothing happens.
  void Set_Pixel(int x, int y, QRgb colour);
  void Changed() {
    if (changed_) changed_();
  }
  void Set_Change_Request(std::function<void()> changed) { changed_ = std::move(changed); }

  // The sprite scene this surface is, for a SCENE2D; none for the other surfaces.
  virtual SpriteScene* Scene() { return nullptr; }

  PenState Pen;
  BrushState Brush;
  QPoint Position;  // where the next 2D_POLY_TO line starts

 private:
  QImage* image_;
  const QColor* backdrop_;
  std::function<void()> changed_;
};

// A surface that holds its own image: IMAGE buffers, sprite scenes, tests.
class OwnedSurface : public DrawingSurface {
 public:
  explicit OwnedSurface(QImage image = QImage(0, 0, QImage::Format_RGB32))
      : DrawingSurface(&own_), own_(std::move(image)) {}

 private:
  QImage own_;
};

}  // namespace vel
