// TClasseEvents, the event sink of a run on Qt: connects the signals and events of each new
// component to the language's event handlers, through the widget-to-component lookup.
#pragma once

#include <QObject>

#include "objects/component.h"

namespace vel {

struct Interpreter;
class QtComponents;

// Maps a Qt key code to its Windows virtual-key code (0 for none).
using VirtualKeyFn = int (*)(int qt_key);

class TClasseEvents : public QObject {
 public:
  TClasseEvents(Interpreter& in, QtComponents& components, VirtualKeyFn virtual_key);

  // Connects the sources of a new component: its click, change and timer signals, and its
  // mouse, key and window events.
  void Connect(Component& part);
  // Connects the main window's mouse, key and window events.
  void Connect_Main_Window(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QWidget* w);
  Interpreter& in_;
  QtComponents& components_;
  VirtualKeyFn virtual_key_;
};

}  // namespace vel
