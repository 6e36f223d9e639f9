// Widget operations shared by every window object: colours, cursors, fonts with the Windows
// font names, window state, border, stacking, geometry and native ids.
#include "objects/qt/qt_widget_ops.h"

#include <algorithm>

#include "objects/qt/qt_code_page.h"

namespace vel {

// The lowest byte is red, then green, then blue: 0xFF8000 gives red 0, green 128, blue 255. Bits
// above the low 24 are ignored and the colour is opaque.
QColor Colour_Of(int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

void Install_Font_Substitutes() {
  // The initialiser of a static local runs once, so later calls register nothing again.
  static const bool done = [] {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    return true;
  }();
  (void)done;
}

QFont With_Font_Name(QFont font, const std::string& name) {
  font.setFamily(To_Widget_Text(name));
  return font;
}

QFont With_Font_Size(QFont font, int32_t points) {
  // Sizes beyond any screen's use are held to a size the font engine renders.
  font.setPointSize(std::clamp(points, 1, 1000));
  return font;
}

// Changes one attribute and keeps the others, so Bold followed by Italic gives both.
QFont With_Font_Style(QFont font, FontStyle style, bool on) {
  switch (style) {
    case FontStyle::Bold: font.setBold(on); break;
    case FontStyle::Italic: font.setItalic(on); break;
    case FontStyle::Underline: font.setUnderline(on); break;
    case FontStyle::Strike: font.setStrikeOut(on); break;
  }
  return font;
}

void Apply_Cursor(QWidget& w, CursorShape shape) {
  Qt::CursorShape q = Qt::ArrowCursor;
  switch (shape) {
    // Default removes the widget's own cursor, so its parent's shows through. It returns early
    // because the setCursor call at the end would give it one again.
    case CursorShape::Default: w.unsetCursor(); return;
    case CursorShape::None: q = Qt::BlankCursor; break;
    case CursorShape::Arrow: q = Qt::ArrowCursor; break;
    case CursorShape::Cross: q = Qt::CrossCursor; break;
    case CursorShape::IBeam: q = Qt::IBeamCursor; break;
    case CursorShape::Hourglass: q = Qt::WaitCursor; break;
    case CursorShape::No_Entry: q = Qt::ForbiddenCursor; break;
    case CursorShape::Help: q = Qt::WhatsThisCursor; break;
    case CursorShape::Pointing_Hand: q = Qt::PointingHandCursor; break;
  }
  w.setCursor(q);
}

void Apply_Window_State(QWidget& w, WindowState state) {
  // Other state bits, such as full screen, survive. Clearing both of these first means a maximized
  // window that is minimized loses its maximized bit.
  const Qt::WindowStates keep = w.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  switch (state) {
    case WindowState::Normal: w.setWindowState(keep); break;
    case WindowState::Minimized: w.setWindowState(keep | Qt::WindowMinimized); break;
    case WindowState::Maximized: w.setWindowState(keep | Qt::WindowMaximized); break;
  }
}

void Apply_Border(QWidget& w, BorderStyle border) {
  Qt::WindowFlags flags = Qt::Window;
  if (border == BorderStyle::Tool_Window) flags = Qt::Tool;
  if (border == BorderStyle::None) flags = Qt::Window | Qt::FramelessWindowHint;
  // With equal flags the window is left alone, which spares it being hidden and shown again.
  if (w.windowFlags() == flags) return;
  // Place and visibility are read before the flags change, since that change hides the widget and
  // can turn a child into a window, for which no menu band is counted.
  const Geometry g = Geometry_Of(w);
  const bool shown = !w.isHidden();
  w.setWindowFlags(flags);  // hides the window
  Apply_Geometry(w, g);
  if (shown) w.show();
}

void Bring_To_Front(QWidget& w) {
  w.raise();
  // A child is only raised among its siblings; a hidden window is not activated.
  if (w.isWindow() && w.isVisible()) w.activateWindow();
}

void Send_To_Back(QWidget& w) { w.lower(); }

namespace {

constexpr char Band_Property[] = "velMenuBand";

// The band above the client area of the form that holds control w.
int Band_Above(const QWidget& w) {
  // A window's position is not relative to its parent's client area, so no band counts even when
  // it has a parent.
  const QWidget* holder = w.isWindow() ? nullptr : w.parentWidget();
  return holder ? Menu_Band(*holder) : 0;
}

}  // namespace

// A form on which no height was set has no such property, and the empty value reads as 0.
int Menu_Band(const QWidget& form) { return form.property(Band_Property).toInt(); }

// Only stores the number: the controls stay where they are, but their Top then reads differently
// until they are placed again.
void Set_Menu_Band(QWidget& form, int height) { form.setProperty(Band_Property, height); }

// The inverse of Apply_Geometry: with a band of 20, a control at widget y 50 has Top 30, and
// applying Top 30 puts it back at 50.
Geometry Geometry_Of(const QWidget& w) {
  return {static_cast<int32_t>(w.x()), static_cast<int32_t>(w.y() - Band_Above(w)), static_cast<int32_t>(w.width()),
          static_cast<int32_t>(w.height())};
}

void Apply_Geometry(QWidget& w, const Geometry& g) {
  // Positions may be negative, while a negative size becomes 0. Top is limited before the band is
  // added, so the sum cannot overflow on extreme input.
  const auto place = [](int32_t v) { return std::clamp(v, -Max_Widget_Position, Max_Widget_Position); };
  const auto size = [](int32_t v) { return std::clamp(v, 0, Max_Widget_Size); };
  w.move(place(g.Left), place(g.Top) + Band_Above(w));
  w.resize(size(g.Width), size(g.Height));
}

// Asking for the id makes Qt create a native window if the widget has none yet. Only the low 32
// bits are kept.
uint32_t Native_Id(QWidget& w) { return static_cast<uint32_t>(w.winId()); }

}  // namespace vel
