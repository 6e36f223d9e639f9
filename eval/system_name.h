// Names that a program hands to the system (files, directories): its Windows-1252 text as the
// UTF-8 name the file system holds, and names read back from the system as program text.
#pragma once

#include <string>
#include <string_view>

#include "eval/text.h"

namespace vel {

// The system's form of a name, in `out`. False when the name holds a zero byte: the system
// would cut it there and act on another file, so such a name names no file at all.
//
// Programs write Windows names, so the name is mapped once here for every statement and
// function: "\" and "/" both separate directories (each "\" becomes "/"), and a leading drive
// letter "X:" names that drive's mount point (Drive_Mount_Point): "C:\data\a.txt" is
// "/data/a.txt", "D:x.txt" is "/mnt/d/x.txt". The bytes are then converted to UTF-8.
bool System_Name(std::string_view name, std::string& out);

// A name read from the system (a directory entry, the current directory) as program text.
Text From_System_Name(std::string_view name);

// Where drive `letter` (A to Z, upper case) is mounted: C is the root file system "/", any
// other letter X is /mnt/x (lower-case letter).
std::string Drive_Mount_Point(char letter);

}  // namespace vel
