// MAIN_MENU and SUB_MENU: the menu bar of a form and the menu entries that PARENT places in
// a menu bar or under another entry, with their caption, check mark, state and click.
#include <QAction>
#include <QEvent>
#include <QMetaObject>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "objects/qt/qt_code_page.h"
#include "objects/qt/qt_families.h"
#include "objects/qt/qt_object.h"
#include "objects/qt/qt_widget_ops.h"

namespace vel::families {

namespace {

// Marks the one menu bar of a form that is attached to it.
constexpr char Attached_Property[] = "velAttachedMenuBar";

bool Has_Attached_Bar(const QWidget& form) {
  for (const QMenuBar* bar : form.findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
    if (bar->property(Attached_Property).toBool()) return true;
  return false;
}

// The client area of a form: its window below the menu band.
QRect Client_Area(const QWidget& form) { return form.contentsRect().adjusted(0, Menu_Band(form), 0, 0); }

// Gives a form a new menu band, moving its controls with the client area's top and keeping
// the ones that fill the client area filling it.
void Set_Band(QWidget& form, const QWidget* bar, int band) {
  const QRect old_client = Client_Area(form);
  const int dy = band - Menu_Band(form);
  Set_Menu_Band(form, band);
  for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w == bar || w->isWindow()) continue;
    if (w->geometry() == old_client) w->setGeometry(Client_Area(form));
    else w->move(w->x(), w->y() + dy);
  }
  form.update();
}

// A menu bar. The first one made for a form without one is attached to it: it spans the top
// of the form's window, and the form's client area (its controls, its drawing, its mouse
// positions) starts below it, as under a window's own menu. Deleting it gives the area back.
// A further menu bar of the same form stays hidden and unattached.
class MenuBarObject : public QtWidgetObject {
 public:
  MenuBarObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new QMenuBar(form)), form_(form) {
    widget_->hide();
    if (form_ && !Has_Attached_Bar(*form_)) Attach();
  }
  ~MenuBarObject() override {
    if (attached_) Detach_Bar();
  }
  MenuBarObject(const MenuBarObject&) = delete;
  MenuBarObject& operator=(const MenuBarObject&) = delete;

  QMenuBar* Self() const { return static_cast<QMenuBar*>(widget_.data()); }

  Geometry Read_Geometry() override {
    if (!widget_) return {};
    return {widget_->x(), widget_->y(), widget_->width(), widget_->height()};
  }
  void Set_Geometry(const Geometry&) override {}

  // Entries added or removed may change the bar's height.
  void Fit() {
    if (!attached_ || !form_ || !widget_) return;
    const int h = Self()->sizeHint().height();
    widget_->setGeometry(0, 0, form_->width(), h);
    if (h != Menu_Band(*form_)) Set_Band(*form_, widget_, h);
  }

 private:
  // Follows the width of the form, and the bar's height once the bar has taken in a change
  // of its entries.
  class Follower : public QObject {
   public:
    explicit Follower(MenuBarObject& bar) : bar_(bar) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      switch (event->type()) {
        case QEvent::Resize:
          if (watched != bar_.widget_) bar_.Fit();
          break;
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
          QMetaObject::invokeMethod(this, [this] { bar_.Fit(); }, Qt::QueuedConnection);
          break;
        default:
          break;
      }
      return QObject::eventFilter(watched, event);
    }

   private:
    MenuBarObject& bar_;
  };

  void Attach() {
    attached_ = true;
    widget_->setProperty(Attached_Property, true);
    form_->installEventFilter(&follower_);
    widget_->installEventFilter(&follower_);
    widget_->show();
    widget_->raise();
    Fit();
  }
  void Detach_Bar() {
    attached_ = false;
    if (!form_) return;
    form_->removeEventFilter(&follower_);
    if (widget_) {
      widget_->removeEventFilter(&follower_);
      widget_->setProperty(Attached_Property, false);
    }
    Set_Band(*form_, widget_, 0);
  }

  QPointer<QWidget> form_;
  Follower follower_{*this};
  bool attached_ = false;
};

// A menu entry. Its click is the action's trigger; a checked entry keeps its mark when it is
// clicked, as the program alone sets it (MARK_ON, MARK_OFF). A caption of "-" makes the entry
// a separator line.
class MenuEntryObject : public QtObjectBase {
 public:
  explicit MenuEntryObject(QtComponents& owner) : owner_(owner), action_(new QAction) {
    owner_.Register(action_, this);
    QObject::connect(action_.data(), &QAction::triggered, action_.data(), [this] {
      if (action_ && action_->isCheckable()) action_->setChecked(checked_);
    });
  }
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

  QObject* Source_Object() const override { return action_; }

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
    if (auto* bar = dynamic_cast<MenuBarObject*>(&parent); bar && bar->Self()) {
      bar->Self()->addAction(action_);
      bar->Fit();
    } else if (auto* entry = dynamic_cast<MenuEntryObject*>(&parent)) {
      entry->Menu()->addAction(action_);
    }
  }
  void Detach() override {
    if (!action_) return;
    for (QObject* o : action_->associatedObjects())
      if (auto* w = qobject_cast<QWidget*>(o)) w->removeAction(action_);
  }
  // A separator line shows no text; the caption is kept for CAPTION$ all the same.
  void Set_Caption(const std::string& text) override {
    if (!action_) return;
    caption_ = text;
    const bool line = text == "-";
    action_->setSeparator(line);
    action_->setText(line ? QString() : To_Widget_Text(text));
  }
  std::string Read_Caption() override { return action_ ? caption_ : std::string(); }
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
    checked_ = on;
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
  std::string caption_;
  bool checked_ = false;
};

}  // namespace

std::unique_ptr<Component> Make_Main_Menu(QtComponents& owner, QWidget* form) {
  return std::make_unique<MenuBarObject>(owner, form);
}
std::unique_ptr<Component> Make_Sub_Menu(QtComponents& owner, QWidget*) {
  return std::make_unique<MenuEntryObject>(owner);
}

}  // namespace vel::families
