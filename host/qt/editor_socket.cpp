// The editor link's transport: the checked per-user socket directory, listening, connecting
// with credential checks, and the little-endian record fields.
#include "host/qt/editor_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vel::link {
namespace {

// Carries the editor link over Unix stream sockets kept in a per-user directory.
// Endpoint_Directory picks and checks that directory, and callers build socket paths inside it.
// Listen_On and Connect_To both check an existing socket file's type and owner, and Listen_On uses
// Connect_To to probe for a live listener. Listening and accepted sockets are non-blocking, while
// outgoing ones block with a time limit. Failures come back as false or -1, with a message where
// the function takes an error string.
std::string System_Message(const std::string& what) { return what + ": " + std::strerror(errno); }

bool Check_Directory(const std::string& dir, std::string& error) {
  struct stat st;
  // lstat does not follow a symbolic link, so a link to a directory fails the S_ISDIR test below.
  if (lstat(dir.c_str(), &st) != 0) {
    error = System_Message("Cannot use \"" + dir + "\"");
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    error = "Refused \"" + dir + "\": not a directory";
    return false;
  }
  if (st.st_uid != geteuid()) {
    error = "Refused \"" + dir + "\": owned by another user";
    return false;
  }
  if ((st.st_mode & 0777) != 0700) {
    error = "Refused \"" + dir + "\": its mode is not 0700";
    return false;
  }
  return true;
}

bool Fill_Address(const std::string& path, sockaddr_un& addr, std::string& error) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  // The path needs room for its terminating null, which the copy below includes, hence >= rather
  // than >.
  if (path.size() >= sizeof addr.sun_path) {
    error = "Socket path too long: \"" + path + "\"";
    return false;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// A socket file that we may talk to or replace: a socket, not a link, owned by us.
bool Check_Socket_File(const std::string& path, std::string& error) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    error = System_Message("Cannot use \"" + path + "\"");
    return false;
  }
  if (!S_ISSOCK(st.st_mode) || st.st_uid != geteuid()) {
    error = "Refused \"" + path + "\": not a socket of this user";
    return false;
  }
  return true;
}

}  // namespace

bool Endpoint_Directory(bool create, std::string& dir, std::string& error) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime)
    dir = std::string(runtime) + "/veltriane";
  else
    dir = "/tmp/veltriane-" + std::to_string(geteuid());
  // A directory that already exists is accepted here and then judged by Check_Directory like a new
  // one.
  if (create && mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    error = System_Message("Cannot create \"" + dir + "\"");
    return false;
  }
  return Check_Directory(dir, error);
}

std::string Interpreter_Endpoint(pid_t pid) { return "interpreter-" + std::to_string(pid); }

int Listen_On(const std::string& path, std::string& error) {
  sockaddr_un addr;
  if (!Fill_Address(path, addr, error)) return -1;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    if (!Check_Socket_File(path, error)) return -1;
    std::string ignored;
    // bind fails on an existing path, so a leftover file has to go first; a connection that
    // succeeds shows the path is still in use.
    const int live = Connect_To(path, ignored);
    if (live >= 0) {
      close(live);
      error = "Another process already listens on \"" + path + "\"";
      return -1;
    }
    unlink(path.c_str());
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = System_Message("Cannot create a socket");
    return -1;
  }
  // The directory already keeps other users out; the file mode says the same.
  const mode_t old_mask = umask(0177);
  // bind creates the socket file under the mask: 0777 with 0177 removed leaves 0600.
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  // The mask belongs to the whole process, so it is restored on success and failure alike. umask
  // cannot fail, which leaves bind's errno for the message.
  umask(old_mask);
  if (!bound || listen(fd, 8) != 0) {
    error = System_Message("Cannot listen on \"" + path + "\"");
    close(fd);
    return -1;
  }
  return fd;
}

int Connect_To(const std::string& path, std::string& error) {
  sockaddr_un addr;
  if (!Fill_Address(path, addr, error) || !Check_Socket_File(path, error)) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = System_Message("Cannot create a socket");
    return -1;
  }
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    error = System_Message("Cannot connect to \"" + path + "\"");
    close(fd);
    return -1;
  }
  if (!Peer_Is_Us(fd)) {
    error = "Refused \"" + path + "\": its peer runs as another user";
    close(fd);
    return -1;
  }
  // A stuck peer must not hang the interpreter: sends are synchronous but bounded.
  timeval limit{2, 0};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  return fd;
}

bool Peer_Is_Us(int fd) {
  ucred cred;
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return false;
  return cred.uid == geteuid();
}

int Accept_From(int listen_fd) {
  // On Linux an accepted socket does not inherit the listener's non-blocking flag, so it is
  // requested again.
  return accept4(listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

bool Write_All(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE, whose default
    // action ends the process.
    const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool Read_Exact(int fd, std::string& out, size_t n) {
  out.clear();
  char buffer[4096];
  while (out.size() < n) {
    // Capped at what is still missing, so bytes that follow the n requested stay in the socket.
    const size_t want = std::min(sizeof buffer, n - out.size());
    const ssize_t got = read(fd, buffer, want);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out.append(buffer, static_cast<size_t>(got));
  }
  return true;
}

void Put_Le32(std::string& out, uint32_t v) {
  // Lowest byte first: 258 is appended as 2, 1, 0, 0.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t Get_Le32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  // Starts from the highest byte; the unsigned cast keeps bytes above 127 from sign-extending into
  // the others. Four bytes must be present from at onward.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return v;
}

}  // namespace vel::link
