// The statements and query functions of line and item lists (MEMO, COMBO, LIST, DLIST) and of
// the selection and caret of text boxes, as rows for the registry.
#pragma once

#include <span>

#include "eval/function_table.h"
#include "exec/keywords.h"

namespace vel {

// ITEM_ADD, ITEM_INSERT, ITEM_DELETE, CLEAR, FONT_NAMES_ADD, FONT_NAMES_LOAD, SORT, SORT_ON,
// SORT_OFF, SELECT_TEXT, CARET_POSITION: rows at the bottom of objects/lists.cpp.
std::span<const Keyword> Keywords_Lists();
// COUNT, ITEM_INDEX, ITEM_INDEX$, ITEM_READ$, SELECT_READ$, CARET_POSITION.
std::span<const Builtin> List_Builtins();

}  // namespace vel
