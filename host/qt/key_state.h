// Keyboard state for SCAN_CODE: which keys are held down in the interpreter's windows, as
// Windows virtual-key codes.
#pragma once

#include <QObject>
#include <bitset>

namespace vel {

// The virtual-key code of a Qt key, 0 when it has none.
int Virtual_Key(int qt_key);

// Watches key presses and releases of the whole application.
class KeyState : public QObject {
 public:
  explicit KeyState(QObject* parent = nullptr);
  // Highest virtual-key code held down, 0 when none.
  int Highest_Held() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::bitset<256> held_;
};

}  // namespace vel
