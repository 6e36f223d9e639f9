// The component factory on Qt: the kind table (kind, widget class, make function), creation
// inside the owner form, the widget-to-component map and the deferred deletion of widgets.
#include "objects/qt/qt_components.h"

#include <QApplication>
#include <QProxyStyle>

#include "objects/qt/qt_events.h"
#include "objects/qt/qt_families.h"
#include "objects/qt/qt_object.h"
#include "objects/qt/qt_widget_ops.h"

namespace vel {

namespace {

using namespace families;

// Create takes the first row whose Of matches, so a kind needs just one row here. The class name
// in the middle is not used to make anything; the function in the third column decides what is
// built. A new kind needs a row, its place in Created_Kinds and a new count in the assertion
// below.
constexpr QtKind Kind_Table[] = {
    {Kind::Scene3D, "QWidget", Make_Scene3D},
    {Kind::Button, "QPushButton", Make_Button},
    {Kind::Edit, "QLineEdit", Make_Edit},
    {Kind::Memo, "QPlainTextEdit", Make_Memo},
    {Kind::Combo, "QComboBox", Make_Combo},
    {Kind::Alpha, "QLabel", Make_Alpha},
    {Kind::Form, "QWidget", Make_Form},
    {Kind::List, "QListWidget", Make_List},
    {Kind::Picture, "QWidget", Make_Picture},
    {Kind::Check, "QCheckBox", Make_Check},
    {Kind::Option, "QRadioButton", Make_Option},
    {Kind::Main_Menu, "QMenuBar", Make_Main_Menu},
    {Kind::Sub_Menu, "QAction", Make_Sub_Menu},
    {Kind::Sound, "QWidget", Make_Sound},
    {Kind::Movie, "QLabel", Make_Movie},
    {Kind::Track_Bar, "QSlider", Make_Track_Bar},
    {Kind::Open_Dialog, "QFileDialog", Make_Open_Dialog},
    {Kind::Save_Dialog, "QFileDialog", Make_Save_Dialog},
    {Kind::Scroll_Bar, "QScrollBar", Make_Scroll_Bar},
    {Kind::Progress_Bar, "QProgressBar", Make_Progress_Bar},
    {Kind::Spin, "QSpinBox", Make_Spin},
    {Kind::Grid, "QTableWidget", Make_Grid},
    {Kind::Container, "QGroupBox", Make_Container},
    {Kind::DList, "QStringList", Make_DList},
    {Kind::Scene2D, "QWidget", Make_Scene2D},
    {Kind::Timer, "QTimer", Make_Timer},
    {Kind::Panel, "QLabel", Make_Panel},
    {Kind::Container_Option, "QGroupBox", Make_Container_Option},
    {Kind::HViewer, "QTextBrowser", Make_HViewer},
    {Kind::Image, "QImage", Make_Image},
};

// Checked at compile time in two halves. The union proves that no created kind is left out and
// none is extra, but it swallows a repeated row: a second Spin row would leave the set equal, and
// only the count, 31 instead of 30, would stop the build.
static_assert([] {
  KindSet seen;
  for (const QtKind& k : Kind_Table) seen = seen | KindSet{k.Of};
  return seen == Created_Kinds && std::size(Kind_Table) == 30;
}(), "every created kind has its widget, once");

// Typed secrets show as "*", whatever the style's own mask character.
class SecretStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    // Only the mask character is answered here; the other hints go on to the proxied style, so
    // text boxes keep the look of the application.
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

std::span<const QtKind> Qt_Kinds() { return Kind_Table; }

// Both references are kept, not copied, so the main form and its window must outlive this factory.
QtComponents::QtComponents(Component& main_form, QWidget& main_window)
    : main_form_(main_form), main_window_(main_window) {
  Install_Font_Substitutes();
}

// The body runs before the members are destroyed, so widgets deleted at this point go while
// by_widget_ still exists.
QtComponents::~QtComponents() { Collect_Deleted(); }

Component& QtComponents::Main_Form() { return main_form_; }

std::unique_ptr<Component> QtComponents::Create(Kind kind, Component& form) {
  for (const QtKind& k : Kind_Table)
    if (k.Of == kind) {
      // The sink is connected after the make function returns, so changes of value or range made
      // while setting the defaults raise no event in the language. Holder_Of may give nullptr, and
      // a widget made with a null parent is a window of its own.
      std::unique_ptr<Component> c = k.Make(*this, Holder_Of(form));
      if (sink_) sink_->Connect(*c);
      return c;
    }
  return nullptr;  // not reached: the table holds every created kind
}

// A null receiver means every object with a pending deleteLater. Naming the event type carries the
// deletions out now instead of waiting for control to return to the event loop.
void QtComponents::Collect_Deleted() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The main form is recognised by its address and answered with the main window, without the cast.
// Other components must be widget objects; a windowless one gives nullptr.
QWidget* QtComponents::Holder_Of(Component& c) {
  if (&c == &main_form_) return &main_window_;
  auto* object = dynamic_cast<QtWidgetObject*>(&c);
  return object ? object->Holder() : nullptr;
}

// Climbs from the widget through its parents and stops at the first match, so the nearest
// component wins: a registered button in the main window gives the button, not the main form. The
// inner line of a spin box, when not registered itself, is found one step up through the QSpinBox.
Component* QtComponents::Component_Of(const QObject* widget) const {
  for (const QObject* o = widget; o != nullptr; o = o->parent()) {
    if (o == &main_window_) return &main_form_;
    if (auto it = by_widget_.find(o); it != by_widget_.end()) return it.value();
  }
  return nullptr;
}

// The map owns neither side, and a second call for the same widget replaces its component. An
// entry must be removed before its component dies, or Component_Of would return a dangling
// pointer.
void QtComponents::Register(const QObject* widget, Component* c) {
  if (widget) by_widget_.insert(widget, c);
}

void QtComponents::Unregister(const QObject* widget) { by_widget_.remove(widget); }

QStyle* QtComponents::Edit_Style() {
  // One for the process, deleted with the application after every widget.
  static QPointer<QStyle> style;
  // The QPointer turns null when the application deletes the style, so a later call makes a new
  // one instead of returning a dead pointer. The parent is needed because a widget does not take
  // ownership of a style set on it.
  if (!style) {
    style = new SecretStyle;
    style->setParent(qApp);
  }
  return style;
}

}  // namespace vel
