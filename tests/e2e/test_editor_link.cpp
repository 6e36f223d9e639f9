// The interpreter waiting for the editor, unattended: programs sent through the link tool or
// as raw records, the records that must be ignored, and peers of other users.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/e2e_process.h"

namespace vel::e2e {
namespace {

constexpr int Bound_Ms = 10000;
// Long enough for a record to be read and for two ticks of the 300 ms start timer.
constexpr int Settle_Ms = 800;

class EditorMode : public testing::Test {
 protected:
  // Starts an interpreter with these arguments (and no appended program) and waits until it
  // listens for the editor.
  void Start(const std::vector<std::string>& arguments = {}) {
    std::vector<std::string> argv = {Bin("veltriane")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    interpreter = std::make_unique<Child>(argv, Env());
    socket_path = Endpoint_Dir(runtime.Dir()) + "/interpreter-" + std::to_string(interpreter->Pid());
    struct stat st;
    ASSERT_TRUE(interpreter->Wait_For([&] { return stat(socket_path.c_str(), &st) == 0; }, Bound_Ms))
        << "the interpreter never listened; stderr: " << interpreter->Err();
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    struct stat dir;
    ASSERT_EQ(stat(Endpoint_Dir(runtime.Dir()).c_str(), &dir), 0);
    EXPECT_EQ(dir.st_mode & 0777, 0700u);
  }
  std::vector<std::string> Env() const { return {"XDG_RUNTIME_DIR=" + runtime.Dir()}; }
  Outcome Link(const std::string& program, const std::vector<std::string>& options = {}) {
    std::vector<std::string> argv = {Bin("veltriane-link"), "--pid", std::to_string(interpreter->Pid())};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(files.Write("link.bas", program));
    return Run_To_End(argv, Env(), Bound_Ms + 2000);
  }
  // Nothing more arrives on standard output within `ms`.
  bool Output_Stays(const std::string& absent, int ms) {
    return !interpreter->Wait_Output(absent, ms);
  }

  Scratch runtime;
  Scratch files;
  std::unique_ptr<Child> interpreter;
  std::string socket_path;
};

struct NotificationCase {
  const char* name;
  std::string program;
  std::string notifications;
  int status;
};

class EditorNotifications : public EditorMode, public testing::WithParamInterface<NotificationCase> {};

TEST_P(EditorNotifications, ReachTheLinkTool) {
  Start();
  const NotificationCase& c = GetParam();
  const Outcome link = Link(c.program);
  EXPECT_EQ(link.status, 0) << link.err;
  EXPECT_EQ(link.out, c.notifications);
  ASSERT_TRUE(interpreter->Wait_Exit(Bound_Ms));
  EXPECT_EQ(interpreter->Status(), c.status);
  EXPECT_EQ(interpreter->Out(), "from the editor\n");
  struct stat st;
  EXPECT_NE(stat(socket_path.c_str(), &st), 0) << "the socket file outlived the interpreter";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorNotifications,
    testing::Values(
        NotificationCase{"Terminate", "PRINT \"from the editor\"\r\nTERMINATE\r\n", "-2/Close\n", 0},
        NotificationCase{"RunTimeError", "PRINT \"from the editor\"\nRETURN\n", "2/(83) RETURN without GOSUB\n", 1}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(EditorMode, TwoArgumentsWithoutAppendedProgramWaitForTheEditor) {
  Start({"one", "two"});
  ASSERT_TRUE(Send_Record(socket_path, 40, "PRINT \"sent\"\nTERMINATE\n"));
  ASSERT_TRUE(interpreter->Wait_Exit(Bound_Ms));
  EXPECT_EQ(interpreter->Status(), 0);
  EXPECT_EQ(interpreter->Out(), "sent\n");
}

// Records travel in order on one connection: if the tag-41 record were taken, the program
// after it would arrive during that run and be dropped.
TEST_F(EditorMode, RecordsWithAnotherTagAreIgnored) {
  Start();
  const std::string wrong = "PRINT \"tag 41\"\nTERMINATE\n";
  const std::string right = "PRINT \"tag 40\"\nTERMINATE\n";
  ASSERT_TRUE(Send_Records(socket_path, {{41, wrong}, {40, right}}));
  ASSERT_TRUE(interpreter->Wait_Exit(Bound_Ms));
  EXPECT_EQ(interpreter->Out(), "tag 40\n");
}

TEST_F(EditorMode, ProgramDuringARunIsIgnoredAndOneAfterItStartsANewRun) {
  Start();
  ASSERT_TRUE(Send_Record(socket_path, 40, "PRINT \"first\"\nPAUSE 1500\nPRINT \"first done\"\nEND\n"));
  ASSERT_TRUE(interpreter->Wait_Output("first\n", Bound_Ms));
  ASSERT_TRUE(Send_Record(socket_path, 40, "PRINT \"second\"\nEND\n"));
  ASSERT_TRUE(interpreter->Wait_Output("first done\n", Bound_Ms));
  EXPECT_TRUE(Output_Stays("second", Settle_Ms)) << "a program sent during a run was kept";
  EXPECT_TRUE(interpreter->Running()) << "an editor-mode interpreter waits after END";

  const Outcome link = Link("PRINT \"third\"\nTERMINATE\n");
  EXPECT_EQ(link.out, "-2/Close\n");
  ASSERT_TRUE(interpreter->Wait_Exit(Bound_Ms));
  EXPECT_EQ(interpreter->Status(), 0);
  EXPECT_EQ(interpreter->Out(), "first\nfirst done\nthird\n");
}

TEST_F(EditorMode, TerminationSignalEndsTheInterpreterAndRemovesItsSocket) {
  Start();
  ASSERT_EQ(kill(interpreter->Pid(), SIGTERM), 0);
  ASSERT_TRUE(interpreter->Wait_Exit(Bound_Ms));
  EXPECT_EQ(interpreter->Status(), 128 + SIGTERM);
  struct stat st;
  EXPECT_NE(stat(socket_path.c_str(), &st), 0);
}

// Connects to the interpreter as user nobody and sends a program. The child keeps only the
// right to pass directory permissions, so the interpreter's own credential check is what
// must refuse it. Exit status 0: sent; 3: the platform does not allow the test.
int Send_As_Nobody(const std::string& socket_path, const std::string& program) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (prctl(PR_SET_KEEPCAPS, 1) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    data[0].effective = data[0].permitted = 1u << CAP_DAC_OVERRIDE;
    if (syscall(SYS_capset, &header, data) != 0) _exit(3);
    _exit(Send_Record(socket_path, 40, program) ? 0 : 3);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

TEST_F(EditorMode, PeerOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  Start();
  const int sent = Send_As_Nobody(socket_path, "PRINT \"intruder\"\nTERMINATE\n");
  if (sent == 3) GTEST_SKIP() << "cannot connect as another user here";
  ASSERT_EQ(sent, 0);
  EXPECT_TRUE(Output_Stays("intruder", Settle_Ms));

  ASSERT_TRUE(Send_Record(socket_path, 40, "PRINT \"owner\"\nTERMINATE\n"));
  ASSERT_TRUE(interpreter->Wait_Exit(Bound_Ms));
  EXPECT_EQ(interpreter->Out(), "owner\n");
}

}  // namespace
}  // namespace vel::e2e
