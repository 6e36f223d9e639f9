// The drawing test platform: surfaces at the sizes the creation statements give, colours
// applied as the Qt components apply them, pixels read back through the functions.
#include "tests/graphics2d/drawing_platform.h"

#include "eval/evaluator.h"
#include "host/pipeline.h"
#include "host/source_text.h"
#include "objects/window_objects.h"

namespace vel::test {

namespace {

// Gives each recorded component real pixels in memory, so BASIC drawing can be checked without a
// screen. Create attaches a surface that depends on the object's kind, and the setters record the
// call through the base class before they apply it to that surface. DrawingRun runs a program on
// such a desktop, then reads pixels back through the interpreter's own functions or directly from
// a surface. Colours arrive with red in the low byte and are turned here into Qt's order.
QRgb Rgb_Of(int32_t v) { return qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

}  // namespace

SurfaceComponent::SurfaceComponent(Kind kind, int* alive) : RecordingComponent(kind, alive) {
  switch (kind) {
    case Kind::Form:
      window_ = std::make_unique<WindowSurface>(320, 240);
      break;
    case Kind::Picture:
      // The surface holds the address of picture_, so the image has to stay this member for the
      // component's whole life.
      picture_ = QImage(105, 105, QImage::Format_RGB32);
      picture_.fill(Qt::white);
      picture_surface_ = std::make_unique<DrawingSurface>(&picture_);
      break;
    case Kind::Image:
      buffer_ = std::make_unique<OwnedSurface>();
      break;
    case Kind::Scene2D:
      scene_ = std::make_shared<SpriteScene>();
      break;
    default:
      break;
  }
}

void SurfaceComponent::Set_Geometry(const Geometry& g) {
  RecordingComponent::Set_Geometry(g);
  // A resize keeps the overlap at the top left and shows white elsewhere: going from 105 by 105 to
  // 200 by 50 keeps 105 columns and 50 rows. Sizes below 1 become 1, so the image is never null.
  if (picture_surface_ && picture_.size() != QSize(g.Width, g.Height)) {
    QImage grown(std::max(g.Width, 1), std::max(g.Height, 1), QImage::Format_RGB32);
    grown.fill(Qt::white);
    for (int y = 0; y < std::min(grown.height(), picture_.height()); ++y)
      for (int x = 0; x < std::min(grown.width(), picture_.width()); ++x) grown.setPixel(x, y, picture_.pixel(x, y));
    picture_ = grown;
  }
  if (scene_) scene_->Resize(g.Width, g.Height);
}

void SurfaceComponent::Set_Colour(int32_t rgb) {
  RecordingComponent::Set_Colour(rgb);
  // Colouring a picture fills it and wipes earlier drawing, while a window only changes the
  // background behind its transparent image.
  if (picture_surface_) picture_.fill(Rgb_Of(rgb));
  if (scene_) scene_->Set_Colour(Rgb_Of(rgb));
  if (window_) window_->Background = QColor(Rgb_Of(rgb));
}

void SurfaceComponent::Set_Stretch(bool on) {
  RecordingComponent::Set_Stretch(on);
  if (scene_) scene_->Set_Stretch(on);
}

void SurfaceComponent::Clear_Surface() {
  if (window_) window_->Clear();
}

DrawingSurface* SurfaceComponent::Surface() {
  // At most one of the four members is set, according to the kind; the other kinds fall through to
  // a null scene_ and return null.
  if (window_) return &window_->Surface;
  if (picture_surface_) return picture_surface_.get();
  if (buffer_) return buffer_.get();
  return scene_.get();
}

std::unique_ptr<Component> SurfaceDesktop::Create(Kind kind, Component& form) {
  auto part = std::make_unique<SurfaceComponent>(kind, &Components_Alive);
  part->Props.Parent = &form;
  return part;
}

void SurfaceDesktop::Set_Colour(int32_t rgb) {
  RecordingDesktop::Set_Colour(rgb);
  main_.Background = QColor(Rgb_Of(rgb));
}

// desk_ is declared before in_, so it exists before the interpreter is built on it and is
// destroyed after it.
DrawingRun::DrawingRun() : desk_(std::make_unique<SurfaceDesktop>()), in_(std::make_unique<Interpreter>(*desk_)) {
  in_->host.Mode_Autonome = true;
}

DrawingRun& DrawingRun::Run(std::string_view program) {
  in_->host.Source = Split_Lines(program);
  Lance_Programme(*in_);
  return *this;
}

double DrawingRun::Number(std::string_view expression) { return Evaluate_Number(*in_, expression); }

int32_t DrawingRun::Pixel(int32_t n, int32_t x, int32_t y) {
  int32_t v = 0;
  const char* names[] = {"COLOR_PIXEL_RED", "COLOR_PIXEL_GREEN", "COLOR_PIXEL_BLUE"};
  for (int i = 0; i < 3; ++i) {
    const std::string call = std::string(names[i]) + "(" + std::to_string(n) + "," + std::to_string(x) + "," +
                             std::to_string(y) + ")";
    const double c = Evaluate_Number(*in_, call);
    if (in_->eval.Evaluation_Failed) return -1;
    // Channel i goes to byte i: 10, 20, 30 gives 10 + 5120 + 1966080 = 1971210. No colour is
    // negative, so -1 can only mean a failed call.
    v += static_cast<int32_t>(c) << (8 * i);
  }
  return v;
}

std::string DrawingRun::Pattern(int32_t n, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t ink) {
  std::string out;
  for (int32_t y = y0; y <= y1; ++y) {
    if (y > y0) out += '/';
    for (int32_t x = x0; x <= x1; ++x) out += Pixel(n, x, y) == ink ? '#' : '.';
  }
  return out;
}

std::string DrawingRun::Surface_Pattern(DrawingSurface& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, QRgb ink) {
  std::string out;
  for (int32_t y = y0; y <= y1; ++y) {
    if (y > y0) out += '/';
    for (int32_t x = x0; x <= x1; ++x) {
      const std::optional<QRgb> p = s.Pixel(x, y);
      // Alpha is forced to opaque on both sides so that only the colour counts; a position without
      // a pixel prints '.'.
      out += p && (*p | 0xFF000000u) == (ink | 0xFF000000u) ? '#' : '.';
    }
  }
  return out;
}

DrawingSurface& DrawingRun::Surface_Of(int32_t n) { return *Component_Of(*in_, n).Surface(); }

}  // namespace vel::test
