// Names that a program hands to the system: refused when they hold a zero byte, Windows
// separators and drive letters mapped, converted between the program's code page and UTF-8.
#include "eval/system_name.h"

#include "eval/code_page.h"

namespace vel {

namespace {

bool Is_Drive_Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string Drive_Mount_Point(char letter) {
  if (letter == 'C') return "/";
  return std::string("/mnt/") + static_cast<char>(letter - 'A' + 'a');
}

bool System_Name(std::string_view name, std::string& out) {
  if (name.find('\0') != std::string_view::npos) return false;
  Text mapped;
  if (name.size() >= 2 && Is_Drive_Letter(name[0]) && name[1] == ':') {
    const char letter = static_cast<char>(name[0] >= 'a' ? name[0] - 'a' + 'A' : name[0]);
    mapped = Drive_Mount_Point(letter);
    name.remove_prefix(2);
    // "C:x" and "C:\x" both start at the drive's root: a drive has no current directory here.
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) name.remove_prefix(1);
    if (!name.empty() && mapped.back() != '/') mapped += '/';
  }
  mapped += name;
  for (char& c : mapped)
    if (c == '\\') c = '/';
  out = To_Utf8(mapped);
  return true;
}

Text From_System_Name(std::string_view name) { return Decode_Source(name); }

}  // namespace vel
