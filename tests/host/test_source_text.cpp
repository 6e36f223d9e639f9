// Program sources: decoding files to Windows-1252, splitting lines, the code page table and
// the appended-program block, well formed and malformed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/source_text.h"

namespace vel {
namespace {

using Lines = std::vector<Text>;

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string expected;
};

class DecodeSource : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeSource, GivesWindows1252) { EXPECT_EQ(Decode_Source(GetParam().bytes), GetParam().expected); }

// Decoding goes by character, not by byte: E2 82 AC becomes the single byte 80, and the seven
// bytes of OutsideCodePage are two characters, hence two question marks. Overlong forms,
// surrogates and values past 10FFFF count as invalid although they follow the bit pattern of
// UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeSource,
    testing::Values(
        DecodeCase{"Ascii", "PRINT \"A\"", "PRINT \"A\""},
        DecodeCase{"Latin1Letters", "\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
        DecodeCase{"EuroAndQuotes", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D \xC5\x93", "\x80 \x93x\x94 \x9C"},
        DecodeCase{"OutsideCodePage", "\xE2\x88\x9A\xF0\x9F\x98\x80", "??"},
        DecodeCase{"ByteOrderMarkDropped", "\xEF\xBB\xBFPRINT 1", "PRINT 1"},
        // Not UTF-8: taken as Windows-1252 bytes, untouched.
        DecodeCase{"LoneHighByte", "caf\xE9", "caf\xE9"},
        DecodeCase{"TruncatedSequence", "ok\xC3", "ok\xC3"},
        DecodeCase{"OverlongSlash", "\xC0\xAF", "\xC0\xAF"},
        DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
        DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"}),
    [](const auto& c) { return std::string(c.param.name); });

// All 256 bytes need a code point of their own, even those Windows-1252 leaves unassigned, or text
// would change on its way to Unicode and back.
TEST(CodePage, EveryByteSurvivesUnicodeAndBack) {
  for (int b = 0; b < 256; ++b) {
    const char32_t code = Cp1252_To_Unicode(static_cast<unsigned char>(b));
    EXPECT_EQ(Unicode_To_Cp1252(code), b) << "byte " << b;
    // A string built from a count and a char keeps byte 0 as one character.
    EXPECT_EQ(Decode_Source(To_Utf8(std::string(1, static_cast<char>(b)))), std::string(1, static_cast<char>(b)))
        << "byte " << b;
  }
  EXPECT_EQ(To_Utf8("\x80\x9F\xFF"), "\xE2\x82\xAC\xC5\xB8\xC3\xBF");
  // 0x0100 is the first value past a byte. Cut to eight bits it would pass for byte 0, so the
  // result is -1.
  EXPECT_EQ(Unicode_To_Cp1252(0x0100), -1);
}

struct SplitCase {
  const char* name;
  std::string text;
  Lines expected;
};

class SplitLines : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, BreaksAtEveryLineEnd) { EXPECT_EQ(Split_Lines(GetParam().text), GetParam().expected); }

// A line end closes a line rather than separating two: "\n\n" gives two empty lines. In "a\n\rb"
// the LF closes "a", then the CR closes an empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    testing::Values(SplitCase{"Empty", "", {}},
                    SplitCase{"NoLineEnd", "A=1", {"A=1"}},
                    SplitCase{"FinalLineEndAddsNothing", "A=1\n", {"A=1"}},
                    SplitCase{"MixedEnds", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                    SplitCase{"CrLfIsOneEnd", "a\r\n\r\nb\r\n", {"a", "", "b"}},
                    SplitCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"OnlyLineEnds", "\n\n", {"", ""}}),
    [](const auto& c) { return std::string(c.param.name); });

// Lowest byte first: 1000 gives E8 03 00 00. The unsigned copy makes the shifts well defined for
// negative counts, so -1 gives four FF bytes.
std::string Le32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((u >> (8 * i)) & 0xFF);
  return s;
}

