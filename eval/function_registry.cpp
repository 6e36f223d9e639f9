// STUB: replaced by the built-in function registry.
#include "eval/function_table.h"
namespace vel {
const Builtin* Find_Builtin(int, std::string_view) { return nullptr; }
std::span<const Builtin> All_Builtins() { return {}; }
}  // namespace vel
