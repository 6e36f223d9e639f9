// veltriane-link: plays the editor's part of the editor link from a terminal. It opens the
// editor endpoint, sends a program to a waiting interpreter and prints the notifications that
// come back, one per line, until the interpreter closes, reports an error, or time runs out.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/qt/editor_socket.h"
#include "host/file_bytes.h"
#include "host/source_text.h"

namespace {

constexpr const char* Usage =
    "Usage: veltriane-link [--pid PID | --socket PATH] [--tag N] [--timeout SECONDS] PROGRAM.bas\n"
    "Sends PROGRAM.bas to an interpreter waiting for the editor and prints each notification\n"
    "it sends back, one per line, until \"-2/Close\", an error notification or the timeout.\n"
    "  --pid PID          the interpreter of process PID (default: the newest waiting one)\n"
    "  --socket PATH      the interpreter listening on PATH\n"
    "  --tag N            the record's tag (default 40, a program)\n"
    "  --timeout SECONDS  how long to wait for notifications (default 10)\n"
    "  --help             this text\n"
    "  --version          the version\n"
    "  --                 ends the options (a program named like an option can follow)\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "veltriane-link: %s\n", message.c_str());
  return 1;
}

// Waiting interpreters of the directory, newest first.
std::vector<std::string> Interpreter_Sockets(const std::string& dir) {
  std::vector<std::pair<timespec, std::string>> found;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.rfind("interpreter-", 0) != 0 || name.size() == 12) continue;
      if (!std::all_of(name.begin() + 12, name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
      struct stat st;
      const std::string path = dir + "/" + name;
      if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) found.emplace_back(st.st_mtim, path);
    }
    closedir(d);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first.tv_sec != b.first.tv_sec ? a.first.tv_sec > b.first.tv_sec : a.first.tv_nsec > b.first.tv_nsec;
  });
  std::vector<std::string> paths;
  for (auto& f : found) paths.push_back(f.second);
  return paths;
}

// Whether the editor stops listening after this notification: the interpreter closed, or
// reported an error (a line number or -1 before the slash). Caption changes keep it going.
bool Ends_Session(const std::string& text) { return text.rfind("-3/", 0) != 0; }

// Reads the notifications of one accepted connection; true when one of them ends the session.
bool Print_Notifications(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  timeval limit{2, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  std::string header, text;
  bool ended = false;
  while (!ended && vel::link::Read_Exact(fd, header, 4)) {
    const uint32_t length = vel::link::Get_Le32(header, 0);
    if (length > vel::link::Max_Record || !vel::link::Read_Exact(fd, text, length)) break;
    const std::string line = vel::To_Utf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    ended = Ends_Session(text);
  }
  return ended;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program, socket_path, pid_text;
  long tag = vel::link::Program_Tag;
  double timeout = 10;
  bool options = true;  // "--" ends them: a program named like an option can follow
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (options && a == "--") {
      options = false;
      continue;
    }
    if (options && (a == "--help" || a == "-h")) {
      std::fputs(Usage, stdout);
      return 0;
    }
    if (options && a == "--version") {
      std::printf("%s %s\n", "veltriane-link", vel::Version_Text);
      return 0;
    } else if (a == "--pid" && has_value) {
      pid_text = argv[++i];
    } else if (a == "--socket" && has_value) {
      socket_path = argv[++i];
    } else if (a == "--tag" && has_value) {
      tag = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--timeout" && has_value) {
      timeout = std::strtod(argv[++i], nullptr);
    } else if (options && !a.empty() && a[0] == '-') {
      return Fail("unknown option \"" + a + "\"\n" + Usage);
    } else if (program.empty()) {
      program = a;
    } else {
      return Fail("more than one program given\n" + std::string(Usage));
    }
  }
  if (program.empty()) return Fail(std::string("no program given\n") + Usage);
  if (!pid_text.empty() && !socket_path.empty()) return Fail("give --pid or --socket, not both");
  if (!pid_text.empty() && (pid_text.find_first_not_of("0123456789") != std::string::npos))
    return Fail("--pid needs a process number");

  std::string error, dir, source;
  if (!vel::Read_File_Bytes(program, source, error)) return Fail(error);
  if (!vel::link::Endpoint_Directory(true, dir, error)) return Fail(error);

  // The editor endpoint exists before the program leaves, so no notification is lost.
  const std::string editor_path = dir + "/" + vel::link::Editor_Endpoint;
  const int listen_fd = vel::link::Listen_On(editor_path, error);
  if (listen_fd < 0) return Fail(error);

  std::vector<std::string> targets;
  if (!socket_path.empty())
    targets.push_back(socket_path);
  else if (!pid_text.empty())
    targets.push_back(dir + "/interpreter-" + pid_text);
  else
    targets = Interpreter_Sockets(dir);
  int fd = -1;
  for (const std::string& t : targets)
    if ((fd = vel::link::Connect_To(t, error)) >= 0) break;
  if (fd < 0) {
    close(listen_fd);
    unlink(editor_path.c_str());
    return Fail(targets.empty() ? "no interpreter is waiting in \"" + dir + "\"" : error);
  }

  // The wire carries the program as the interpreter holds it: Windows-1252 bytes.
  const std::string text = vel::Decode_Source(source);
  std::string record;
  vel::link::Put_Le32(record, static_cast<uint32_t>(tag));
  vel::link::Put_Le32(record, static_cast<uint32_t>(text.size()));
  record += text;
  const bool sent = vel::link::Write_All(fd, record);
  close(fd);
  if (!sent) {
    close(listen_fd);
    unlink(editor_path.c_str());
    return Fail("the interpreter did not take the program: " + std::string(std::strerror(errno)));
  }

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long long>(std::max(0.0, timeout) * 1000));
  bool ended = false;
  while (!ended) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{listen_fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const int c = vel::link::Accept_From(listen_fd);
    if (c < 0) continue;
    if (vel::link::Peer_Is_Us(c)) ended = Print_Notifications(c);
    close(c);
  }
  close(listen_fd);
  unlink(editor_path.c_str());
  return 0;
}
