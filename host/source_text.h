// Program sources: a source file's text as lines, and the appended-program block at the end
// of an executable. The code page conversions live in eval/code_page.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "eval/code_page.h"
#include "eval/text.h"

namespace vel {

// The one-byte key that scrambles appended program bytes.
// 0x81 is unassigned in Windows-1252, so no real text holds it.
inline constexpr unsigned char Append_Key = 0x81;
inline constexpr std::string_view Append_Marker = "3B.F";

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
