// Whole-file reads for the interpreter and its tools.
#include "host/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vel {

// Appends a file to the caller's string in chunks of up to 64 KiB until read returns 0; the second
// overload wraps the first and turns its outcome and errno into a sentence.
FileRead Read_File_Bytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {ReadOutcome::Cannot_Open, errno};
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first because close may overwrite errno. Chunks read before the failure stay in
      // bytes.
      const int read_errno = errno;
      close(fd);
      return {ReadOutcome::Cannot_Read, read_errno};
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  return {};
}

bool Read_File_Bytes(const std::string& path, std::string& bytes, std::string& error) {
  // error is written only on failure; success leaves it untouched.
  const FileRead r = Read_File_Bytes(path, bytes);
  if (r.Outcome == ReadOutcome::Ok) return true;
  error = std::string(r.Outcome == ReadOutcome::Cannot_Open ? "cannot open \"" : "cannot read \"") + path +
          "\": " + std::strerror(r.Error_Number);
  return false;
}

}  // namespace vel
