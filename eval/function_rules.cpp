// STUB: the reduction rules' patterns arrive with the reduction engine.
#include "eval/function_table.h"
namespace vel {
std::string_view Rule_Pattern(int) { return {}; }
}  // namespace vel
