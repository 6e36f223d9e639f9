// The link to the spreadsheet bridge: a separate process that drives the spreadsheet
// application, spoken to one request line at a time over a socket pair.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace vel {

class SpreadsheetLink {
 public:
  enum class Status {
    Ok,      // done; Text holds the answer
    Failed,  // the application refused; Text holds its message
    Gone,    // the bridge or the application is no longer there (died, or did not answer)
  };
  struct Reply {
    Status State = Status::Gone;
    std::string Text;
  };

  // Starts the bridge (`python` running the script `bridge`) and asks it to start the
  // application, visible or not. nullptr when either cannot start; `why` then says why.
  static std::unique_ptr<SpreadsheetLink> Start(const std::string& python, const std::string& bridge, bool visible,
                                                int timeout_ms, std::string& why);
  ~SpreadsheetLink();
  SpreadsheetLink(const SpreadsheetLink&) = delete;
  SpreadsheetLink& operator=(const SpreadsheetLink&) = delete;

  // Sends one request (its fields, UTF-8) and waits for its answer at most timeout_ms.
  Reply Request(const std::vector<std::string>& fields, int timeout_ms);
  // Whether the bridge was found gone; every later request answers Gone at once.
  bool Gone() const { return fd_ < 0; }

 private:
  SpreadsheetLink(int fd, pid_t pid) : fd_(fd), pid_(pid) {}
  void Drop();
  bool Read_Line(std::string& line, int timeout_ms);

  int fd_ = -1;
  pid_t pid_ = -1;
  std::string pending_;
};

// Escaping of the line protocol: backslash, tab, line feed and carriage return.
std::string Escape_Field(const std::string& text);
std::string Unescape_Field(const std::string& text);

}  // namespace vel
