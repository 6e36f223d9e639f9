// Key codes as programs compare them: Qt keys mapped to the virtual-key codes of the language,
// and the modifier code of key events.
#include <gtest/gtest.h>

#include <Qt>

#include "host/qt/key_state.h"
#include "objects/key_codes.h"

namespace vel {
namespace {

// Letters and digits give the codes of their ASCII characters, Return and Enter share 13, and a
// key without a mapping gives 0.
TEST(KeyCodes, QtKeysMapToVirtualKeys) {
  struct Case {
    int qt;
    int vk;
  };
  // The element type of the braced list is deduced from the first entry, the only one that names
  // Case.
  for (const Case& c : {Case{Qt::Key_A, 65}, {Qt::Key_Z, 90}, {Qt::Key_0, 48}, {Qt::Key_9, 57},
                        {Qt::Key_F1, 112}, {Qt::Key_F12, 123}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38},
                        {Qt::Key_Right, 39}, {Qt::Key_Down, 40}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
                        {Qt::Key_Escape, 27}, {Qt::Key_Space, 32}, {Qt::Key_Shift, 16}, {Qt::Key_Control, 17},
                        {Qt::Key_Alt, 18}, {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Delete, 46},
                        {Qt::Key_Home, 36}, {Qt::Key_End, 35}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
                        {Qt::Key_unknown, 0}})
    EXPECT_EQ(Virtual_Key(c.qt), c.vk) << "Qt key " << c.qt;
}

// Shift gives 1, alt 2 and ctrl 3; the left button gives 4, but only with down set. Pairs override
// these: shift with alt is 4, shift with ctrl 5, alt with ctrl 6. Later rules win, so ctrl with
// the left button down gives 4 rather than 3, and all three keys together give 6. Code 4 therefore
// has two meanings.
TEST(KeyCodes, ModifierCodeTakesTheLastRuleThatMatches) {
  struct Case {
    bool shift, alt, ctrl, left, down;
    int32_t code;
  };
  for (const Case& c : {Case{false, false, false, false, true, 0}, {true, false, false, false, true, 1},
                        {false, true, false, false, true, 2}, {false, false, true, false, true, 3},
                        {false, false, false, true, true, 4}, {false, false, false, true, false, 0},
                        {true, false, false, true, true, 4}, {true, true, false, false, false, 4},
                        {true, false, true, false, true, 5}, {false, true, true, false, true, 6},
                        {true, true, true, false, true, 6}, {false, false, true, true, true, 4}}) {
    const ModifierState m{c.shift, c.alt, c.ctrl, c.left};
    EXPECT_EQ(Modifier_Code(m, c.down), c.code)
        << c.shift << c.alt << c.ctrl << c.left << " down=" << c.down;
  }
}

}  // namespace
}  // namespace vel
