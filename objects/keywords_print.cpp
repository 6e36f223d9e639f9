// STUB: PRINT, MESSAGE, DISPLAY and CLS rows.
#include "exec/keywords.h"
namespace vel {
std::span<const Keyword> Keywords_Text_Output() { return {}; }
}  // namespace vel
