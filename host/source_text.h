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
inline constexpr unsigned char Append_Key = 0xA7;
inline constexpr std::string_view Append_Marker = "3B.F";

// A valid UTF-8 text becomes Windows-1252 (characters outside it become '?'); any other text
// is taken as Windows-1252 bytes already.
Text Decode_Source(std::string_view bytes);
// Windows-1252 bytes to UTF-8 (standard streams, widgets).
std::string To_Utf8(std::string_view cp1252);
// Splits a text into lines at CR LF, CR or LF.
std::vector<Text> Split_Lines(std::string_view text);

// Reads the appended program of an executable image: false when the last four bytes are not
// the marker or the block is malformed.
bool Read_Appended_Program(std::string_view image, std::vector<Text>& lines);
// The block to append for these lines (scrambled lines, zero bytes, count, marker).
std::string Make_Appended_Block(const std::vector<Text>& lines);

}  // namespace vel
