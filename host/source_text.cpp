// Program sources: splitting source text into lines, and the scrambled program block appended
// to a stand-alone executable.
#include "host/source_text.h"

#include <cstring>

namespace vel {
namespace {

int32_t Read_Le32(std::string_view s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
  int32_t r;
  std::memcpy(&r, &v, sizeof r);
  return r;
}

}  // namespace

std::vector<Text> Split_Lines(std::string_view text) {
  std::vector<Text> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool Read_Appended_Program(std::string_view image, std::vector<Text>& lines) {
  lines.clear();
  if (image.size() < 8 || image.substr(image.size() - 4) != Append_Marker) return false;
  const int32_t n = Read_Le32(image, image.size() - 8);
  if (n < 0 || static_cast<uint64_t>(n) > image.size() - 8) return false;
  const std::string_view block = image.substr(image.size() - 8 - static_cast<size_t>(n), static_cast<size_t>(n));
  // Every line ends with its own zero byte, so the block's last byte must be one: a line
  // running into the count field would be made of the trailer's bytes.
  if (!block.empty() && block.back() != 0) return false;
  Text line;
  for (char c : block) {
    if (c == 0) {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(static_cast<unsigned char>(c) ^ Append_Key);
    }
  }
  return true;
}

int Find_Unappendable_Line(const std::vector<Text>& lines) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(static_cast<char>(Append_Key)) != Text::npos) return static_cast<int>(i);
  return -1;
}

std::string Make_Appended_Block(const std::vector<Text>& lines) {
  if (Find_Unappendable_Line(lines) >= 0) return {};
  std::string block;
  for (const Text& line : lines) {
    for (char c : line) block += static_cast<char>(static_cast<unsigned char>(c) ^ Append_Key);
    block += '\0';
  }
  const auto n = static_cast<uint32_t>(block.size());
  for (int i = 0; i < 4; ++i) block += static_cast<char>((n >> (8 * i)) & 0xFF);
  block += Append_Marker;
  return block;
}

}  // namespace vel
