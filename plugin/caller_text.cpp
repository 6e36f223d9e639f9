// Reading the caller's text variable through its address: the cell, the characters it points
// to, and their conversion from Windows-1252, without ever faulting on a bad address.
#include "caller_text.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string.h>

namespace navlet {

namespace {

// Copies memory of this process that may not be mapped. The bytes go through a pipe: the
// kernel reports an unreadable source as EFAULT instead of the process receiving a fault.
// Each write stays inside one page, so it is either whole or refused.
class Probe {
 public:
  static constexpr std::size_t Page = 4096;  // the smallest page size; larger ones are multiples

  Probe() {
    if (pipe2(fd_, O_CLOEXEC | O_NONBLOCK) != 0) fd_[0] = fd_[1] = -1;
  }
  ~Probe() {
    if (fd_[0] >= 0) close(fd_[0]);
    if (fd_[1] >= 0) close(fd_[1]);
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  // Copies `n` bytes from `address` into `out`; false when any of them is unreadable.
  bool Copy(std::uintptr_t address, char* out, std::size_t n) {
    if (fd_[0] < 0) return false;
    while (n > 0) {
      if (address == 0) return false;
      const std::size_t to_page_end = Page - (address % Page);
      const std::size_t chunk = n < to_page_end ? n : to_page_end;
      ssize_t w;
      do {
        w = write(fd_[1], reinterpret_cast<const void*>(address), chunk);
      } while (w < 0 && errno == EINTR);
      if (w != static_cast<ssize_t>(chunk)) {
        Drain();
        return false;
      }
      std::size_t got = 0;
      while (got < chunk) {
        const ssize_t r = read(fd_[0], out + got, chunk - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<std::size_t>(r);
      }
      address += chunk;
      out += chunk;
      n -= chunk;
    }
    return true;
  }

 private:
  void Drain() {
    char sink[256];
    while (read(fd_[0], sink, sizeof sink) > 0) {
    }
  }

  int fd_[2] = {-1, -1};
};

// Windows-1252 0x80 to 0x9F; the five unassigned bytes keep their own value, as the platform's
// own conversion does.
constexpr char16_t High_1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::optional<std::string> Read_Caller_Text(std::uint32_t cell_address, std::size_t limit) {
  if (cell_address == 0) return std::nullopt;
  Probe probe;
  std::uintptr_t chars = 0;
  if (!probe.Copy(cell_address, reinterpret_cast<char*>(&chars), sizeof chars)) return std::nullopt;
  if (chars == 0) return std::nullopt;

  // A page is readable as a whole or not at all: one byte of it is tried, then the page is
  // searched for the NUL directly. Nothing past the NUL is read.
  std::string text;
  for (;;) {
    char first;
    if (!probe.Copy(chars, &first, 1)) return std::nullopt;
    const std::size_t to_page_end = Probe::Page - (chars % Probe::Page);
    const char* p = reinterpret_cast<const char*>(chars);
    const std::size_t n = strnlen(p, to_page_end);
    if (text.size() + n > limit) return std::nullopt;
    text.append(p, n);
    if (n < to_page_end) return text;
    chars += to_page_end;
  }
}

QString From_1252(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out.append(QChar(b >= 0x80 && b < 0xA0 ? High_1252[b - 0x80] : char16_t(b)));
  }
  return out;
}

}  // namespace navlet
