// Watching the browser for left-button presses in its page: the engine delivers them to the
// view's focus proxy, a child that appears once a page is loaded, so every child is watched.
#include "click_watch.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace navlet {

Click_Watch::Click_Watch(QWidget* view, std::function<void(QPoint)> on_press)
    : QObject(view), view_(view), on_press_(std::move(on_press)) {
  view_->installEventFilter(this);
  for (QObject* child : view_->children()) child->installEventFilter(this);
}

bool Click_Watch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_) {
    // The engine's widget for a page is created (and re-created after a renderer crash) later.
    if (event->type() == QEvent::ChildAdded) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child != this) child->installEventFilter(this);
    }
    return false;
  }
  if (event->type() != QEvent::MouseButtonPress) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  const QPoint at = widget->mapTo(view_, mouse->position().toPoint());
  // The report may reach host code that deletes the browser: the press still goes on to the
  // page, so nothing here touches the view afterwards.
  on_press_(at);
  return false;
}

}  // namespace navlet
