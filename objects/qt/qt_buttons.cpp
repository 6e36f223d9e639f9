// BUTTON, CHECK and OPTION: a push button, a check box and a radio button with their label
// and check mark.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "objects/qt/qt_code_page.h"
#include "objects/qt/qt_families.h"
#include "objects/qt/qt_object.h"

namespace vel::families {

namespace {

template <typename Button>
class ButtonObject : public QtWidgetObject {
 public:
  ButtonObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new Button(form)) { widget_->show(); }
  Button* Self() const { return static_cast<Button*>(widget_.data()); }
  void Set_Caption(const std::string& text) override {
    if (widget_) Self()->setText(To_Widget_Text(text));
  }
  std::string Read_Caption() override { return widget_ ? From_Widget_Text(Self()->text()) : std::string(); }
  void Set_Checked(bool on) override {
    if (!widget_) return;
    if (on) {
      Self()->setChecked(true);  // a radio button clears the others of its group
      return;
    }
    // The checked radio button of a group can only be cleared outside the group's rule.
    const bool exclusive = Self()->autoExclusive();
    Self()->setAutoExclusive(false);
    Self()->setChecked(false);
    Self()->setAutoExclusive(exclusive);
  }
  bool Read_Checked() override { return widget_ && Self()->isChecked(); }
};

}  // namespace

std::unique_ptr<Component> Make_Button(QtComponents& owner, QWidget* form) {
  return std::make_unique<ButtonObject<QPushButton>>(owner, form);
}
std::unique_ptr<Component> Make_Check(QtComponents& owner, QWidget* form) {
  return std::make_unique<ButtonObject<QCheckBox>>(owner, form);
}
std::unique_ptr<Component> Make_Option(QtComponents& owner, QWidget* form) {
  return std::make_unique<ButtonObject<QRadioButton>>(owner, form);
}

}  // namespace vel::families
