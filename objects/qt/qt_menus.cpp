// MAIN_MENU and SUB_MENU: the menu bar of a form and the menu entries that PARENT places in
// a menu bar or under another entry, with their caption, check mark and state.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "objects/qt/qt_code_page.h"
#include "objects/qt/qt_families.h"
#include "objects/qt/qt_object.h"
#include "objects/qt/qt_widget_ops.h"

namespace vel::families {

namespace {

// The menu bar waits hidden in its form until the menu statements show it.
class MenuBarObject : public QtWidgetObject {
 public:
  MenuBarObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new QMenuBar(form)) { widget_->hide(); }
  QMenuBar* Self() const { return static_cast<QMenuBar*>(widget_.data()); }
};

class MenuEntryObject : public QtObjectBase {
 public:
  explicit MenuEntryObject(QtComponents& owner) : owner_(owner), action_(new QAction) { owner_.Register(action_, this); }
  ~MenuEntryObject() override {
    if (action_) {
      owner_.Unregister(action_);
      Detach();
      action_->deleteLater();
    }
    if (menu_) menu_->deleteLater();
  }
  MenuEntryObject(const MenuEntryObject&) = delete;
  MenuEntryObject& operator=(const MenuEntryObject&) = delete;

  // The menu that shows this entry's sub-entries, made when the first one arrives.
  QMenu* Menu() {
    if (!menu_) {
      menu_ = new QMenu;
      action_->setMenu(menu_.data());
    }
    return menu_;
  }

  void Set_Parent(Component& parent) override {
    if (!action_) return;
    if (auto* bar = dynamic_cast<MenuBarObject*>(&parent); bar && bar->Self())
      bar->Self()->addAction(action_);
    else if (auto* entry = dynamic_cast<MenuEntryObject*>(&parent))
      entry->Menu()->addAction(action_);
  }
  void Detach() override {
    if (!action_) return;
    for (QObject* o : action_->associatedObjects())
      if (auto* w = qobject_cast<QWidget*>(o)) w->removeAction(action_);
  }
  void Set_Caption(const std::string& text) override {
    if (action_) action_->setText(To_Widget_Text(text));
  }
  std::string Read_Caption() override { return action_ ? From_Widget_Text(action_->text()) : std::string(); }
  void Set_Visible(bool on) override {
    if (action_) action_->setVisible(on);
  }
  bool Read_Visible() override { return action_ && action_->isVisible(); }
  void Set_Enabled(bool on) override {
    if (action_) action_->setEnabled(on);
  }
  bool Read_Enabled() override { return action_ && action_->isEnabled(); }
  void Set_Checked(bool on) override {
    if (!action_) return;
    action_->setCheckable(true);
    action_->setChecked(on);
  }
  bool Read_Checked() override { return action_ && action_->isChecked(); }
  // An entry has a window only while it has sub-entries to show.
  uint32_t Native_Handle() override { return menu_ ? Native_Id(*menu_) : 0; }

 private:
  QtComponents& owner_;
  QPointer<QAction> action_;
  QPointer<QMenu> menu_;
};

}  // namespace

std::unique_ptr<Component> Make_Main_Menu(QtComponents& owner, QWidget* form) {
  return std::make_unique<MenuBarObject>(owner, form);
}
std::unique_ptr<Component> Make_Sub_Menu(QtComponents& owner, QWidget*) {
  return std::make_unique<MenuEntryObject>(owner);
}

}  // namespace vel::families
