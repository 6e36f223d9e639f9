// Setting the text of a caller's window known only by its handle: what the plug-in's reports
// write into.
#include "window_text.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace navlet {

QWidget* Find_Window(std::uint32_t handle) {
  if (handle == 0) return nullptr;
  return QWidget::find(static_cast<WId>(handle));
}

void Set_Window_Text(std::uint32_t handle, const QString& text) {
  QWidget* w = Find_Window(handle);
  if (!w) return;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(text);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
    memo->setPlainText(text);
  } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
    rich->setPlainText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(text);
  } else {
    w->setWindowTitle(text);
  }
}

}  // namespace navlet
