// The interpreter's entry point: the application, the main form and the second form, then
// the message loop until the interpreter ends.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <string>
#include <vector>

#include "host/qt/tform1.h"
#include "host/qt/tform2.h"
#include "host/qt/unattended.h"

namespace {

// SIGTERM, SIGINT and SIGHUP end the interpreter through its message loop, so the editor
// socket is removed; the handler only writes the signal number into this pipe. A second
// signal takes the default action, for a program that never lets messages run.
int Signal_Pipe[2] = {-1, -1};

void On_Signal(int sig) {
  const auto b = static_cast<unsigned char>(sig);
  [[maybe_unused]] const ssize_t n = write(Signal_Pipe[1], &b, 1);
}

void End_On_Signals(vel::TForm1& form) {
  if (pipe2(Signal_Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(Signal_Pipe[0], QSocketNotifier::Read, &form);
  QObject::connect(notifier, &QSocketNotifier::activated, [&form] {
    unsigned char sig = 0;
    if (read(Signal_Pipe[0], &sig, 1) != 1) return;
    form.Interp().run.Arret = true;
    form.Desk().Request_Terminate(128 + sig);
  });
  struct sigaction sa = {};
  sa.sa_handler = On_Signal;
  sa.sa_flags = SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const bool unattended = vel::Unattended_From_Environment();
  if (unattended) {
    vel::Install_Quiet_Message_Handler();
    vel::Choose_Headless_Platform();
  }
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);

  QApplication app(argc, argv);
  // Boxes come and go while the main form is hidden: only the interpreter decides to end.
  QApplication::setQuitOnLastWindowClosed(false);

  vel::TForm1 form1(unattended);
  End_On_Signals(form1);
  form1.Form_Create(arguments);
  vel::TForm2 form2(form1);
  form2.Form_Create();

  if (form1.Desk().Terminate_Requested()) return form1.Desk().Exit_Status();
  const int status = app.exec();
  return form1.Desk().Terminate_Requested() ? form1.Desk().Exit_Status() : status;
}
