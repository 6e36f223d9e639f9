// The editor link's transport: per-user Unix-domain stream sockets and their records.
// Plain POSIX, shared by the interpreter and the veltriane-link tool.
//
// Every endpoint lives in one directory of the user ($XDG_RUNTIME_DIR/veltriane, else
// /tmp/veltriane-<uid>), mode 0700 and owned by the user; anything else is refused, and so is
// every peer whose credentials name another user. The waiting interpreter listens on
// "interpreter-<pid>", the editor on "editor".
//   to the interpreter: 32-bit LE tag, 32-bit LE length, program text (tag 40: a program)
//   to the editor:      32-bit LE length, notification text
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vel::link {

inline constexpr uint32_t Program_Tag = 40;
inline constexpr const char* Editor_Endpoint = "editor";
// Records longer than this are refused (the connection is dropped).
inline constexpr uint32_t Max_Record = 64u << 20;

// The endpoint directory; when create is set it is made (mode 0700) if missing. Returns false
// with a message when it cannot be made or fails the ownership and mode checks.
bool Endpoint_Directory(bool create, std::string& dir, std::string& error);
std::string Interpreter_Endpoint(pid_t pid);

// Binds and listens on path (non-blocking, close-on-exec); a stale socket file of ours is
// replaced, a live one is refused. Returns the descriptor or -1 with a message.
int Listen_On(const std::string& path, std::string& error);
// Connects (blocking, bounded send and receive times) to a socket file owned by us whose peer
// is us. Returns the descriptor or -1 with a message.
int Connect_To(const std::string& path, std::string& error);
// True when the connected peer runs as our user.
bool Peer_Is_Us(int fd);
// Accepts one pending connection (non-blocking, close-on-exec); -1 when none.
int Accept_From(int listen_fd);

bool Write_All(int fd, std::string_view bytes);
// Blocking read of exactly n bytes; false at end of stream or on error.
bool Read_Exact(int fd, std::string& out, size_t n);

void Put_Le32(std::string& out, uint32_t v);
uint32_t Get_Le32(std::string_view bytes, size_t at);

}  // namespace vel::link
