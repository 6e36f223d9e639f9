// Texts across the widget boundary: the language's Windows-1252 bytes to and from the
// toolkit's Unicode strings (the one conversion of objects/qt/qt_code_page.h).
#pragma once

#include <QString>
#include <string_view>

#include "eval/text.h"
#include "objects/qt/qt_code_page.h"

namespace vel {

inline QString From_1252(std::string_view text) { return To_Widget_Text(text); }
// Characters the code page lacks become '?'.
inline Text To_1252(const QString& text) { return From_Widget_Text(text); }

}  // namespace vel