// XOR is its own inverse, so the same step scrambles and restores. Callers add the zero byte that
// ends each line afterwards, unscrambled.
std::string Scrambled(std::string_view line) {
  std::string s;
  for (char c : line) s += static_cast<char>(static_cast<unsigned char>(c) ^ Append_Key);
  return s;
}

TEST(AppendedProgram, RoundTripsAfterAnyExecutableBytes) {
  // The length 3 keeps the zero byte inside the last line. Scrambling turns it into the key's
  // value, so it does not end the line early.
  const Lines program = {"PRINT \"3B.F\"", "", "A$=\"\xE9t\xE9\" : END", std::string("X\0Y", 3)};
  // The literal is split after \x7F because the E of ELF would otherwise be read as another hex
  // digit.
  const std::string image = std::string("\x7F" "ELF\0\0\0", 7) + Make_Appended_Block(program);
  Lines read;
  ASSERT_TRUE(Read_Appended_Program(image, read));
  EXPECT_EQ(read, program);

  // An empty program is still a program: the interpreter runs nothing.
  ASSERT_TRUE(Read_Appended_Program("exe" + Make_Appended_Block({}), read));
  // The four lines of the first read must be gone.
  EXPECT_TRUE(read.empty());
}

TEST(AppendedProgram, ThreeLinesWithAnEmptyOneInTheMiddle) {
  // The first zero ends "A=1", the second is the whole empty line. The block is 4 + 1 + 8 = 13
  // bytes, the count stored before the marker.
  const std::string block = Scrambled("A=1") + '\0' + '\0' + Scrambled("PRINT A") + '\0';
  const std::string image = "exe" + block + Le32(static_cast<int32_t>(block.size())) + "3B.F";
  EXPECT_EQ(Make_Appended_Block({"A=1", "", "PRINT A"}), image.substr(3));
  Lines read;
  ASSERT_TRUE(Read_Appended_Program(image, read));
  EXPECT_EQ(read, (Lines{"A=1", "", "PRINT A"}));
}

TEST(AppendedProgram, MalformedBlocksMeanNoProgram) {
  // Four bytes: three scrambled characters and the closing zero. The cases below vary the count or
  // the marker around it.
  const std::string block = Scrambled("A=1") + '\0';
  const struct {
    const char* name;
    std::string image;
  } cases[] = {
      {"no marker", "exe" + block + Le32(4) + "3B.G"},
      {"shorter than the trailer", "3B.F"},
      {"negative count", "exe" + block + Le32(-1) + "3B.F"},
      {"count beyond the file", block + Le32(1000) + "3B.F"},
      {"count just beyond the file", block + Le32(static_cast<int32_t>(block.size()) + 1) + "3B.F"},
      {"last line without its zero byte", "exe" + Scrambled("A=1") + Le32(3) + "3B.F"},
  };
  for (const auto& c : cases) {
    // Filled beforehand to show that a failed read also empties the list.
    Lines read = {"left over"};
    EXPECT_FALSE(Read_Appended_Program(c.image, read)) << c.name;
    EXPECT_TRUE(read.empty()) << c.name;
  }
  // The count may cover the whole file before the trailer.
  Lines read;
  EXPECT_TRUE(Read_Appended_Program(block + Le32(static_cast<int32_t>(block.size())) + "3B.F", read));
  EXPECT_EQ(read, Lines{"A=1"});
}

TEST(AppendedProgram, RefusesALineHoldingTheKey) {
  // The key XORed with itself is zero, which would read back as the end of a line and cut this one
  // in two.
  const Lines program = {"A=1", std::string("B$=\"") + static_cast<char>(Append_Key) + "\""};
  EXPECT_EQ(Find_Unappendable_Line(program), 1);
  // One bad line refuses the whole program; no partial block is made.
  EXPECT_EQ(Make_Appended_Block(program), "");
  EXPECT_EQ(Find_Unappendable_Line({"A=1", ""}), -1);
}

}  // namespace
}  // namespace vel
