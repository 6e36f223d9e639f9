// Tests of the text and conversion built-in functions, called as the engine calls them.
#include <string>

#include "tests/eval/builtin_calls.h"

namespace vel::test {
namespace {

using TextFunctions = BuiltinCalls;

const char* const kNonPositive = "Function call with negative or zero value";
// Used where zero is allowed, as in LEFT$, RIGHT$, RIGHT_POS$ and CHR$. Functions that need at
// least 1, such as MID$, INSERT$, STRING$ and INSTR_POS, give the wording above instead.
const char* const kNegative = "Function call with negative value";
const char* const kFunctionError = "Error in function";

TEST_F(TextFunctions, LengthsCodesCaseAndBlanks) {
  // Texts holding a zero byte are built with an explicit length, since a plain literal would end
  // at that byte. "\xFF" and "cba" are separate literals because c, b and a are hexadecimal digits
  // and would be read as part of the escape. The trims take off control bytes such as 01, 1F and
  // zero as well as blanks, but only at their own end: LTRIM$ leaves the closing newline alone.
  Check({
      {"W(T)", "LEN", {"abc"}, Number("3")},
      {"W(T)", "LEN", {""}, Number("0")},
      {"W(T)", "LEN", {std::string("a\0b", 3)}, Number("3")},
      {"W(T)", "ASC", {"A"}, Number("65")},
      {"W(T)", "ASC", {"\xE9t\xE9"}, Number("233")},  // bytes above 127 are not negative
      {"W(T)", "ASC", {""}, Number("0")},
      {"W(T)", "UPPER$", {"abc xyz \xE9\xE0"}, Str("ABC XYZ \xE9\xE0")},  // accents stay
      {"W(T)", "LOWER$", {"ABC \xC9"}, Str("abc \xC9")},
      {"W(T)", "LTRIM$", {" \t\x01x y\n "}, Str("x y\n ")},
      {"W(T)", "RTRIM$", {" \tx y\n\x1F "}, Str(" \tx y")},
      {"W(T)", "TRIM$", {std::string("\0 x \0", 5)}, Str("x")},
      {"W(T)", "REVERSE$", {"abc\xFF"}, Str("\xFF" "cba")},
      {"W(T)", "REVERSE$", {""}, Str("")},
  });
}

TEST_F(TextFunctions, PiecesOfTexts) {
  // Positions count from 1 and lengths past the end are cut to what is there, so MID$ from 5 for
  // 10 gives "EF". Zero is treated differently: LEFT$, RIGHT$ and RIGHT_POS$ answer it with an
  // empty text, while MID$ fails for a zero start or length. When both MID$ numbers are bad, the
  // detail is the one for the start.
  Check({
      {"W(T,N)", "LEFT$", {"abc", "5"}, Str("abc")},
      {"W(T,N)", "LEFT$", {"abc", "2"}, Str("ab")},
      {"W(T,N)", "LEFT$", {"abc", "0"}, Str("")},
      {"W(T,N)", "LEFT$", {"abc", "-1"}, Fails(kNegative)},
      {"W(T,N)", "LEFT$", {"abc", "2.5"}, Fails(kFunctionError)},
      {"W(T,N)", "LEFT$", {"abc", "99999999999999"}, Str("abc")},
      {"W(T,N)", "RIGHT$", {"abc", "2"}, Str("bc")},
      {"W(T,N)", "RIGHT$", {"abc", "5"}, Str("abc")},
      {"W(T,N)", "RIGHT$", {"abc", "0"}, Str("")},
      {"W(T,N)", "RIGHT$", {"abc", "-1"}, Fails(kNegative)},
      {"W(T,N)", "RIGHT_POS$", {"abcdef", "3"}, Str("cdef")},
      {"W(T,N)", "RIGHT_POS$", {"abcdef", "6"}, Str("f")},
      {"W(T,N)", "RIGHT_POS$", {"abcdef", "7"}, Str("")},
      {"W(T,N)", "RIGHT_POS$", {"abcdef", "0"}, Str("")},
      {"W(T,N)", "RIGHT_POS$", {"abcdef", "-2"}, Fails(kNegative)},
      {"W(T,N,N)", "MID$", {"ABCDEF", "3", "2"}, Str("CD")},
      {"W(T,N,N)", "MID$", {"ABCDEF", "5", "10"}, Str("EF")},
      {"W(T,N,N)", "MID$", {"ABCDEF", "6", "1"}, Str("F")},
      {"W(T,N,N)", "MID$", {"ABCDEF", "7", "2"}, Str("")},
      {"W(T,N,N)", "MID$", {"ABCDEF", "0", "2"}, Fails(kNonPositive)},
      {"W(T,N,N)", "MID$", {"ABCDEF", "2", "0"}, Fails(kNonPositive)},
      {"W(T,N,N)", "MID$", {"ABCDEF", "0", "1.5"}, Fails(kNonPositive)},  // p is checked first
      {"W(T,N,N)", "MID$", {"ABCDEF", "1", "1.5"}, Fails(kFunctionError)},
  });
}

TEST_F(TextFunctions, BuildingAndSearching) {
  // INSERT$ puts the new text before the given position, so 2 gives A, XY, BC, and a position past
  // the end appends. INSTR_POS starts at the given position but answers counted from the beginning
  // of the text: from 4, the C of "ABCABC" is found at 6. Searching for an empty text gives 0 in
  // both search functions, unlike std::string::find, which would report a match at the start.
  Check({
      {"W(T,T,N)", "INSERT$", {"ABC", "XY", "2"}, Str("AXYBC")},
      {"W(T,T,N)", "INSERT$", {"ABC", "XY", "1"}, Str("XYABC")},
      {"W(T,T,N)", "INSERT$", {"ABC", "XY", "3"}, Str("ABXYC")},
      {"W(T,T,N)", "INSERT$", {"ABC", "XY", "10"}, Str("ABCXY")},
      {"W(T,T,N)", "INSERT$", {"ABC", "XY", "0"}, Fails(kNonPositive)},
      {"W(N,T)", "STRING$", {"3", "*"}, Str("***")},
      {"W(N,T)", "STRING$", {"3", "**"}, Fails("Function call with invalid character")},
      {"W(N,T)", "STRING$", {"3", ""}, Fails("Function call with invalid character")},
      {"W(N,T)", "STRING$", {"0", "**"}, Fails(kNonPositive)},  // the count is checked first
      {"W(N,T)", "STRING$", {"-5", "*"}, Fails(kNonPositive)},
      {"W(N,T)", "STRING$", {"2", std::string(1, '\0')}, Str(std::string(2, '\0'))},
      // A count beyond what a text may reasonably hold fails instead of allocating it.
      {"W(N,T)", "STRING$", {"1000000000000", "*"}, Fails(kFunctionError)},
      {"F(T,T)", "INSTR", {"ABCABC", "CA"}, Number("3")},
      {"F(T,T)", "INSTR", {"ABCABC", "X"}, Number("0")},
      {"F(T,T)", "INSTR", {"ABCABC", ""}, Number("0")},
      {"F(T,T)", "INSTR", {"", "A"}, Number("0")},
      {"F(T,T,N)", "INSTR_POS", {"ABCABC", "C", "4"}, Number("6")},
      {"F(T,T,N)", "INSTR_POS", {"ABCABC", "C", "6"}, Number("0")},  // the last byte is not searched
      {"F(T,T,N)", "INSTR_POS", {"ABCABC", "C", "3"}, Number("3")},
      {"F(T,T,N)", "INSTR_POS", {"ABCABC", "AB", "2"}, Number("4")},
      {"F(T,T,N)", "INSTR_POS", {"ABCABC", "C", "100"}, Number("0")},
      {"F(T,T,N)", "INSTR_POS", {"ABCABC", "", "1"}, Number("0")},
      {"F(T,T,N)", "INSTR_POS", {"ABCABC", "C", "0"}, Fails(kNonPositive)},
  });
}

TEST_F(TextFunctions, NumbersToTextsAndBack) {
  // NUMERIC answers 0 for texts that VAL would fail on, so a program can ask first. HEX reads 32
  // bits as a signed number, so FFFFFFFF is -1; its limit is on the value and not the digits, as
  // nine digits with leading zeros pass and 100000000 does not. HEX$ takes -2147483648 to
  // 4294967295, so -1 and 4294967295 both give FFFFFFFF, and HEX turns either back into -1.
  Check({
      {"W(T)", "VAL", {"  12.5  "}, Number("12.5")},
      {"W(T)", "VAL", {"-1E3"}, Number("-1000")},
      {"W(T)", "VAL", {"1,5"}, Fails(kFunctionError)},
      {"W(T)", "VAL", {""}, Fails(kFunctionError)},
      {"W(T)", "VAL", {"INF"}, Fails(kFunctionError)},
      {"W(T)", "VAL", {"1E999"}, Fails(kFunctionError)},
      {"W(T)", "NUMERIC", {"abc"}, Number("0")},
      {"W(T)", "NUMERIC", {" 7 "}, Number("1")},
      {"W(T)", "NUMERIC", {"NAN"}, Number("0")},
      {"W(T)", "HEX", {"FF"}, Number("255")},
      {"W(T)", "HEX", {"ff"}, Number("255")},
      {"W(T)", "HEX", {"FFFFFFFF"}, Number("-1")},
      {"W(T)", "HEX", {"000000010"}, Number("16")},
      {"W(T)", "HEX", {"100000000"}, Fails(kFunctionError)},
      {"W(T)", "HEX", {"FG"}, Fails(kFunctionError)},
      {"W(T)", "HEX", {""}, Fails(kFunctionError)},
      {"W(N)", "STR$", {"3"}, Str("3")},
      {"W(N)", "STR$", {"007"}, Str("7")},
      {"W(N)", "STR$", {"0.3"}, Str("0.3")},
      {"W(N)", "STR$", {"100000000000000000000"}, Str("1E20")},
      {"W(N)", "STR$", {"INF"}, Fails(kFunctionError)},
      {"W(N)", "CHR$", {"65"}, Str("A")},
      {"W(N)", "CHR$", {"0"}, Str(std::string(1, '\0'))},
      {"W(N)", "CHR$", {"255"}, Str("\xFF")},
      {"W(N)", "CHR$", {"256"}, Fails("Function call with value greater than 255")},
      {"W(N)", "CHR$", {"-1"}, Fails(kNegative)},
      {"W(N)", "CHR$", {"65.5"}, Fails(kFunctionError)},
      {"W(N)", "HEX$", {"255"}, Str("FF")},
      {"W(N)", "HEX$", {"0"}, Str("0")},
      {"W(N)", "HEX$", {"-1"}, Str("FFFFFFFF")},
      {"W(N)", "HEX$", {"-2147483648"}, Str("80000000")},
      {"W(N)", "HEX$", {"4294967295"}, Str("FFFFFFFF")},
      {"W(N)", "HEX$", {"4294967296"}, Fails(kFunctionError)},
      {"W(N)", "HEX$", {"-2147483649"}, Fails(kFunctionError)},
  });
}

TEST_F(TextFunctions, FrenchDetails) {
  // The same failures as in the English tests, with only the wording changed. The accents are
  // written as byte escapes, so the expected bytes do not depend on how the source file is saved.
  in.err.Langue = Language::French;
  Check({
      {"W(N)", "CHR$", {"-1"}, Fails("Appel interdit d'une fonction avec valeur n\xE9gative")},
      {"W(N)", "CHR$", {"300"}, Fails("Appel interdit d'une fonction avec valeur sup\xE9rieure \xE0 255")},
      {"W(N,T)", "STRING$", {"2", "ab"}, Fails("Appel d'une fonction avec caract\xE8re invalide")},
      {"W(T)", "VAL", {"x"}, Fails("Erreur dans une fonction")},
  });
}

// Every byte value and a megabyte of text pass through the text functions intact.
TEST_F(TextFunctions, AllBytesAndLargeTexts) {
  std::string all;
  // The counter is an int because a char cannot reach 256, and the loop would never end.
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  // Built with the library's reverse iterators, so REVERSE$ is compared with a result it had no
  // part in.
  std::string reversed(all.rbegin(), all.rend());
  std::string big(1 << 20, 'x');
  // Index 123456 counted from 0 is position 123457 counted from 1, which is what INSTR must
  // answer. INSTR_POS starting one further on, at 123458, must miss it and give 0.
  big[123456] = 'Y';
  // The last RIGHT$ count is one more than the text's length, so the whole text comes back.
  Check({
      {"W(T)", "LEN", {all}, Number("256")},
      {"W(T)", "REVERSE$", {all}, Str(reversed)},
      {"W(T,N,N)", "MID$", {all, "1", "256"}, Str(all)},
      {"W(T)", "LEN", {big}, Number("1048576")},
      {"F(T,T)", "INSTR", {big, "Y"}, Number("123457")},
      {"F(T,T,N)", "INSTR_POS", {big, "Y", "123458"}, Number("0")},
      {"W(T,N)", "RIGHT$", {big, "1048577"}, Str(big)},
      {"W(T)", "NUMERIC", {big}, Number("0")},
  });
  // CHR$ and ASC are checked as inverses for each byte value, against texts made without either
  // function. Values from 128 up would come out negative from ASC if the byte were read as a
  // signed char.
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(Call("W(N)", "CHR$", {std::to_string(c)}), Str(std::string(1, static_cast<char>(c))));
    EXPECT_EQ(Call("W(T)", "ASC", {std::string(1, static_cast<char>(c))}), Number(std::to_string(c)));
  }
}

}  // namespace
}  // namespace vel::test
