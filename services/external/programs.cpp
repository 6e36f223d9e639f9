// Starting programs and mail: EXECUTE, EXECUTE_WAIT, MAIL_SEND, MESSAGE_SEND. The text of a
// program never passes through a shell: it is split into a file and one parameter.
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "eval/code_page.h"
#include "eval/system_name.h"
#include "exec/arguments.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "exec/stop_request.h"
#include "services/external/external_state.h"
#include "services/external/process_launch.h"

namespace vel {

namespace {

// The program's text split at its first blank into the program and its parameters (leading
// blanks of the parameters removed), as the system's names. False when either holds a zero
// byte, which would name another file than the one written.
struct Command_Text {
  std::string Program;
  bool Has_Parameters = false;
  std::string Parameters;
};

bool Split_Command(const Text& text, Command_Text& out) {
  const size_t blank = text.find(' ');
  Text program = blank == Text::npos ? text : text.substr(0, blank);
  if (!System_Name(program, out.Program)) return false;
  if (blank == Text::npos) return true;
  out.Has_Parameters = true;
  return System_Name(Trim_Left(std::string_view(text).substr(blank + 1)), out.Parameters);
}

// Starts what the text opens; -1 when nothing could be started.
pid_t Start(Interpreter& in, const Text& text) {
  ExternalState& x = External(in);
  Reap_Ended(x.Children);
  Command_Text command;
  if (!Split_Command(text, command)) return -1;
  const std::vector<std::string> argv =
      Open_Command(command.Program, command.Has_Parameters, command.Parameters, x.Opener);
  return argv.empty() ? -1 : Spawn(argv);
}

// Sleeps until `pid` ends or `ms` pass, without letting messages run.
void Wait_A_Little(pid_t pid, int ms) {
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) {
    usleep(static_cast<useconds_t>(ms) * 1000);
    return;
  }
  pollfd p{fd, POLLIN, 0};
  poll(&p, 1, ms);
  close(fd);
}

void Instruction_EXECUTE(Interpreter& in) {
  const Text text = Text_Argument(in, in.run.Parametre[1]);
  // Nothing is reported when the program cannot be started.
  const pid_t pid = Start(in, text);
  if (pid > 0) External(in).Children.push_back(pid);
}

// Waits for the started process while pending messages run, so the program's events keep
// running; an application that is closing, or a stop request, ends the wait.
void Instruction_EXECUTE_WAIT(Interpreter& in) {
  const Text text = Text_Argument(in, in.run.Parametre[1]);
  const pid_t pid = Start(in, text);
  if (pid <= 0) Erreur_Execution(in, Err::Cannot_Execute);
  int status = 0;
  for (;;) {
    Let_Messages_Run(in);
    if (Has_Ended(pid, status)) return;
    if (in.desktop.Terminate_Requested() || Stop_Signal() != 0) break;
    Wait_A_Little(pid, 10);
  }
  // The process goes on alone; it is reaped later if it ends while the interpreter lives.
  External(in).Children.push_back(pid);
}

// A mailto: text is percent-encoded as UTF-8, so that no character of the address, subject
// or body can add fields of its own (such as an attachment) to the new mail.
std::string Percent_Encoded(const Text& text, bool address) {
  static const char* const Hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : To_Utf8(text)) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || (address && c == '@');
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += Hex[c >> 4];
      out += Hex[c & 15];
    }
  }
  return out;
}

void Instruction_MAIL_SEND(Interpreter& in) {
  const Text address = Text_Argument(in, in.run.Parametre[1]);
  const Text subject = Text_Argument(in, in.run.Parametre[2]);
  const Text body = Text_Argument(in, in.run.Parametre[3]);
  if (address.empty() || address.find('@') == Text::npos) Erreur_Execution(in, Err::Bad_Mail_Address);
  ExternalState& x = External(in);
  Reap_Ended(x.Children);
  const std::string url = "mailto:" + Percent_Encoded(address, true) + "?subject=" + Percent_Encoded(subject, false) +
                          "&body=" + Percent_Encoded(body, false);
  // A desktop without a handler for mail shows nothing; that is not reported.
  const pid_t pid = Spawn({x.Opener, url});
  if (pid > 0) x.Children.push_back(pid);
}

// Accepted and ignored: the four arguments are only split.
void Instruction_MESSAGE_SEND(Interpreter&) {}

constexpr Keyword Rows[] = {
    {"EXECUTE", ArgShape::A1, Instruction_EXECUTE, {}},
    {"EXECUTE_WAIT", ArgShape::A1, Instruction_EXECUTE_WAIT, {}},
    {"MAIL_SEND", ArgShape::P3, Instruction_MAIL_SEND, {}},
    {"MESSAGE_SEND", ArgShape::P4, Instruction_MESSAGE_SEND, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Programs() { return Rows; }

}  // namespace vel
