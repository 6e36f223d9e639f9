// Program starts for EXECUTE, EXECUTE_WAIT and MAIL_SEND: posix_spawn with an argument
// list, so no character of a program's text is ever read by a shell.
#include "services/external/process_launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

extern char** environ;

namespace vel {

namespace {

bool Is_Executable_File(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// The executable file a bare name stands for, searched in PATH; empty when none.
std::string Search_Path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (dir.empty()) dir.assign(1, '.');  // not = ".": GCC 12 warns falsely (-Wrestrict) on that
    const std::string candidate = dir + "/" + name;
    if (Is_Executable_File(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

// "scheme:" with a scheme of at least two characters (a drive letter "C:" is not a scheme).
bool Is_Url(const std::string& name) {
  size_t k = 0;
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  while (k < name.size() && (std::isalnum(static_cast<unsigned char>(name[k])) || name[k] == '+' ||
                             name[k] == '-' || name[k] == '.'))
    ++k;
  return k >= 2 && k < name.size() && name[k] == ':';
}

}  // namespace

std::vector<std::string> Open_Command(const std::string& program, bool has_parameters,
                                      const std::string& parameters, const std::string& opener) {
  if (program.empty()) return {};
  std::string file;
  if (program.find('/') != std::string::npos) {
    if (Is_Executable_File(program)) file = program;
  } else {
    file = Search_Path(program);
  }
  if (!file.empty()) {
    // The parameters, all of them, form one argument, as they were one quoted parameter.
    if (has_parameters) return {file, parameters};
    return {file};
  }
  // Documents, folders and URLs go to the desktop's handler; it takes no parameters.
  if (Exists(program) || Is_Url(program)) return {opener, program};
  return {};
}

pid_t Spawn(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::string file = argv[0];
  if (file.find('/') == std::string::npos) file = Search_Path(file);
  if (file.empty() || !Is_Executable_File(file)) return -1;

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The started program gets default signal handling and its own process group, so a
  // terminal's Ctrl+C aimed at the interpreter does not reach it.
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attr, &all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, file.c_str(), &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

bool Has_Ended(pid_t pid, int& status) {
  int raw = 0;
  const pid_t r = waitpid(pid, &raw, WNOHANG);
  if (r == 0) return false;
  status = r == pid && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return true;
}

void Reap_Ended(std::vector<int>& children) {
  std::vector<int> running;
  for (int pid : children) {
    int status = 0;
    if (!Has_Ended(pid, status)) running.push_back(pid);
  }
  children.swap(running);
}

}  // namespace vel
