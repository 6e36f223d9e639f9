// The interpreter's entry point: the application, the main form and the second form, then
// the message loop until the interpreter ends.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <atomic>
#include <cstdio>
#include <QSocketNotifier>
#include <string>
#include <vector>

#include "exec/stop_request.h"
#include "host/command_line.h"
#include "host/qt/tform1.h"
#include "host/qt/tform2.h"
#include "host/qt/unattended.h"
#include "scene3d/qt/scene3d_widget.h"

namespace {

// SIGTERM, SIGINT and SIGHUP end the interpreter as closing the main window does. The handler
// records the request, which a running program sees at its next line, and writes the signal
// number into this pipe, which wakes the message loop when no program runs. A third signal
// before the interpreter has ended takes the default action.
int Signal_Pipe[2] = {-1, -1};
std::atomic<int> Signals_Received{0};

void On_Signal(int sig) {
  if (Signals_Received.fetch_add(1, std::memory_order_relaxed) >= 2) {
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  vel::Request_Stop(sig);
  const auto b = static_cast<unsigned char>(sig);
  [[maybe_unused]] const ssize_t n = write(Signal_Pipe[1], &b, 1);
}

void End_On_Signals(vel::TForm1& form) {
  if (pipe2(Signal_Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(Signal_Pipe[0], QSocketNotifier::Read, &form);
  QObject::connect(notifier, &QSocketNotifier::activated, [&form] {
    unsigned char sig = 0;
    while (read(Signal_Pipe[0], &sig, 1) == 1) {
    }
    vel::Honour_Stop_Request(form.Interp());
  });
  struct sigaction sa = {};
  sa.sa_handler = On_Signal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

// --help, --version and unknown options are answered before any window exists.
int Answer_Option(const vel::CommandLine& c) {
  switch (c.What) {
    case vel::CommandLine::Action::Help:
      std::fputs(vel::Interpreter_Usage().c_str(), stdout);
      return 0;
    case vel::CommandLine::Action::Version:
      std::printf("veltriane %s\n", vel::Version_Text);
      return 0;
    case vel::CommandLine::Action::Bad_Option:
      std::fprintf(stderr, "veltriane: unknown option \"%s\"\n%s", c.Bad.c_str(), vel::Interpreter_Usage().c_str());
      return 2;
    case vel::CommandLine::Action::Run: break;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const vel::CommandLine command_line =
      vel::Parse_Command_Line(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (const int status = Answer_Option(command_line); status >= 0) return status;

  const bool unattended = vel::Unattended_From_Environment();
  if (unattended) {
    vel::Install_Quiet_Message_Handler();
    vel::Choose_Headless_Platform();
  }

  // The browser plug-in's engine shares rendering contexts with the windows and, as root, runs
  // only without its sandbox: both are settled before the application exists.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  vel::Use_Scene3D_Surface_Format();  // the 3D views' OpenGL profile, before the application exists
  QApplication app(argc, argv);
  // Boxes come and go while the main form is hidden: only the interpreter decides to end.
  QApplication::setQuitOnLastWindowClosed(false);

  vel::TForm1 form1(unattended);
  End_On_Signals(form1);
  form1.Form_Create(command_line.Arguments);
  vel::TForm2 form2(form1);
  form2.Form_Create();

  if (form1.Desk().Terminate_Requested()) return form1.Desk().Exit_Status();
  const int status = app.exec();
  return form1.Desk().Terminate_Requested() ? form1.Desk().Exit_Status() : status;
}
