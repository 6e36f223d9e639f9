// STUB: replaced by source decoding and the appended-program block.
#include "host/source_text.h"
namespace vel {
Text Decode_Source(std::string_view b) { return Text(b); }
std::string To_Utf8(std::string_view s) { return std::string(s); }
std::vector<Text> Split_Lines(std::string_view) { return {}; }
bool Read_Appended_Program(std::string_view, std::vector<Text>&) { return false; }
std::string Make_Appended_Block(const std::vector<Text>&) { return {}; }
}  // namespace vel
