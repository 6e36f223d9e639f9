// Keyboard state for SCAN_CODE: the Qt to virtual-key table and an application-wide filter
// that records keys going down and up.
#include "host/qt/key_state.h"

#include <QApplication>
#include <QKeyEvent>
#include <array>
#include <utility>

namespace vel {
namespace {

constexpr std::array<std::pair<int, int>, 25> Named_Keys = {{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Return, 13},  {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},     {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},   {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},      {Qt::Key_Home, 36},    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},    {Qt::Key_Down, 40},    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},   {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
    {Qt::Key_Meta, 91},
}};

}  // namespace

int Virtual_Key(int qt_key) {
  if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) || (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9))
    return qt_key;  // the same codes as the virtual keys
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return 112 + (qt_key - Qt::Key_F1);
  for (const auto& [qt, vk] : Named_Keys)
    if (qt == qt_key) return vk;
  return 0;
}

KeyState::KeyState(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

int KeyState::Highest_Held() const {
  for (int vk = 255; vk > 0; --vk)
    if (held_.test(static_cast<size_t>(vk))) return vk;
  return 0;
}

bool KeyState::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key event passes several objects on its way; recording it again changes nothing.
    if (!key->isAutoRepeat())
      if (const int vk = Virtual_Key(key->key())) held_.set(static_cast<size_t>(vk), type == QEvent::KeyPress);
  } else if (type == QEvent::ApplicationDeactivate) {
    held_.reset();  // releases elsewhere are never seen
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vel
