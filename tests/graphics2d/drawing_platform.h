// A recording desktop whose main window, FORM, PICTURE, IMAGE and SCENE2D objects have real
// drawing surfaces on off-screen images, and a runner that runs BASIC on it and reads pixels
// back through COLOR_PIXEL_RED, _GREEN and _BLUE.
#pragma once

#include <QColor>
#include <QImage>
#include <memory>
#include <string>
#include <string_view>

#include "exec/interpreter.h"
#include "graphics2d/drawing_surface.h"
#include "graphics2d/sprite_scene.h"
#include "tests/support/recording_desktop.h"

namespace vel::test {

// A window surface: transparent image over a background colour, cleared by Clear_Surface.
struct WindowSurface {
  QColor Background = QColor(212, 208, 200);
  QImage Image;
  DrawingSurface Surface{&Image, &Background};
  explicit WindowSurface(int w, int h) : Image(w, h, QImage::Format_ARGB32_Premultiplied) { Image.fill(Qt::transparent); }
  void Clear() { Image.fill(Qt::transparent); }
};

class SurfaceComponent : public RecordingComponent {
 public:
  SurfaceComponent(Kind kind, int* alive);
  void Set_Geometry(const Geometry& g) override;
  void Set_Colour(int32_t rgb) override;
  void Set_Stretch(bool on) override;
  void Clear_Surface() override;
  DrawingSurface* Surface() override;

 private:
  std::unique_ptr<WindowSurface> window_;   // FORM
  QImage picture_;                          // PICTURE
  std::unique_ptr<DrawingSurface> picture_surface_;
  std::unique_ptr<OwnedSurface> buffer_;    // IMAGE
  std::shared_ptr<SpriteScene> scene_;      // SCENE2D
};

class SurfaceDesktop : public RecordingDesktop {
 public:
  SurfaceDesktop() : main_(600, 480) {}
  std::unique_ptr<Component> Create(Kind kind, Component& form) override;
  DrawingSurface* Surface() override { return &main_.Surface; }
  void Clear_Surface() override {
    RecordingDesktop::Clear_Surface();
    main_.Clear();
  }
  void Set_Colour(int32_t rgb) override;
  WindowSurface& Main() { return main_; }

 private:
  WindowSurface main_;
};

class DrawingRun {
 public:
  DrawingRun();
  // Runs the program (lines separated by "\n") on this interpreter; objects stay alive after.
  DrawingRun& Run(std::string_view program);
  Interpreter& In() { return *in_; }
  SurfaceDesktop& Desk() { return *desk_; }
  int Error() const { return in_->err.Last_Number; }
  // The colour value red + 256 green + 65536 blue of pixel (x,y) of object n, read with the
  // three COLOR_PIXEL functions; -1 when a call fails.
  int32_t Pixel(int32_t n, int32_t x, int32_t y);
  // Rows y0..y1 of columns x0..x1 of object n, "/" between rows: '#' where the pixel has
  // colour `ink`, '.' elsewhere.
  std::string Pattern(int32_t n, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t ink);
  // The same, read straight from the surface's pixels (for large areas).
  std::string Surface_Pattern(DrawingSurface& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, QRgb ink);
  // The object's surface (the scene of a SCENE2D).
  DrawingSurface& Surface_Of(int32_t n);
  double Number(std::string_view expression);

 private:
  std::unique_ptr<SurfaceDesktop> desk_;
  std::unique_ptr<Interpreter> in_;
};

constexpr int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

}  // namespace vel::test
