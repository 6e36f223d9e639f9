// Names that a program hands to the system: refused when they hold a zero byte, converted
// between the program's code page and the file system's UTF-8.
#include "eval/system_name.h"

#include "eval/code_page.h"

namespace vel {

bool System_Name(std::string_view name, std::string& out) {
  if (name.find('\0') != std::string_view::npos) return false;
  out = To_Utf8(name);
  return true;
}

Text From_System_Name(std::string_view name) { return Decode_Source(name); }

}  // namespace vel
