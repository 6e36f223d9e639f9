// The modifier code that key events report to a program (KEY_DOWN_SPECIAL, KEY_UP_SPECIAL)
// from the state of Shift, Alt, Ctrl and the left mouse button.
#pragma once

#include <cstdint>

namespace vel {

struct ModifierState {
  bool Shift = false, Alt = false, Ctrl = false;
  bool Left_Button = false;  // counted for key-down events only
};

// 0 none, 1 Shift, 2 Alt, 3 Ctrl, 4 the left button held (key down), then 4 Shift with Alt,
// 5 Shift with Ctrl, 6 Alt with Ctrl; a later rule replaces an earlier one, so all three
// keys give 6.
int32_t Modifier_Code(const ModifierState& m, bool key_down);

}  // namespace vel
