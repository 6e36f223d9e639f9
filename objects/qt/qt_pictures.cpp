// PICTURE and IMAGE: the picture control with its own bitmap, and the off-screen 24-bit
// bitmap without a window.
#include "objects/qt/qt_pictures.h"

#include <QPainter>

#include "graphics2d/drawing_surface.h"
#include "objects/qt/qt_families.h"
#include "objects/qt/qt_object.h"
#include "objects/qt/qt_widget_ops.h"

namespace vel {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent), surface_font_(font()) {
  // The bitmap exists from the start at the control's size, white.
  Fit_Bitmap();
}

void PictureWidget::Set_Stretch(bool on) {
  stretch_ = on;
  update();
}

void PictureWidget::Paint_All(const QColor& c) {
  Bitmap().fill(c);
  update();
}

void PictureWidget::Fit_Bitmap() {
  const QSize want = size().expandedTo(QSize(1, 1));
  if (bitmap_.size() == want) return;
  QImage fitted(want, QImage::Format_RGB32);
  fitted.fill(Qt::white);
  if (!bitmap_.isNull()) {
    QPainter p(&fitted);
    p.drawImage(0, 0, bitmap_);
  }
  bitmap_ = std::move(fitted);
}

void PictureWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (stretch_)
    p.drawImage(rect(), bitmap_);
  else
    p.drawImage(0, 0, bitmap_);
}

void PictureWidget::resizeEvent(QResizeEvent* event) {
  Fit_Bitmap();
  QWidget::resizeEvent(event);
}

namespace families {

namespace {

class PictureObject : public QtWidgetObject {
 public:
  PictureObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new PictureWidget(form)) {
    widget_->show();
  }
  PictureWidget* Self() const { return static_cast<PictureWidget*>(widget_.data()); }
  // The colour covers everything drawn on the picture.
  void Set_Colour(int32_t rgb) override {
    if (widget_) Self()->Paint_All(Colour_Of(rgb));
  }
  void Set_Font_Colour(int32_t rgb) override { text_colour_ = Colour_Of(rgb); }
  void Set_Stretch(bool on) override {
    if (widget_) Self()->Set_Stretch(on);
  }
  // The 2D statements draw into the picture's bitmap.
  DrawingSurface* Surface() override { return widget_ ? &surface_ : nullptr; }

 protected:
  QFont Object_Font() const override { return widget_ ? Self()->Surface_Font() : QFont(); }
  void Set_Object_Font(const QFont& f) override {
    if (widget_) Self()->Set_Surface_Font(f);
  }

 private:
  QColor text_colour_ = Qt::black;  // the drawing surface's text colour
  DrawingSurface surface_{&Self()->Bitmap(), nullptr, [this] {
                            if (widget_) widget_->update();
                          }};
};

// An off-screen bitmap, empty until a picture is put in it: the buffer of the 2D copies.
class ImageObject : public QtObjectBase {
 public:
  DrawingSurface* Surface() override { return &Bitmap; }
  OwnedSurface Bitmap;
};

}  // namespace

std::unique_ptr<Component> Make_Picture(QtComponents& owner, QWidget* form) {
  return std::make_unique<PictureObject>(owner, form);
}
std::unique_ptr<Component> Make_Image(QtComponents&, QWidget*) { return std::make_unique<ImageObject>(); }

}  // namespace families

}  // namespace vel
