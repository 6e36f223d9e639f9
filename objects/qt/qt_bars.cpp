// TRACK_BAR, SCROLL_BAR, PROGRESS_BAR and SPIN: the slider, the scroll bar, the smooth
// progress bar and the number box, with their position, range and orientation.
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <limits>

#include "objects/qt/qt_code_page.h"
#include "objects/qt/qt_families.h"
#include "objects/qt/qt_item_lists.h"
#include "objects/qt/qt_object.h"

namespace vel::families {

namespace {

// A widget with a value between a minimum and a maximum, and an orientation.
template <typename Bar>
class BarObject : public QtWidgetObject {
 public:
  BarObject(QtComponents& owner, QWidget* form, int32_t low, int32_t high) : QtWidgetObject(owner, new Bar(form)) {
    Self()->setRange(low, high);
    widget_->show();
  }
  Bar* Self() const { return static_cast<Bar*>(widget_.data()); }
  void Set_Value(int32_t v) override {
    if (widget_) Self()->setValue(v);
  }
  int32_t Read_Value() override { return widget_ ? Self()->value() : 0; }
  void Set_Minimum(int32_t v) override {
    if (widget_) Self()->setMinimum(v);
  }
  void Set_Maximum(int32_t v) override {
    if (widget_) Self()->setMaximum(v);
  }
  void Set_Vertical(bool on) override {
    if constexpr (requires(Bar b) { b.setOrientation(Qt::Vertical); })
      if (widget_) Self()->setOrientation(on ? Qt::Vertical : Qt::Horizontal);
  }
  bool Read_Vertical() override {
    if constexpr (requires(Bar b) { b.orientation(); })
      return widget_ && Self()->orientation() == Qt::Vertical;
    return false;
  }
};

// The number box's text is its value as shown.
class SpinObject : public BarObject<QSpinBox> {
 public:
  using BarObject::BarObject;
  std::string Read_Text() override { return widget_ ? From_Widget_Text(Self()->text()) : std::string(); }
  // The selection is that of the box's own text field.
  void Set_Selection(int32_t start, int32_t length) override {
    if (QLineEdit* box = Box()) Select_In(*box, start, length);
  }
  int32_t Read_Selection_Start() override {
    QLineEdit* box = Box();
    return box ? Selection_Start_Of(*box) : 0;
  }
  std::string Read_Selection() override {
    QLineEdit* box = Box();
    return box ? From_Widget_Text(box->selectedText()) : std::string();
  }

 protected:
  QPalette::ColorRole Background_Role() const override { return QPalette::Base; }

 private:
  QLineEdit* Box() const { return widget_ ? widget_->findChild<QLineEdit*>() : nullptr; }
};

}  // namespace

std::unique_ptr<Component> Make_Track_Bar(QtComponents& owner, QWidget* form) {
  auto bar = std::make_unique<BarObject<QSlider>>(owner, form, 0, 10);
  bar->Self()->setOrientation(Qt::Horizontal);
  bar->Self()->setTickPosition(QSlider::TicksBelow);
  bar->Self()->setTickInterval(1);
  return bar;
}
std::unique_ptr<Component> Make_Scroll_Bar(QtComponents& owner, QWidget* form) {
  auto bar = std::make_unique<BarObject<QScrollBar>>(owner, form, 0, 100);
  bar->Self()->setOrientation(Qt::Horizontal);
  return bar;
}
std::unique_ptr<Component> Make_Progress_Bar(QtComponents& owner, QWidget* form) {
  auto bar = std::make_unique<BarObject<QProgressBar>>(owner, form, 0, 100);
  bar->Self()->setTextVisible(false);  // a smooth bar, without the percentage
  bar->Self()->setValue(0);
  return bar;
}
// With no limits set, a number box takes any 32-bit number.
std::unique_ptr<Component> Make_Spin(QtComponents& owner, QWidget* form) {
  return std::make_unique<SpinObject>(owner, form, std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max());
}

}  // namespace vel::families
