// Names that a program hands to the system (files, directories): its Windows-1252 text as the
// UTF-8 name the file system holds, and names read back from the system as program text.
#pragma once

#include <string>
#include <string_view>

#include "eval/text.h"

namespace vel {

// The system's form of a name, in `out`. False when the name holds a zero byte: the system
// would cut it there and act on another file, so such a name names no file at all.
bool System_Name(std::string_view name, std::string& out);

// A name read from the system (a directory entry) as program text.
Text From_System_Name(std::string_view name);

}  // namespace vel
