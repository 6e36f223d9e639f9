// Program sources: decoding a source file to Windows-1252 lines, and the appended-program
// block at the end of an executable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "eval/text.h"

namespace vel {

// The one-byte key that scrambles appended program bytes.
// 0x81 is unassigned in Windows-1252, so no real text holds it.
inline constexpr unsigned char Append_Key = 0x81;
inline constexpr std::string_view Append_Marker = "3B.F";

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
// Splits a text into lines at CR LF, CR or LF.
std::vector<Text> Split_Lines(std::string_view text);

// Reads the appended program of an executable image: false when the last four bytes are not
// the marker or the block is malformed.
bool Read_Appended_Program(std::string_view image, std::vector<Text>& lines);
// Index of the first line that cannot be appended (it holds the byte Append_Key, which would
// scramble to the line terminator), -1 when every line can.
int Find_Unappendable_Line(const std::vector<Text>& lines);
// The block to append for these lines (scrambled lines, zero bytes, count, marker); empty when
// a line cannot be appended.
std::string Make_Appended_Block(const std::vector<Text>& lines);

}  // namespace vel
