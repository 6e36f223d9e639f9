// Reading a whole file as bytes, telling an open failure from a read failure so that callers
// can report the system's message for each.
#pragma once

#include <string>

namespace vel {

enum class ReadOutcome { Ok, Cannot_Open, Cannot_Read };

struct FileRead {
  ReadOutcome Outcome = ReadOutcome::Ok;
  int Error_Number = 0;  // errno of the failure
};

// Replaces `bytes` with the file's contents.
FileRead Read_File_Bytes(const std::string& path, std::string& bytes);
// The same, with the failure described for a command-line tool:
// cannot open "PATH": system message / cannot read "PATH": system message.
bool Read_File_Bytes(const std::string& path, std::string& bytes, std::string& error);

}  // namespace vel
