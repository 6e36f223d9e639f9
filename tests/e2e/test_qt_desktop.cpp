// The Qt desktop and FORM0's component in process, on the offscreen platform: FORM0's surface
// and caption, the code page at the widget boundary, and caption notifications to the editor.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/qt/editor_socket.h"
#include "host/qt/tform1.h"
#include "tests/e2e/e2e_process.h"

namespace vel {
namespace {

// One application for the whole test program, never destroyed: tearing it down among the
// static destructors at exit would run after parts of the toolkit are already gone.
QApplication& App() {
  static int argc = 1;
  static char name[] = "test_qt_desktop";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

bool Surface_Is_Blank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return false;
  return true;
}

class QtDesktopTest : public testing::Test {
 protected:
  void SetUp() override {
    App();
    form = std::make_unique<TForm1>(false);
  }
  std::unique_ptr<TForm1> form;
};

TEST_F(QtDesktopTest, DrawsOnFormZerosSurfaceAndClearsIt) {
  Component& desk = form->Main_Component();
  desk.Reset_Main_Form("Run");
  EXPECT_EQ(form->size(), QSize(600, 480));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Run"));
  ASSERT_TRUE(Surface_Is_Blank(form->Surface()));

  desk.Draw_Text(10, 10, "Hello", true);
  EXPECT_FALSE(Surface_Is_Blank(form->Surface()));
  desk.Clear_Surface();
  EXPECT_TRUE(Surface_Is_Blank(form->Surface()));

  // A monospaced font: widths grow with the count of characters.
  const double one = desk.Text_Width("W");
  EXPECT_GT(one, 0);
  EXPECT_DOUBLE_EQ(desk.Text_Width("iiii"), 4 * one);
}

TEST_F(QtDesktopTest, TextsCrossTheWidgetBoundaryAsUnicode) {
  QtDesktop& desk = form->Desk();
  form->Interp().host.Mode_Autonome = true;
  form->Main_Component().Set_Caption("Caf\xE9 \x80 \x9F");
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8"));

  QGuiApplication::clipboard()->setText(QString::fromUtf8("\xE2\x82\xAC" "uro \xE2\x88\x9A"));
  EXPECT_EQ(desk.Clipboard_Text(), "\x80uro ?");
}

// Waits up to ms for one notification on the editor endpoint; "" when none came.
std::string Receive_Notification(int listen_fd, int ms) {
  pollfd p{listen_fd, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return "";
  const int fd = link::Accept_From(listen_fd);
  std::string header, text;
  pollfd r{fd, POLLIN, 0};
  poll(&r, 1, ms);
  fcntl(fd, F_SETFL, 0);
  if (link::Read_Exact(fd, header, 4)) link::Read_Exact(fd, text, link::Get_Le32(header, 0));
  close(fd);
  return text;
}

TEST_F(QtDesktopTest, CaptionChangesReachTheEditorOnlyInEditorMode) {
  e2e::Scratch runtime;
  setenv("XDG_RUNTIME_DIR", runtime.Dir().c_str(), 1);
  std::string dir, error;
  ASSERT_TRUE(link::Endpoint_Directory(true, dir, error)) << error;
  const int editor = link::Listen_On(dir + "/" + link::Editor_Endpoint, error);
  ASSERT_GE(editor, 0) << error;

  form->Interp().host.Mode_Autonome = false;
  form->Main_Component().Set_Caption("Caf\xE9");
  EXPECT_EQ(Receive_Notification(editor, 2000), "-3/Caf\xE9");

  form->Interp().host.Mode_Autonome = true;
  form->Main_Component().Set_Caption("Alone");
  EXPECT_EQ(Receive_Notification(editor, 100), "");
  close(editor);
  unsetenv("XDG_RUNTIME_DIR");
}

// Without a program the main form stays hidden; the editor's program shows it.
TEST_F(QtDesktopTest, EditorProgramShowsTheHiddenMainForm) {
  e2e::Scratch runtime;
  setenv("XDG_RUNTIME_DIR", runtime.Dir().c_str(), 1);
  form->Form_Create({});
  const std::string socket = e2e::Endpoint_Dir(runtime.Dir()) + "/interpreter-" + std::to_string(getpid());
  ASSERT_EQ(access(socket.c_str(), F_OK), 0) << "not listening for the editor";
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(form->isVisible());

  ASSERT_TRUE(e2e::Send_Record(socket, 40, "A=1\r\nEND"));
  for (int i = 0; i < 200 && form->Interp().host.Source.empty(); ++i) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }
  EXPECT_EQ(form->Interp().host.Source, (std::vector<Text>{"A=1", "END"}));
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->Interp().host.Mode_Autonome);
  form.reset();
  EXPECT_NE(access(socket.c_str(), F_OK), 0) << "the socket file outlived the form";
  unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace vel
