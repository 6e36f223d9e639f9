// The component factory on Qt: one table maps each kind to the widget class that stands for
// it and the function that makes it with its defaults; the map from a widget back to its
// component serves the events.
#pragma once

#include <QHash>
#include <QPointer>
#include <QStyle>
#include <QWidget>
#include <memory>
#include <span>

#include "objects/component.h"

namespace vel {

class QtComponents;
class TClasseEvents;

// Makes the component of one kind. `form` is the widget a control shows inside (the main
// window or a FORM's); top-level and windowless kinds ignore it.
using MakeComponentFn = std::unique_ptr<Component> (*)(QtComponents& owner, QWidget* form);

struct QtKind {
  Kind Of;
  const char* Widget_Class;  // the Qt class (the windowless kinds: the class they hold)
  MakeComponentFn Make;
};

// Every created kind once.
std::span<const QtKind> Qt_Kinds();

class QtComponents : public ComponentFactory {
 public:
  QtComponents(Component& main_form, QWidget& main_window);
  ~QtComponents() override;
  QtComponents(const QtComponents&) = delete;
  QtComponents& operator=(const QtComponents&) = delete;

  Component& Main_Form() override;
  std::unique_ptr<Component> Create(Kind kind, Component& form) override;
  void Collect_Deleted() override;

  QWidget& Main_Window() { return main_window_; }
  // The widget that shows the children of a component: the main window for the main form.
  QWidget* Holder_Of(Component& c);

  // The component a widget (or the nearest of its parents) belongs to: the main form for the
  // main window, nullptr for none. The reverse lookup of the events starts here.
  Component* Component_Of(const QObject* widget) const;
  void Register(const QObject* widget, Component* c);
  void Unregister(const QObject* widget);

  // The style of one-line text boxes: typed secrets show as "*".
  QStyle* Edit_Style();
  // The event sink that every new component is connected to (none: no events).
  void Set_Sink(TClasseEvents* sink) { sink_ = sink; }

 private:
  Component& main_form_;
  QWidget& main_window_;
  QHash<const QObject*, Component*> by_widget_;
  TClasseEvents* sink_ = nullptr;
};

}  // namespace vel
