// Starting programs without a shell: an executable file is run with its parameter as one
// argument; any other file, or a URL, is handed to the desktop's handler for it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vel {

// What "opening" a name means: the argument vector to start (argv[0] is the file to run),
// empty when the name names nothing that can be opened. `program` and `parameters` are
// UTF-8; `has_parameters` tells an empty parameter from none.
std::vector<std::string> Open_Command(const std::string& program, bool has_parameters,
                                      const std::string& parameters, const std::string& opener);

// Starts argv[0] (looked up in PATH when it has no '/') with exactly these arguments, no
// shell, standard input from /dev/null. The process id, or -1 when it could not start (the
// file is missing or not executable).
pid_t Spawn(const std::vector<std::string>& argv);

// Whether process `pid` has ended (reaped now); its exit status in `status`.
bool Has_Ended(pid_t pid, int& status);

// Reaps the listed processes that have ended and keeps the others.
void Reap_Ended(std::vector<int>& children);

}  // namespace vel
