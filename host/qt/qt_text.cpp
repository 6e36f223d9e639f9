// Texts across the widget boundary, through the code page table of the program sources.
#include "host/qt/qt_text.h"

#include <QList>

#include "host/source_text.h"

namespace vel {

QString From_1252(std::string_view text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (char c : text) out += QChar(static_cast<char16_t>(Cp1252_To_Unicode(static_cast<unsigned char>(c))));
  return out;
}

Text To_1252(const QString& text) {
  Text out;
  out.reserve(static_cast<size_t>(text.size()));
  for (char32_t code : text.toUcs4()) {
    const int b = Unicode_To_Cp1252(code);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

}  // namespace vel
