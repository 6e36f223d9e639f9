// The statements and query functions of GRID objects (sizes, fixed cells, cell texts, rows
// and columns inserted and deleted, grid files), as rows for the registry.
#pragma once

#include <span>

#include "eval/function_table.h"
#include "exec/keywords.h"

namespace vel {

// GRID_ROW ... GRID_LOAD: rows at the bottom of objects/grids.cpp.
std::span<const Keyword> Keywords_Grids();
// GRID_READ$, GRID_X_TO_COLUMN, GRID_Y_TO_ROW.
std::span<const Builtin> Grid_Builtins();

}  // namespace vel
