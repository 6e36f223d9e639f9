// The settings of the file dialogs OPEN_DIALOG and SAVE_DIALOG (FILTER, DIR_DIALOG) and the
// function FILE_NAME$ that shows them, as rows for the registry.
#pragma once

#include <span>

#include "eval/function_table.h"
#include "exec/keywords.h"

namespace vel {

std::span<const Keyword> Keywords_File_Dialogs();
std::span<const Builtin> File_Dialog_Builtins();

}  // namespace vel
