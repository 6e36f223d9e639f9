// STUB: replaced by the system entry values.
#include "eval/system_entries.h"
#include <array>
namespace vel {
namespace {
constexpr std::array<std::string_view, 36> kNames = {
    "CLIPBOARD_STRING_PASTE$", "DATE$", "DIR_CURRENT$", "ERROR_LINE", "ERROR_NUMBER", "ERROR_TYPE$",
    "FILE_FIND_FIRST$", "FILE_FIND_NEXT$", "MESSAGE_TEXT$", "NUMBER_VARIABLES", "PARAM_NUMBER",
    "SCREEN_X", "SCREEN_Y", "TIME$", "INKEY$", "KEY_DOWN_CODE", "KEY_DOWN_SPECIAL", "KEY_UP_CODE",
    "KEY_UP_SPECIAL", "SCANCODE", "NUMBER_CHANGE", "NUMBER_EVENTS", "NUMBER_CLICK",
    "NUMBER_DOUBLE_CLICK", "NUMBER_CURRENT_LINE", "NUMBER_KEY_DOWN", "NUMBER_KEY_UP",
    "NUMBER_OBJECTS", "NUMBER_PRINT_TARGET", "NUMBER_2D_TARGET", "NUMBER_COMMAND_TARGET",
    "NUMBER_INPUT_SOURCE", "NUMBER_SPRITES", "NUMBER_SPRITE_TARGET", "NUMBER_3D_OBJECTS",
    "NUMBER_3D_TARGET"};
}
std::string_view System_Entry_Name(int i) { return kNames.at(static_cast<size_t>(i)); }
bool System_Text(Interpreter&, std::string_view, Text&) { return false; }
bool System_Real(Interpreter&, std::string_view, double&) { return false; }
}  // namespace vel
