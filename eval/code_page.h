// The code page of program texts: Windows-1252 bytes to and from Unicode and UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "eval/text.h"

namespace vel {

// A valid UTF-8 text becomes Windows-1252 (characters outside it become '?'); any other text
// is taken as Windows-1252 bytes already.
Text Decode_Source(std::string_view bytes);
// Windows-1252 bytes to UTF-8 (standard streams, widgets).
std::string To_Utf8(std::string_view cp1252);
// One Windows-1252 byte as a Unicode code point. The five codes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same value, so every byte
// survives a round trip through Unicode.
char32_t Cp1252_To_Unicode(unsigned char byte);
// The Windows-1252 byte of a code point, -1 when the code page has none.
int Unicode_To_Cp1252(char32_t code);

}  // namespace vel
