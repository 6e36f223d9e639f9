// The code page of program texts: Windows-1252 bytes to and from Unicode and UTF-8.
// Values are Windows-1252 everywhere inside; UTF-8 only at the system's edges.
#include "eval/code_page.h"

#include <array>

namespace vel {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> High_Controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void Append_Utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at pos: the code point, or false for an ill-formed sequence
// (bad lead or continuation byte, overlong form, surrogate, beyond U+10FFFF, truncated).
bool Next_Code_Point(std::string_view s, size_t& pos, char32_t& code) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    code = b0;
    ++pos;
    return true;
  }
  int extra;
  char32_t min;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1, min = 0x80, code = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2, min = 0x800, code = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3, min = 0x10000, code = b0 & 0x07;
  } else {
    return false;
  }
  if (pos + static_cast<size_t>(extra) >= s.size()) return false;
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + static_cast<size_t>(i)]);
    if ((b & 0xC0) != 0x80) return false;
    code = (code << 6) | (b & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  pos += static_cast<size_t>(extra) + 1;
  return true;
}

bool Is_Valid_Utf8(std::string_view s) {
  char32_t code;
  for (size_t pos = 0; pos < s.size();)
    if (!Next_Code_Point(s, pos, code)) return false;
  return true;
}

}  // namespace

char32_t Cp1252_To_Unicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return High_Controls[byte - 0x80];
  return byte;
}

int Unicode_To_Cp1252(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  for (size_t i = 0; i < High_Controls.size(); ++i)
    if (High_Controls[i] == code) return static_cast<int>(0x80 + i);
  return -1;
}

Text Decode_Source(std::string_view bytes) {
  if (!Is_Valid_Utf8(bytes)) return Text(bytes);
  // A byte-order mark is an editor's artefact, not a character of the first line.
  if (Starts_With(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
  Text out;
  out.reserve(bytes.size());
  char32_t code;
  for (size_t pos = 0; pos < bytes.size();) {
    Next_Code_Point(bytes, pos, code);
    const int b = Unicode_To_Cp1252(code);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

std::string To_Utf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char c : cp1252) Append_Utf8(out, Cp1252_To_Unicode(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace vel
