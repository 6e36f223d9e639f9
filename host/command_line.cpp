// The command line of the interpreter: options first, then the arguments that name the
// program to run.
#include "host/command_line.h"

namespace vel {

// Turns the words of the command line into one action plus the arguments left over, and supplies
// the version and usage texts. The parse is a single pass that stops at the first help, version or
// unknown option, so the earliest of these decides the action. It prints nothing and reports a bad
// option only through its result.
const char* const Version_Text = VEL_VERSION;

// An empty list gives Run with no arguments. Words are not skipped by position, so a program name
// passed as the first word would count as an argument.
CommandLine Parse_Command_Line(const std::vector<std::string>& words) {
  CommandLine c;
  bool options = true;
  for (const std::string& w : words) {
    // Only the first "--" is dropped. Once options is false, a second "--" fails this test and is
    // kept as an argument.
    if (options && w == "--") {
      options = false;
    } else if (options && (w == "--help" || w == "-h")) {
      c.What = CommandLine::Action::Help;
      return c;
    } else if (options && w == "--version") {
      c.What = CommandLine::Action::Version;
      return c;
    } else if (options && w.size() > 2 && w.compare(0, 2, "--") == 0) {
      // Must come after the exact matches, since "--help" and "--version" also pass this test. A
      // single dash is not enough: "--x" is refused, while "-x" becomes an argument.
      c.What = CommandLine::Action::Bad_Option;
      c.Bad = w;
      return c;
    } else {
      // An argument does not end the options: "a.bas --help" still gives Help, with a.bas already
      // stored in Arguments.
      c.Arguments.push_back(w);
    }
  }
  return c;
}

// The statuses are written out by hand and must follow the code that ends the run: an untrapped
// error requests 1 in Affiche_Erreur, and SIGINT, signal 2, gives 128 + 2 = 130.
std::string Interpreter_Usage() {
  return "Usage: veltriane [--] [PROGRAM.bas]\n"
         "Runs PROGRAM.bas in a window. Without a program, waits for the editor to send one\n"
         "(see veltriane-link); a stand-alone program made by veltriane-pack runs its own.\n"
         "  --help      this text\n"
         "  --version   the version\n"
         "  --          ends the options: the next word is the program even if it starts with -\n"
         "Environment:\n"
         "  VELTRIANE_UNATTENDED=1   no boxes: their texts go to standard error, PRINT on the\n"
         "                           main window also goes to standard output\n"
         "  QT_QPA_PLATFORM=offscreen   run without a display\n"
         "Exit status: 0 after a normal end, 1 after an untrapped error, 128 + the signal\n"
         "number after SIGINT (130), SIGTERM (143) or SIGHUP (129).\n";
}

}  // namespace vel
