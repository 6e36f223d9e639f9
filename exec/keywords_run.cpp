// STUB: labels, SUBs, DATA and run control rows.
#include "exec/keywords.h"
namespace vel {
std::span<const Keyword> Keywords_Run_Control() { return {}; }
}  // namespace vel
