// Tests of the text and conversion built-in functions, called as the engine calls them.
#include <string>

#include "tests/eval/builtin_calls.h"

namespace vel::test {
namespace {

using TextFunctions = BuiltinCalls;

const char* const kNonPositive = "Function call with negative or zero value";
const char* const kNegative = "Function call with negative value";
const char* const kFunctionError = "Error in function";

TEST_F(TextFunctions, LengthsCodesCaseAndBlanks) {
  Check({
      {pat::W_T, "LEN", {"abc"}, Number("3")},
      {pat::W_T, "LEN", {""}, Number("0")},
      {pat::W_T, "LEN", {std::string("a\0b", 3)}, Number("3")},
      {pat::W_T, "ASC", {"A"}, Number("65")},
      {pat::W_T, "ASC", {"\xE9t\xE9"}, Number("233")},  // bytes above 127 are not negative
      {pat::W_T, "ASC", {""}, Number("0")},
      {pat::W_T, "UPPER$", {"abc xyz \xE9\xE0"}, Str("ABC XYZ \xE9\xE0")},  // accents stay
      {pat::W_T, "LOWER$", {"ABC \xC9"}, Str("abc \xC9")},
      {pat::W_T, "LTRIM$", {" \t\x01x y\n "}, Str("x y\n ")},
      {pat::W_T, "RTRIM$", {" \tx y\n\x1F "}, Str(" \tx y")},
      {pat::W_T, "TRIM$", {std::string("\0 x \0", 5)}, Str("x")},
      {pat::W_T, "REVERSE$", {"abc\xFF"}, Str("\xFF" "cba")},
      {pat::W_T, "REVERSE$", {""}, Str("")},
  });
}

TEST_F(TextFunctions, PiecesOfTexts) {
  Check({
      {pat::W_TN, "LEFT$", {"abc", "5"}, Str("abc")},
      {pat::W_TN, "LEFT$", {"abc", "2"}, Str("ab")},
      {pat::W_TN, "LEFT$", {"abc", "0"}, Str("")},
      {pat::W_TN, "LEFT$", {"abc", "-1"}, Fails(kNegative)},
      {pat::W_TN, "LEFT$", {"abc", "2.5"}, Fails(kFunctionError)},
      {pat::W_TN, "LEFT$", {"abc", "99999999999999"}, Str("abc")},
      {pat::W_TN, "RIGHT$", {"abc", "2"}, Str("bc")},
      {pat::W_TN, "RIGHT$", {"abc", "5"}, Str("abc")},
      {pat::W_TN, "RIGHT$", {"abc", "0"}, Str("")},
      {pat::W_TN, "RIGHT$", {"abc", "-1"}, Fails(kNegative)},
      {pat::W_TN, "RIGHT_POS$", {"abcdef", "3"}, Str("cdef")},
      {pat::W_TN, "RIGHT_POS$", {"abcdef", "6"}, Str("f")},
      {pat::W_TN, "RIGHT_POS$", {"abcdef", "7"}, Str("")},
      {pat::W_TN, "RIGHT_POS$", {"abcdef", "0"}, Str("")},
      {pat::W_TN, "RIGHT_POS$", {"abcdef", "-2"}, Fails(kNegative)},
      {pat::W_TNN, "MID$", {"ABCDEF", "3", "2"}, Str("CD")},
      {pat::W_TNN, "MID$", {"ABCDEF", "5", "10"}, Str("EF")},
      {pat::W_TNN, "MID$", {"ABCDEF", "6", "1"}, Str("F")},
      {pat::W_TNN, "MID$", {"ABCDEF", "7", "2"}, Str("")},
      {pat::W_TNN, "MID$", {"ABCDEF", "0", "2"}, Fails(kNonPositive)},
      {pat::W_TNN, "MID$", {"ABCDEF", "2", "0"}, Fails(kNonPositive)},
      {pat::W_TNN, "MID$", {"ABCDEF", "0", "1.5"}, Fails(kNonPositive)},  // p is checked first
      {pat::W_TNN, "MID$", {"ABCDEF", "1", "1.5"}, Fails(kFunctionError)},
  });
}

TEST_F(TextFunctions, BuildingAndSearching) {
  Check({
      {pat::W_TTN, "INSERT$", {"ABC", "XY", "2"}, Str("AXYBC")},
      {pat::W_TTN, "INSERT$", {"ABC", "XY", "1"}, Str("XYABC")},
      {pat::W_TTN, "INSERT$", {"ABC", "XY", "3"}, Str("ABXYC")},
      {pat::W_TTN, "INSERT$", {"ABC", "XY", "10"}, Str("ABCXY")},
      {pat::W_TTN, "INSERT$", {"ABC", "XY", "0"}, Fails(kNonPositive)},
      {pat::W_NT, "STRING$", {"3", "*"}, Str("***")},
      {pat::W_NT, "STRING$", {"3", "**"}, Fails("Function call with invalid character")},
      {pat::W_NT, "STRING$", {"3", ""}, Fails("Function call with invalid character")},
      {pat::W_NT, "STRING$", {"0", "**"}, Fails(kNonPositive)},  // the count is checked first
      {pat::W_NT, "STRING$", {"-5", "*"}, Fails(kNonPositive)},
      {pat::W_NT, "STRING$", {"2", std::string(1, '\0')}, Str(std::string(2, '\0'))},
      // A count beyond what a text may reasonably hold fails instead of allocating it.
      {pat::W_NT, "STRING$", {"1000000000000", "*"}, Fails(kFunctionError)},
      {pat::F_TT, "INSTR", {"ABCABC", "CA"}, Number("3")},
      {pat::F_TT, "INSTR", {"ABCABC", "X"}, Number("0")},
      {pat::F_TT, "INSTR", {"ABCABC", ""}, Number("0")},
      {pat::F_TT, "INSTR", {"", "A"}, Number("0")},
      {pat::F_TTN, "INSTR_POS", {"ABCABC", "C", "4"}, Number("6")},
      {pat::F_TTN, "INSTR_POS", {"ABCABC", "C", "6"}, Number("0")},  // the last byte is not searched
      {pat::F_TTN, "INSTR_POS", {"ABCABC", "C", "3"}, Number("3")},
      {pat::F_TTN, "INSTR_POS", {"ABCABC", "AB", "2"}, Number("4")},
      {pat::F_TTN, "INSTR_POS", {"ABCABC", "C", "100"}, Number("0")},
      {pat::F_TTN, "INSTR_POS", {"ABCABC", "", "1"}, Number("0")},
      {pat::F_TTN, "INSTR_POS", {"ABCABC", "C", "0"}, Fails(kNonPositive)},
  });
}

TEST_F(TextFunctions, NumbersToTextsAndBack) {
  Check({
      {pat::W_T, "VAL", {"  12.5  "}, Number("12.5")},
      {pat::W_T, "VAL", {"-1E3"}, Number("-1000")},
      {pat::W_T, "VAL", {"1,5"}, Fails(kFunctionError)},
      {pat::W_T, "VAL", {""}, Fails(kFunctionError)},
      {pat::W_T, "VAL", {"INF"}, Fails(kFunctionError)},
      {pat::W_T, "VAL", {"1E999"}, Fails(kFunctionError)},
      {pat::W_T, "NUMERIC", {"abc"}, Number("0")},
      {pat::W_T, "NUMERIC", {" 7 "}, Number("1")},
      {pat::W_T, "NUMERIC", {"NAN"}, Number("0")},
      {pat::W_T, "HEX", {"FF"}, Number("255")},
      {pat::W_T, "HEX", {"ff"}, Number("255")},
      {pat::W_T, "HEX", {"FFFFFFFF"}, Number("-1")},
      {pat::W_T, "HEX", {"000000010"}, Number("16")},
      {pat::W_T, "HEX", {"100000000"}, Fails(kFunctionError)},
      {pat::W_T, "HEX", {"FG"}, Fails(kFunctionError)},
      {pat::W_T, "HEX", {""}, Fails(kFunctionError)},
      {pat::W_N, "STR$", {"3"}, Str("3")},
      {pat::W_N, "STR$", {"007"}, Str("7")},
      {pat::W_N, "STR$", {"0.3"}, Str("0.3")},
      {pat::W_N, "STR$", {"100000000000000000000"}, Str("1E20")},
      {pat::W_N, "STR$", {"INF"}, Fails(kFunctionError)},
      {pat::W_N, "CHR$", {"65"}, Str("A")},
      {pat::W_N, "CHR$", {"0"}, Str(std::string(1, '\0'))},
      {pat::W_N, "CHR$", {"255"}, Str("\xFF")},
      {pat::W_N, "CHR$", {"256"}, Fails("Function call with value greater than 255")},
      {pat::W_N, "CHR$", {"-1"}, Fails(kNegative)},
      {pat::W_N, "CHR$", {"65.5"}, Fails(kFunctionError)},
      {pat::W_N, "HEX$", {"255"}, Str("FF")},
      {pat::W_N, "HEX$", {"0"}, Str("0")},
      {pat::W_N, "HEX$", {"-1"}, Str("FFFFFFFF")},
      {pat::W_N, "HEX$", {"-2147483648"}, Str("80000000")},
      {pat::W_N, "HEX$", {"4294967295"}, Str("FFFFFFFF")},
      {pat::W_N, "HEX$", {"4294967296"}, Fails(kFunctionError)},
      {pat::W_N, "HEX$", {"-2147483649"}, Fails(kFunctionError)},
  });
}

TEST_F(TextFunctions, FrenchDetails) {
  in.err.Langue = Language::French;
  Check({
      {pat::W_N, "CHR$", {"-1"}, Fails("Appel interdit d'une fonction avec valeur n\xE9gative")},
      {pat::W_N, "CHR$", {"300"}, Fails("Appel interdit d'une fonction avec valeur sup\xE9rieure \xE0 255")},
      {pat::W_NT, "STRING$", {"2", "ab"}, Fails("Appel d'une fonction avec caract\xE8re invalide")},
      {pat::W_T, "VAL", {"x"}, Fails("Erreur dans une fonction")},
  });
}

// Every byte value and a megabyte of text pass through the text functions intact.
TEST_F(TextFunctions, AllBytesAndLargeTexts) {
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  std::string reversed(all.rbegin(), all.rend());
  std::string big(1 << 20, 'x');
  big[123456] = 'Y';
  Check({
      {pat::W_T, "LEN", {all}, Number("256")},
      {pat::W_T, "REVERSE$", {all}, Str(reversed)},
      {pat::W_TNN, "MID$", {all, "1", "256"}, Str(all)},
      {pat::W_T, "LEN", {big}, Number("1048576")},
      {pat::F_TT, "INSTR", {big, "Y"}, Number("123457")},
      {pat::F_TTN, "INSTR_POS", {big, "Y", "123458"}, Number("0")},
      {pat::W_TN, "RIGHT$", {big, "1048577"}, Str(big)},
      {pat::W_T, "NUMERIC", {big}, Number("0")},
  });
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(Call(pat::W_N, "CHR$", {std::to_string(c)}), Str(std::string(1, static_cast<char>(c))));
    EXPECT_EQ(Call(pat::W_T, "ASC", {std::string(1, static_cast<char>(c))}), Number(std::to_string(c)));
  }
}

}  // namespace
}  // namespace vel::test
