// Byte-string helpers shared by every subsystem.
#include "eval/text.h"

namespace vel {

Text Upper(std::string_view s) {
  Text r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

Text Lower(std::string_view s) {
  Text r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// The cast matters where char is signed: bytes 128 to 255 would compare as negative, and accented
// letters would be trimmed like blanks.
static bool Is_Trimmed_Byte(char c) { return static_cast<unsigned char>(c) <= 32; }

Text Trim_Left(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && Is_Trimmed_Byte(s[i])) ++i;
  return Text(s.substr(i));
}

Text Trim_Right(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && Is_Trimmed_Byte(s[n - 1])) --n;
  return Text(s.substr(0, n));
}

// The result points into the bytes of `s` and is valid only while they are. For an all-blank text
// the first loop stops at n, so the second does nothing and the view is empty.
std::string_view Trim_View(std::string_view s) {
  size_t i = 0, n = s.size();
  while (i < n && Is_Trimmed_Byte(s[i])) ++i;
  while (n > i && Is_Trimmed_Byte(s[n - 1])) --n;
  return s.substr(i, n - i);
}

Text Trim(std::string_view s) { return Text(Trim_View(s)); }

Text Int_Text(int64_t v) { return std::to_string(v); }

}  // namespace vel
