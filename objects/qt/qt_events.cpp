// TClasseEvents: each Qt signal or event of an object becomes one call of the language's
// handlers (click, double click, change, keys, timer ticks, mouse, form close/show/activate).
#include "objects/qt/qt_events.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimer>

#include "objects/events.h"
#include "objects/key_codes.h"
#include "objects/qt/qt_code_page.h"
#include "objects/qt/qt_components.h"
#include "objects/qt/qt_object.h"
#include "objects/qt/qt_widget_ops.h"
#include "objects/window_objects.h"

namespace vel {
namespace {

// The modifiers come from the event, but the left button is read from the application's state at
// the moment of the call, since a key event does not carry it.
ModifierState Modifiers_Of(Qt::KeyboardModifiers m) {
  ModifierState s;
  s.Shift = m.testFlag(Qt::ShiftModifier);
  s.Alt = m.testFlag(Qt::AltModifier);
  s.Ctrl = m.testFlag(Qt::ControlModifier);
  s.Left_Button = QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
  return s;
}

}  // namespace

TClasseEvents::TClasseEvents(Interpreter& in, QtComponents& components, VirtualKeyFn virtual_key)
    : in_(in), components_(components), virtual_key_(virtual_key) {}

void TClasseEvents::Connect(Component& part) {
  auto* base = dynamic_cast<QtObjectBase*>(&part);
  // A component without a Qt source object is left unconnected, which is no error.
  QObject* source = base ? base->Source_Object() : nullptr;
  if (!source) return;
  Component* c = &part;
  // Each connection copies this small function and with it the bare component pointer. Qt drops a
  // connection when the source or this sink is destroyed, so the component must live as long as
  // its source can still send signals.
  auto raise = [this, c](EventSource s) { Handle_Event(in_, c, s); };
  if (auto* t = qobject_cast<QTimer*>(source)) {
    connect(t, &QTimer::timeout, this, [raise] { raise(EventSource::Timer); });
    return;
  }
  // A menu entry, chosen with the mouse or the keyboard.
  if (auto* a = qobject_cast<QAction*>(source)) {
    connect(a, &QAction::triggered, this, [raise] { raise(EventSource::Click); });
    return;
  }
  auto* w = qobject_cast<QWidget*>(source);
  if (!w) return;
  // Qt sends clicked for the user's clicks but not for setChecked, so a program that sets a check
  // mark raises no Click.
  if (auto* b = qobject_cast<QAbstractButton*>(w)) connect(b, &QAbstractButton::clicked, this, [raise] { raise(EventSource::Click); });
  // Unlike clicked, textChanged is also sent when the program sets the text, so a Change handler
  // that writes to its own box with a different text is entered again. The value signals of
  // sliders and number boxes below behave the same way.
  if (auto* e = qobject_cast<QLineEdit*>(w)) connect(e, &QLineEdit::textChanged, this, [raise] { raise(EventSource::Change); });
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) connect(m, &QPlainTextEdit::textChanged, this, [raise] { raise(EventSource::Change); });
  if (auto* x = qobject_cast<QComboBox*>(w)) connect(x, &QComboBox::editTextChanged, this, [raise] { raise(EventSource::Change); });
  if (auto* s = qobject_cast<QAbstractSlider*>(w)) connect(s, &QAbstractSlider::valueChanged, this, [raise] { raise(EventSource::Change); });
  if (auto* s = qobject_cast<QSpinBox*>(w)) connect(s, &QSpinBox::valueChanged, this, [raise] { raise(EventSource::Change); });
  // The signals above cover clicks of buttons and changes; keys, mouse and window events come
  // through the filter installed here.
  Watch(w);
}

// The main window is not made by the factory, so Connect does not see it and its filter is
// installed separately.
void TClasseEvents::Connect_Main_Window(QWidget& window) { Watch(&window); }

void TClasseEvents::Watch(QWidget* w) {
  w->installEventFilter(this);
  w->setMouseTracking(true);  // moves without a button held are recorded too
  // The inner parts of compound widgets (the line of a COMBO or SPIN) receive the keys.
  for (QWidget* inner : w->findChildren<QWidget*>()) inner->installEventFilter(this);
}

