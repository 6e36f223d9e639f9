// End-to-end test support: process start with pipes, output collection by poll, bounded
// waits, scratch directories and raw editor records.
#include "tests/e2e/e2e_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace vel::e2e {

// Starts programs as child processes, gathers what they print, and sends raw records to a Unix
// socket. Every wait on a Child goes through Wait_For, which calls Pump repeatedly; Pump moves
// bytes from the two pipes into out_ and err_, closes a pipe at its end and reaps the process.
// Output and status therefore change only during a wait, and the getters show the state the last
// one left.
std::string Bin(const std::string& name) { return std::string(VEL_BIN_DIR) + "/" + name; }

Scratch::Scratch() {
  char pattern[] = "/tmp/vel-e2e-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (!made) throw std::runtime_error("mkdtemp failed");
  dir_ = made;
}

Scratch::~Scratch() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string Scratch::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = dir_ + "/" + name;
  // The temporary stream closes at the end of this statement, so the file is written out before
  // its path is handed on.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ == 0) {
    // The copies made by dup2 lose close-on-exec, so the program keeps these pipes only as
    // descriptors 1 and 2.
    dup2(out[1], 1);
    dup2(err[1], 2);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VELTRIANE_UNATTENDED", "1", 1);
    // putenv keeps the pointer itself, hence the copy. Coming after the setenv calls, an entry can
    // override either default.
    for (const std::string& e : env) putenv(strdup(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  // If the parent kept a write end open, its reads would never see end of file.
  close(out[1]);
  close(err[1]);
  out_fd_ = out[0];
  err_fd_ = err[0];
  running_ = true;
}

Child::~Child() {
  // Once reaped, the pid may belong to another process, so it must not be signalled.
  if (running_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {out_fd_, err_fd_})
    if (fd >= 0) close(fd);
}

void Child::Pump(int ms) {
  // Waits up to ms for the first output, then takes everything already written.
  for (int wait = ms;; wait = 0) {
    pollfd p[2];
    nfds_t n = 0;
    for (int fd : {out_fd_, err_fd_})
      if (fd >= 0) p[n++] = {fd, POLLIN, 0};
    if (n == 0) {
      // With both pipes closed there is nothing to poll; sleeping keeps Wait_For from spinning
      // until the process ends.
      if (wait > 0) usleep(static_cast<useconds_t>(wait) * 1000);
      break;
    }
    if (poll(p, n, wait) <= 0) break;
    char buffer[4096];
    for (nfds_t i = 0; i < n; ++i) {
      if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t got = read(p[i].fd, buffer, sizeof buffer);
      int& fd = p[i].fd == out_fd_ ? out_fd_ : err_fd_;
      if (got > 0) {
        (fd == out_fd_ ? out_ : err_).append(buffer, static_cast<size_t>(got));
      } else {
        close(fd);
        fd = -1;
      }
    }
  }
  if (running_) {
    int status;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      running_ = false;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
  }
}

// Checks the condition once more after the loop, so output taken by the last Pump still counts.
bool Child::Wait_For(const std::function<bool()>& done, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    Pump(20);
    if (!running_ && out_fd_ < 0 && err_fd_ < 0) break;
  }
  return done();
}

bool Child::Wait_Output(const std::string& text, int ms) {
  return Wait_For([&] { return out_.find(text) != std::string::npos; }, ms);
}

// Requires both pipes at their end as well as the exit, so that Out() and Err() are complete.
bool Child::Wait_Exit(int ms) {
  return Wait_For([&] { return !running_ && out_fd_ < 0 && err_fd_ < 0; }, ms);
}

Outcome Run_To_End(const std::vector<std::string>& argv, const std::vector<std::string>& env, int ms) {
  Child c(argv, env);
  // A timeout is recorded without stopping here: the outcome has status -1, and the destructor of
  // c kills the process.
  EXPECT_TRUE(c.Wait_Exit(ms)) << argv[0] << " still runs after " << ms << " ms";
  return {c.Status(), c.Out(), c.Err()};
}

std::string Endpoint_Dir(const std::string& runtime) { return runtime + "/veltriane"; }

bool Send_Record(const std::string& socket_path, uint32_t tag, const std::string& text) {
  return Send_Records(socket_path, {{tag, text}});
}

bool Send_Records(const std::string& socket_path, const std::vector<std::pair<uint32_t, std::string>>& records) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, socket_path.c_str(), sizeof addr.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return false;
  }
  std::string record;
  for (const auto& [tag, text] : records) {
    // Tag and length go out as four bytes each, lowest first: tag 40 with "END" becomes 28 00 00
    // 00 03 00 00 00, then the text.
    for (uint32_t v : {tag, static_cast<uint32_t>(text.size())})
      for (int i = 0; i < 4; ++i) record += static_cast<char>((v >> (8 * i)) & 0xFF);
    record += text;
  }
  // MSG_NOSIGNAL turns a closed peer into a false result instead of a SIGPIPE that would end the
  // test program.
  const bool ok = send(fd, record.data(), record.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(record.size());
  close(fd);
  return ok;
}

}  // namespace vel::e2e
