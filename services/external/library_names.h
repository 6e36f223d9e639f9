// Loading a shared library by the name a program gives: "x.dll" as given, then libx.so and
// x.so beside it, then the library search rules, then the interpreter's own lib/ directory.
#pragma once

#include <string>
#include <vector>

namespace vel {

// The file names tried for a name (UTF-8), in order. A name without a directory is also
// tried through the system's library search rules (LD_LIBRARY_PATH, the cache, /usr/lib).
std::vector<std::string> Library_Candidates(const std::string& name, const std::string& exe_lib_dir);

// The lib/ directory beside the directory of the running executable ("<bin>/../lib"), empty
// when the executable cannot be found.
std::string Executable_Lib_Dir();

// dlopen of the first candidate that loads; nullptr when none does.
void* Load_Library(const std::string& name);

}  // namespace vel
