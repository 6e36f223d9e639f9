// CONTAINER, CONTAINER_OPTION and PANEL: the framed group box, the radio group box and the
// raised panel with its caption in the middle. Each holds other objects.
#include <QGroupBox>
#include <QLabel>

#include "objects/qt/qt_code_page.h"
#include "objects/qt/qt_families.h"
#include "objects/qt/qt_object.h"

namespace vel::families {

namespace {

// Serves both container kinds. The caption is the title in the frame of the group box.
class GroupObject : public QtWidgetObject {
 public:
  GroupObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new QGroupBox(form)) { widget_->show(); }
  // The cast holds because the constructor puts nothing but a QGroupBox in widget_. It does not
  // test for a deleted widget, so callers check widget_ first.
  QGroupBox* Self() const { return static_cast<QGroupBox*>(widget_.data()); }
  void Set_Caption(const std::string& text) override {
    if (widget_) Self()->setTitle(To_Widget_Text(text));
  }
  std::string Read_Caption() override { return widget_ ? From_Widget_Text(Self()->title()) : std::string(); }
};

class PanelObject : public QtWidgetObject {
 public:
  PanelObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new QLabel(form)) {
    // Without this QLabel guesses the format, and a caption such as <b>A</b> would show as a bold
    // A instead of the characters themselves.
    Self()->setTextFormat(Qt::PlainText);
    // A label has no frame of its own; the shape and the shadow together with the line width below
    // draw the raised edge.
    Self()->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Self()->setLineWidth(1);
    Self()->setAlignment(Qt::AlignCenter);
    widget_->show();
  }
  QLabel* Self() const { return static_cast<QLabel*>(widget_.data()); }
  void Set_Caption(const std::string& text) override {
    if (widget_) Self()->setText(To_Widget_Text(text));
  }
  std::string Read_Caption() override { return widget_ ? From_Widget_Text(Self()->text()) : std::string(); }
};

}  // namespace

std::unique_ptr<Component> Make_Container(QtComponents& owner, QWidget* form) {
  return std::make_unique<GroupObject>(owner, form);
}
// Builds the same object as Make_Container. Nothing here makes the radio buttons inside exclusive:
// Qt does that for auto-exclusive buttons that share a parent.
std::unique_ptr<Component> Make_Container_Option(QtComponents& owner, QWidget* form) {
  return std::make_unique<GroupObject>(owner, form);
}
std::unique_ptr<Component> Make_Panel(QtComponents& owner, QWidget* form) {
  return std::make_unique<PanelObject>(owner, form);
}

}  // namespace vel::families
