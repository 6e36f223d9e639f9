// Texts across the widget boundary: the language's Windows-1252 bytes to and from the
// toolkit's Unicode strings.
#pragma once

#include <QString>
#include <string_view>

#include "eval/text.h"

namespace vel {

QString From_1252(std::string_view text);
// Characters the code page lacks become '?'.
Text To_1252(const QString& text);

}  // namespace vel