// Runs before the watched widget handles the event, and every path returns false, so the widget
// still gets it afterwards. A key handler therefore runs before the typed character is in the text
// box.
bool TClasseEvents::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Paint, layout and other frequent events leave here, before the climb through the parents and
  // the search for the object number.
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Close:
    case QEvent::Show:
    case QEvent::WindowActivate:
      break;
    default:
      return false;
  }
  Component* part = components_.Component_Of(watched);
  if (!part) return false;
  // A negative number means that the component belongs to no object of the running program, so
  // there is nobody to tell.
  const int32_t n = Object_Of_Component(in_, part);
  if (n < 0) return false;
  const bool main = part == &components_.Main_Form();
  auto* widget = qobject_cast<QWidget*>(watched);
  // Asked of the widget that received the event, not of the component. Controls also receive Show
  // when their form appears, and this keeps them from raising it.
  const bool top = widget && widget->isWindow();
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(event);
      const bool down = type == QEvent::KeyPress;
      // A press that yields text in the main form is reported twice, first here as characters and
      // then below as a key. Releases and keys without text, such as the arrows, give only the
      // second report.
      if (down && main && !k->text().isEmpty()) Handle_Key_Press(in_, From_Widget_Text(k->text()));
      Handle_Key(in_, part, down, virtual_key_ ? virtual_key_(k->key()) : 0, Modifier_Code(Modifiers_Of(k->modifiers()), down));
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      // The position in the object's pixels, whichever inner part received the event.
      QPoint p = m->position().toPoint();
      QWidget* outer = nullptr;
      if (main) outer = &components_.Main_Window();
      else if (auto* o = dynamic_cast<QtWidgetObject*>(part)) outer = o->Widget();
      // An inner part counts from its own corner. If it sits at (2, 2) in the object, a press at
      // (10, 5) in it is recorded as (12, 7).
      if (widget && outer && widget != outer) p = widget->mapTo(outer, p);
      // A form's positions count from the top of its client area, below its menu bar.
      if (outer && outer->isWindow()) p.ry() -= Menu_Band(*outer);
      ObjectEntry& e = Objects_Of(in_).Entry(n);
      const MousePoint at{p.x(), p.y()};
      // A move updates only the current position; presses and releases keep theirs in separate
      // fields and leave this one alone.
      if (type == QEvent::MouseMove) {
        e.Mouse = at;
        break;
      }
      const bool right = m->button() == Qt::RightButton;
      // The flag is set and not cleared here, so a press stays on record after the button is
      // released.
      if (type == QEvent::MouseButtonPress) {
        (right ? e.Right_Down : e.Left_Down) = 1;
        (right ? e.Right_Down_At : e.Left_Down_At) = at;
        break;
      }
      (right ? e.Right_Up : e.Left_Up) = 1;
      (right ? e.Right_Up_At : e.Left_Up_At) = at;
      // Buttons report their clicks through their own signal; other objects click when the
      // left button is released over them.
      const bool button = qobject_cast<QAbstractButton*>(watched) != nullptr;
      // Qt sends the release to the widget that took the press, even when the mouse has left it,
      // hence the test: in a widget 100 wide, a release at x = 130 is no click. The test uses the
      // receiver's own coordinates, not the shifted p. The release is recorded first, so the
      // handler already finds it.
      if (!button && !right && widget && widget->rect().contains(m->position().toPoint()))
        Handle_Event(in_, part, EventSource::Click);
      break;
    }
    // Qt sends press, release, double click, release. An object that is not a button thus gets
    // Click, Double_Click and then Click again.
    case QEvent::MouseButtonDblClick:
      Handle_Event(in_, part, EventSource::Double_Click);
      break;
    // The handler runs before the window's own close handling, which still follows.
    case QEvent::Close:
      if (top) Handle_Event(in_, part, EventSource::Close);
      break;
    case QEvent::Show:
      if (top) Handle_Event(in_, part, EventSource::Show);
      break;
    case QEvent::WindowActivate:
      if (top) Handle_Event(in_, part, EventSource::Activate);
      break;
    default:
      break;
  }
  return false;
}

}  // namespace vel
