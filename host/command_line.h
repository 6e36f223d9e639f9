// The command line of the interpreter: its options (--help, --version, --) and the
// arguments left for the program sources.
#pragma once

#include <string>
#include <vector>

namespace vel {

// Version of the three programs, as the build gives it.
extern const char* const Version_Text;

struct CommandLine {
  enum class Action { Run, Help, Version, Bad_Option };
  Action What = Action::Run;
  std::vector<std::string> Arguments;  // what is left for the program sources
  std::string Bad;                     // the unknown option, for Bad_Option
};

// Options are recognised before "--" only: "--help" and "-h", "--version"; any other word
// that starts with "--" is an unknown option. Everything else, and everything after "--",
// is an argument, so a program file named like an option runs as "veltriane -- --help".
CommandLine Parse_Command_Line(const std::vector<std::string>& words);

// The usage text of veltriane.
std::string Interpreter_Usage();

}  // namespace vel
