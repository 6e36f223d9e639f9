// Watching the browser for left-button presses in its page: the engine delivers them to the
// view's focus proxy, a child that appears once a page is loaded, so every child is watched.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace navlet {

class Click_Watch : public QObject {
  Q_OBJECT
 public:
  // `on_press` receives the press position in the view's own coordinates.
  // Parented to the view; objects drop the filters of a deleted watcher by themselves.
  Click_Watch(QWidget* view, std::function<void(QPoint)> on_press);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* view_;
  std::function<void(QPoint)> on_press_;
};

}  // namespace navlet
