// Text values of the language: byte strings in Windows-1252.
// Small helpers shared by every subsystem: upper-casing (a to z only) and trimming.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vel {

using Text = std::string;

// The longest text a program can build (1 GiB): joining past it is an evaluation failure.
inline constexpr size_t Max_Text_Length = size_t{1} << 30;

// Upper-cases the letters a to z only; every other byte, accented letters included, is kept.
Text Upper(std::string_view s);
Text Lower(std::string_view s);

// Removes leading and/or trailing bytes of code 0 to 32.
Text Trim(std::string_view s);
// The trimmed part of `s`, without a copy.
std::string_view Trim_View(std::string_view s);
Text Trim_Left(std::string_view s);
Text Trim_Right(std::string_view s);

inline bool Starts_With(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
inline bool Ends_With(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
inline bool Is_Letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool Is_Digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Decimal text of an integer, "-" for negatives, no separators.
Text Int_Text(int64_t v);

}  // namespace vel
