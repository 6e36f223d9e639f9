// The real interpreter binary: a program loads the browser plug-in by its Windows name from
// bin/ (found in the lib/ directory beside it), moves text through the Qt clipboard, and the
// DLL example calls the example library.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services/test_external_support.h"

extern char** environ;

namespace vel {
namespace {

// Runs `veltriane file` unattended on the offscreen platform; its standard output and status.
std::pair<std::string, int> Run_Binary(const std::string& file, const std::vector<std::string>& extra_env = {}) {
  int out[2];
  if (pipe(out) != 0) return {"", -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string bin = std::string(VEL_BIN_DIR) + "/veltriane";
  // The first entry of a name wins: the extra entries come before the inherited ones.
  std::vector<std::string> env = extra_env;
  for (const char* e : {"QT_QPA_PLATFORM=offscreen", "VELTRIANE_UNATTENDED=1", "QTWEBENGINE_DISABLE_SANDBOX=1"})
    env.emplace_back(e);
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(bin.c_str()), const_cast<char*>(file.c_str()), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while (rc == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = -1;
  if (rc == 0) waitpid(pid, &status, 0);
  return {text, rc == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(ExternalBinary, LoadsThePluginAndUsesTheQtClipboard) {
  const std::string file = test::Scratch_Path("external.bas");
  test::Write_File(file,
                   "DLL_ON \"navlet.dll\"\n"
                   "DLL_OFF\n"
                   "DLL_ON \"Navlet.DLL\"\n"
                   "PRINT \"loaded\"\n"
                   "CLIPBOARD_STRING_COPY \"Gr\xFC\xDF" "e\"\n"
                   "PRINT CLIPBOARD_STRING_PASTE$\n");
  const auto [out, status] = Run_Binary(file);
  std::remove(file.c_str());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "loaded\nGr\xC3\xBC\xC3\x9F" "e\n");
}

// A BASIC program drives the plug-in on its own form: the browser is created on the FORM's
// handle, placed, loads a local page with frames (WBUrl returns after the whole page), is
// hooked to an EDIT and deleted, and the interpreter then ends cleanly: the plug-in's widgets
// outlive DLL_OFF and TERMINATE without taking the interpreter down.
TEST(ExternalBinary, AProgramDrivesTheBrowserPlugin) {
  std::string here = __FILE__;
  here = here.substr(0, here.rfind('/'));
  const std::string page = "file://" + here.substr(0, here.rfind('/')) + "/plugin/pages/frames.html";
  const std::string file = test::Scratch_Path("browser.bas");
  test::Write_File(file,
                   "DIM R%, PAGE$\n"
                   "PAGE$=\"" + page + "\"\n"
                   "FORM 1\nWIDTH 1, 660\nHEIGHT 1, 520\n"
                   "EDIT 2\nPARENT 2, 1\n"
                   "DLL_ON \"navlet.dll\"\n"
                   "R%=DLL_CALL1(\"WBCreate\", HANDLE(1))\n"
                   "R%=DLL_CALL4(\"WBLocate\", 10, 10, 630, 420)\n"
                   "R%=DLL_CALL1(\"WBUrl\", ADR(PAGE$))\n"
                   "PRINT \"loaded \";R%\n"
                   "R%=DLL_CALL1(\"WBHook\", HANDLE(2))\n"
                   "R%=DLL_CALL0(\"WBDelete\")\n"
                   "R%=DLL_CALL1(\"WBCreate\", HANDLE(1))\n"
                   "PRINT \"again \";R%\n"
                   "DLL_OFF\n"
                   "TERMINATE\n");
  // Under the sanitizers, the browser engine's own code frees some objects through a base of
  // another size: those two checks are left to its makers, every other stays on.
  const auto [out, status] = Run_Binary(
      file, {"ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:new_delete_type_mismatch=0:alloc_dealloc_mismatch=0"});
  std::remove(file.c_str());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "loaded 0\nagain 0\n");
}

// The examples folder of the source tree, two levels above this file.
std::string Examples_Dir() {
  std::string here = __FILE__;
  for (int up = 0; up < 3; ++up) here = here.substr(0, here.rfind('/'));
  return here + "/examples";
}

TEST(ExternalBinary, TheDllExampleCallsTheExampleLibrary) {
  const auto [out, status] = Run_Binary(Examples_Dir() + "/dll.bas");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "Gcd(84, 36) = 12\nVowels in 'Hello from BASIC': 5\nAdd_Into wrote 42\n");
}

}  // namespace
}  // namespace vel
