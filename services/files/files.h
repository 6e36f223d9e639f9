// The files subsystem as the registry sees it: its keyword and built-in tables and the steps
// it takes when a run starts, when a run ends and when the interpreter terminates.
#pragma once

#include <span>

#include "eval/function_table.h"
#include "exec/keywords.h"

namespace vel {

struct Interpreter;

std::span<const Keyword> Keywords_Text_Files();       // text_files.cpp: FILE_OPEN_* FILE_CLOSE FILE_WRITE* FILE_READ*
std::span<const Keyword> Keywords_Binary_Files();     // binary_files.cpp: FILEBIN_*
std::span<const Keyword> Keywords_File_Operations();  // file_operations.cpp: FILE_COPY ... DIR_* FILE_VARIABLES
std::span<const Keyword> Keywords_Chain();            // chain.cpp: CHAIN
std::span<const Keyword> Keywords_Object_Files();     // object_files.cpp: FILE_LOAD FILE_ADD FILE_SAVE
std::span<const Builtin> Text_File_Builtins();        // text_files.cpp: FILE_EOF FILE_READ$ FILE_READLN$
std::span<const Builtin> Binary_File_Builtins();      // binary_files.cpp: FILEBIN_POS FILEBIN_SIZE ...

// Both tables back to 5 free numbers (creation and run start, once everything is closed).
void Size_File_Tables(Interpreter& in);
// Flushes and closes every open file (run start, TERMINATE).
void Close_All_Files(Interpreter& in);
// The run loop stopped: every open file is flushed, and closed too when the interpreter is
// ending (TERMINATE, an untrapped error, closing the window, a stop signal). After END the
// files stay open for the labels that events still run.
void Files_At_Run_End(Interpreter& in);
// TERMINATE, last: the tables emptied.
void Release_File_Tables(Interpreter& in);

}  // namespace vel
