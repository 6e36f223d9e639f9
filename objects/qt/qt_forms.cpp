// FORM: a separate top-level window with its title, background colour, window state, border
// and stacking, and the backing image the 2D statements draw on.
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include "graphics2d/drawing_surface.h"

#include "objects/qt/qt_code_page.h"
#include "objects/qt/qt_families.h"
#include "objects/qt/qt_object.h"
#include "objects/qt/qt_widget_ops.h"

namespace vel::families {

namespace {

// The form's window: its backing image, transparent where nothing is drawn, shown over the
// window's colour, so a drawing stays when another window covers the form.
class FormWindow : public QWidget {
 public:
  FormWindow() : QWidget(nullptr, Qt::Window), backdrop(palette().color(QPalette::Window)) { Fit(); }
  QImage image;
  QColor backdrop;

 protected:
  // The drawing shows in the client area, below the menu bar when one is attached.
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, Menu_Band(*this), image); }
  void resizeEvent(QResizeEvent* event) override {
    Fit();
    QWidget::resizeEvent(event);
  }

 private:
  // The image grows with the window and never shrinks, so nothing drawn is lost.
  void Fit() {
    const QSize want = size().expandedTo(image.size()).expandedTo(QSize(1, 1));
    if (want == image.size()) return;
    QImage grown(want, QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!image.isNull()) QPainter(&grown).drawImage(0, 0, image);
    image = std::move(grown);
  }
};

class FormObject : public QtWidgetObject {
 public:
  explicit FormObject(QtComponents& owner) : QtWidgetObject(owner, new FormWindow) {
    widget_->setAttribute(Qt::WA_QuitOnClose, false);
  }
  DrawingSurface* Surface() override { return widget_ ? &surface_ : nullptr; }
  void Clear_Surface() override {
    if (!widget_) return;
    Window()->image.fill(Qt::transparent);
    widget_->update();
  }
  void Set_Colour(int32_t rgb) override {
    QtWidgetObject::Set_Colour(rgb);
    if (widget_) Window()->backdrop = Colour_Of(rgb);
  }
  void Set_Caption(const std::string& text) override {
    if (widget_) widget_->setWindowTitle(To_Widget_Text(text));
  }
  std::string Read_Caption() override { return widget_ ? From_Widget_Text(widget_->windowTitle()) : std::string(); }
  void Set_Window_State(WindowState s) override {
    if (widget_) Apply_Window_State(*widget_, s);
  }
  void Set_Border(BorderStyle b) override {
    if (widget_) Apply_Border(*widget_, b);
  }
  void To_Foreground() override {
    if (widget_) Bring_To_Front(*widget_);
  }
  void To_Background() override {
    if (widget_) Send_To_Back(*widget_);
  }

 private:
  FormWindow* Window() const { return static_cast<FormWindow*>(widget_.data()); }
  DrawingSurface surface_{&Window()->image, &Window()->backdrop, [this] {
                            if (widget_) widget_->update();
                          }};
};

}  // namespace

std::unique_ptr<Component> Make_Form(QtComponents& owner, QWidget*) { return std::make_unique<FormObject>(owner); }

}  // namespace vel::families
