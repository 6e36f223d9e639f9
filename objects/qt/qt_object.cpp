// The common behaviour of a window object shown by one widget: its place in its parent, the
// FULL_SPACE follower, state, hints, cursor, focus, colours, fonts and handle.
#include "objects/qt/qt_object.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QPainter>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrl>

#include "graphics2d/drawing_surface.h"
#include "objects/qt/qt_code_page.h"
#include "objects/qt/qt_components.h"
#include "objects/qt/qt_widget_ops.h"

namespace vel {

// Watches the parent of a FULL_SPACE object and fits the object to it after each resize.
class FillFilter : public QObject {
 public:
  explicit FillFilter(QtWidgetObject& object) : object_(object) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) object_.Follow_Parent();
    return QObject::eventFilter(watched, event);
  }

 private:
  QtWidgetObject& object_;
};

QtWidgetObject::QtWidgetObject(QtComponents& owner, QWidget* widget) : owner_(owner), widget_(widget) {
  owner_.Register(widget, this);
}

QtWidgetObject::~QtWidgetObject() {
  fill_filter_.reset();
  if (!widget_) return;
  owner_.Unregister(widget_);
  widget_->hide();
  widget_->deleteLater();
}

void QtWidgetObject::Set_Parent(Component& parent) {
  QWidget* holder = owner_.Holder_Of(parent);
  if (!widget_ || holder == nullptr || widget_->isWindow()) return;
  const Geometry g = Read_Geometry();
  const bool shown = !widget_->isHidden();
  if (fill_filter_ && widget_->parentWidget()) widget_->parentWidget()->removeEventFilter(fill_filter_.get());
  widget_->setParent(holder);  // hides the widget
  Apply_Geometry(*widget_, g);
  if (shown) widget_->show();
  if (fill_) {
    holder->installEventFilter(fill_filter_.get());
    Follow_Parent();
  }
}

Geometry QtWidgetObject::Read_Geometry() { return widget_ ? Geometry_Of(*widget_) : Geometry{}; }

void QtWidgetObject::Set_Geometry(const Geometry& g) {
  if (widget_) Apply_Geometry(*widget_, g);
}

void QtWidgetObject::Follow_Parent() {
  if (!widget_ || !fill_ || widget_->isWindow() || widget_->parentWidget() == nullptr) return;
  // The client area of a form begins below its menu bar.
  QWidget* parent = widget_->parentWidget();
  widget_->setGeometry(parent->contentsRect().adjusted(0, Menu_Band(*parent), 0, 0));
}

void QtWidgetObject::Set_Fill(bool on) {
  if (on == fill_ || !widget_) return;
  fill_ = on;
  // A window has no parent area to fill: it keeps its place and size.
  QWidget* parent = widget_->isWindow() ? nullptr : widget_->parentWidget();
  if (!on) {
    if (parent && fill_filter_) parent->removeEventFilter(fill_filter_.get());
    fill_filter_.reset();
    return;
  }
  fill_filter_ = std::make_unique<FillFilter>(*this);
  if (parent) parent->installEventFilter(fill_filter_.get());
  Follow_Parent();
}

void QtWidgetObject::Set_Visible(bool on) {
  if (widget_) widget_->setVisible(on);
}

// The object's own flag: a control inside a hidden form still counts as shown.
bool QtWidgetObject::Read_Visible() { return widget_ && !widget_->isHidden(); }

void QtWidgetObject::Set_Enabled(bool on) {
  if (widget_) widget_->setEnabled(on);
}

bool QtWidgetObject::Read_Enabled() { return widget_ && widget_->isEnabled(); }

void QtWidgetObject::Set_Hint(const std::string& text) {
  hint_ = To_Widget_Text(text);
  if (widget_) widget_->setToolTip(hint_);
}

void QtWidgetObject::Set_Hint_Shown(bool on) {
  if (widget_) widget_->setToolTip(on ? hint_ : QString());
}

void QtWidgetObject::Set_Cursor(CursorShape shape) {
  if (widget_) Apply_Cursor(*widget_, shape);
}

void QtWidgetObject::Set_Focus() {
  if (!widget_) return;
  if (widget_->isWindow()) Bring_To_Front(*widget_);
  widget_->setFocus(Qt::OtherFocusReason);
}

void QtWidgetObject::Set_Colour(int32_t rgb) {
  if (!widget_) return;
  QPalette p = widget_->palette();
  p.setColor(Background_Role(), Colour_Of(rgb));
  widget_->setPalette(p);
  widget_->setAutoFillBackground(true);
}

void QtWidgetObject::Set_Font_Colour(int32_t rgb) {
  if (!widget_) return;
  QPalette p = widget_->palette();
  const QColor c = Colour_Of(rgb);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, c);
  widget_->setPalette(p);
}

void QtWidgetObject::Set_Font_Name(const std::string& name) { Set_Object_Font(With_Font_Name(Object_Font(), name)); }

void QtWidgetObject::Set_Font_Size(int32_t points) { Set_Object_Font(With_Font_Size(Object_Font(), points)); }

void QtWidgetObject::Set_Font_Style(FontStyle style, bool on) {
  Set_Object_Font(With_Font_Style(Object_Font(), style, on));
}

double QtWidgetObject::Text_Width(const std::string& text) {
  return QFontMetricsF(Object_Font()).horizontalAdvance(To_Widget_Text(text));
}

double QtWidgetObject::Text_Height(const std::string&) { return QFontMetricsF(Object_Font()).height(); }

uint32_t QtWidgetObject::Native_Handle() { return widget_ ? Native_Id(*widget_) : 0; }

void QtWidgetObject::Draw_Text(int x, int y, const std::string& text, bool) {
  DrawingSurface* surface = Surface();
  if (!widget_ || !surface) return;
  const QFont font = Object_Font();
  {
    QPainter p(&surface->Image());
    p.setFont(font);
    p.setPen(widget_->palette().color(QPalette::WindowText));
    p.drawText(QPointF(x, y + QFontMetricsF(font).ascent()), To_Widget_Text(text));
  }
  widget_->update();
}

// The charset the document declares (a byte order mark or its meta tag), else UTF-8; a
// document that is not valid UTF-8 and declares nothing is read as Windows-1252 text.
bool QtWidgetObject::Show_Html(const std::string& html, const std::string& path) {
  auto* browser = qobject_cast<QTextBrowser*>(widget_.data());
  if (!browser) return false;
  const QByteArray bytes = QByteArray::fromStdString(html);
  QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
  QString text = decoder.isValid() ? decoder.decode(bytes) : QString();
  if (!decoder.isValid() || decoder.hasError()) text = To_Widget_Text(html);
  // Pictures and pages named relatively are found beside the file.
  const QString dir = QFileInfo(QString::fromStdString(path)).absolutePath();
  browser->setSearchPaths({dir});
  browser->document()->setBaseUrl(QUrl::fromLocalFile(dir + QLatin1Char('/')));
  browser->setHtml(text);
  return true;
}

}  // namespace vel
