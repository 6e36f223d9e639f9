// The built-in functions that read the state of window objects (OBJECT_EXISTS, LEFT, SHOW,
// CAPTION$, HANDLE, TEXT_WIDTH and the others), as one table for the registry.
#pragma once

#include <span>

#include "eval/function_table.h"

namespace vel {

// The rows, at the bottom of objects/object_queries.cpp.
std::span<const Builtin> Object_Builtins();

}  // namespace vel
