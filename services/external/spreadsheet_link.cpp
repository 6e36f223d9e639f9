// The bridge process and its line protocol: requests are tab-separated escaped fields, each
// answer is "OK" or "ERR", a tab and an escaped text. A bridge that dies or stops answering
// leaves the link gone, never the interpreter stuck or killed by a broken pipe.
#include "services/external/spreadsheet_link.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace vel {

namespace {

uint64_t Now_Ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

// Waits for `pid` to end at most `ms`, then kills it with its process group (the
// application it started); always reaps it.
void End_Process(pid_t pid, int ms) {
  if (pid <= 0) return;
  const uint64_t deadline = Now_Ms() + static_cast<uint64_t>(ms);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Now_Ms() >= deadline) {
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return;
    }
    usleep(10000);
  }
}

}  // namespace

std::string Escape_Field(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Unescape_Field(const std::string& text) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '\\' || k + 1 == text.size()) {
      out += text[k];
      continue;
    }
    const char c = text[++k];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

std::unique_ptr<SpreadsheetLink> SpreadsheetLink::Start(const std::string& python, const std::string& bridge,
                                                        bool visible, int timeout_ms, std::string& why) {
  if (access(bridge.c_str(), R_OK) != 0) {
    why = "the spreadsheet bridge " + bridge + " is missing";
    return nullptr;
  }
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    why = "no socket pair";
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pair[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pair[1], STDOUT_FILENO);
  // The interpreter's standard streams carry nothing of the application's own chatter.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = {const_cast<char*>(python.c_str()), const_cast<char*>(bridge.c_str()), nullptr};
  // Its own process group, which the application it starts joins: a bridge that hangs is
  // ended together with it.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, python.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  close(pair[1]);
  if (rc != 0) {
    close(pair[0]);
    why = "cannot start " + python;
    return nullptr;
  }
  std::unique_ptr<SpreadsheetLink> link(new SpreadsheetLink(pair[0], pid));
  const Reply r = link->Request({"START", visible ? "visible" : "hidden"}, timeout_ms);
  if (r.State != Status::Ok) {
    why = r.State == Status::Gone ? "the spreadsheet bridge did not answer" : r.Text;
    return nullptr;
  }
  return link;
}

SpreadsheetLink::~SpreadsheetLink() { Drop(); }

// Closing the socket tells the bridge to end (a hidden application ends with it).
void SpreadsheetLink::Drop() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  End_Process(pid_, 10000);
  pid_ = -1;
}

bool SpreadsheetLink::Read_Line(std::string& line, int timeout_ms) {
  const uint64_t deadline = Now_Ms() + static_cast<uint64_t>(timeout_ms);
  for (;;) {
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    const uint64_t now = Now_Ms();
    if (now >= deadline) return false;
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(deadline - now));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

SpreadsheetLink::Reply SpreadsheetLink::Request(const std::vector<std::string>& fields, int timeout_ms) {
  Reply reply;
  if (fd_ < 0) return reply;
  std::string line;
  for (size_t k = 0; k < fields.size(); ++k) line += (k ? "\t" : "") + Escape_Field(fields[k]);
  line += '\n';
  size_t sent = 0;
  while (sent < line.size()) {
    // MSG_NOSIGNAL: a bridge that died gives an error here, not a signal that ends the
    // interpreter.
    const ssize_t n = send(fd_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Drop();
      return reply;
    }
    sent += static_cast<size_t>(n);
  }
  std::string answer;
  if (!Read_Line(answer, timeout_ms)) {
    Drop();
    return reply;
  }
  const size_t tab = answer.find('\t');
  const std::string head = answer.substr(0, tab);
  reply.Text = tab == std::string::npos ? std::string() : Unescape_Field(answer.substr(tab + 1));
  if (head == "OK") reply.State = Status::Ok;
  else if (head == "ERR") reply.State = Status::Failed;
  else Drop();
  return reply;
}

}  // namespace vel
