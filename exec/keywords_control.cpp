// STUB: structured control flow rows.
#include "exec/keywords.h"
namespace vel {
std::span<const Keyword> Keywords_Control_Flow() { return {}; }
}  // namespace vel
