// The modifier code of key events: the tests are made in a fixed order and the last one that
// matches gives the code.
#include "objects/key_codes.h"

namespace vel {

int32_t Modifier_Code(const ModifierState& m, bool key_down) {
  int32_t code = 0;
  if (m.Shift) code = 1;
  if (m.Alt) code = 2;
  if (m.Ctrl) code = 3;
  if (key_down && m.Left_Button) code = 4;
  if (m.Shift && m.Alt) code = 4;
  if (m.Shift && m.Ctrl) code = 5;
  if (m.Alt && m.Ctrl) code = 6;
  return code;
}

}  // namespace vel
