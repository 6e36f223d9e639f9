// STUB: DIM and FREE rows arrive with the variable store.
#include "exec/keywords.h"
namespace vel {
std::span<const Keyword> Keywords_Variables() { return {}; }
}  // namespace vel
