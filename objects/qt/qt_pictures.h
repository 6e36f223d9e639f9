// PICTURE's widget: a control that shows its own bitmap, which follows the control's size,
// with the font of its drawing surface.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

namespace vel {

class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent);
  // The bitmap, at the control's current size (a hidden control gets no resize events).
  QImage& Bitmap() {
    Fit_Bitmap();
    return bitmap_;
  }
  const QFont& Surface_Font() const { return surface_font_; }
  void Set_Surface_Font(const QFont& f) { surface_font_ = f; }
  // Drawn scaled to the control (true) or at its own size from the top-left corner.
  void Set_Stretch(bool on);
  // Covers the whole bitmap with one colour.
  void Paint_All(const QColor& c);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The bitmap at the control's size; what was drawn stays, new parts are white.
  void Fit_Bitmap();
  QImage bitmap_;
  QFont surface_font_;
  bool stretch_ = false;
};

}  // namespace vel
