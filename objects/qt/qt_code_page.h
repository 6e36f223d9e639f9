// Texts of window objects across the widget boundary: the language's Windows-1252 bytes to
// and from the toolkit's Unicode strings.
#pragma once

#include <QString>
#include <string_view>

#include "eval/code_page.h"
#include "eval/text.h"

namespace vel {

inline QString To_Widget_Text(std::string_view text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (char c : text) out += QChar(static_cast<char16_t>(Cp1252_To_Unicode(static_cast<unsigned char>(c))));
  return out;
}

// Characters the code page lacks become '?'.
inline Text From_Widget_Text(const QString& text) {
  Text out;
  out.reserve(static_cast<size_t>(text.size()));
  for (char32_t code : text.toUcs4()) {
    const int b = Unicode_To_Cp1252(code);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

}  // namespace vel
