// The expression scanner: signatures and value lists of expression texts, the sign rule,
// the character classes and the bad-character failure.
#include <string>

#include <gtest/gtest.h>

#include "exec/interpreter.h"
#include "tests/support/recording_desktop.h"

namespace vel {
namespace {

class ScannerTest : public ::testing::Test {
 protected:
  test::RecordingDesktop desk;
  Interpreter in{desk};

  // Scans into an empty work area; the values come back joined by '|'.
  bool Scan(std::string_view text) {
    in.eval.Clear();
    return Scan_Expression(in, text);
  }
  std::string Values() const {
    std::string joined;
    for (size_t i = 0; i < in.eval.Value_List.size(); ++i) {
      if (i > 0) joined += '|';
      joined += in.eval.Value_List[i];
    }
    return joined;
  }
};

TEST_F(ScannerTest, SignaturesAndValues) {
  struct Case { const char* text; const char* signature; const char* values; } cases[] = {
      // The sign rule: a '-' after ( * + - / < = > or at the start begins a number.
      {"2*-3", "N*N", "2|*|-3"},
      {"2--3", "N-N", "2|-|-3"},
      {"5-3", "N-N", "5|-|3"},
      {"5 -3", "N-N", "5|-|3"},
      {"5- -3", "N-N", "5|-|-3"},
      {"  -3", "N", "-3"},
      {"( -2)", "(N)", "(|-2|)"},
      {"1=-2", "NCN", "1|=|-2"},
      {"A< -1", "VCN", "A|<|-1"},
      {"1<=-2", "NCN", "1|<=|-2"},
      {"-X", "NV", "-|X"},
      {"0-X", "N-V", "0|-|X"},
      {"-(2+3)", "N(N+N)", "-|(|2|+|3|)"},
      {"-", "N", "-"},
      {"--1", "N-N", "-|-|1"},
      {"MAX(2,-3)", "F(N,-N)", "MAX|(|2|,|-|3|)"},
      {"MAX(2,(-3))", "F(N,(N))", "MAX|(|2|,|(|-3|)|)"},
      {"\"x\"-1", "T-N", "x|-|1"},
      {"\"a-\" -1", "T-N", "a-|-|1"},
      {"X)-1", "V)-N", "X|)|-|1"},
      // Names, numbers and the function tables.
      {"1E5", "NV", "1|E5"},
      {"1.2.3", "N", "1.2.3"},
      {"3.14", "N", "3.14"},
      {".5.", "N", ".5."},
      {"a.b1 $x %y _z", "VVVV", "a.b1|$x|%y|_z"},
      {"A1B2", "V", "A1B2"},
      {"2AB", "NV", "2|AB"},
      {"abs(1)", "F(N)", "abs|(|1|)"},
      {"Len(\"a\")", "W(T)", "Len|(|a|)"},
      {"LEFT LEFT$", "FW", "LEFT|LEFT$"},
      {"A AND B", "VVV", "A|AND|B"},
      {"NOT(1)", "V(N)", "NOT|(|1|)"},
      // Comparison runs and their neighbours.
      {"<=>=", "C", "<=>="},
      {"1<>2", "NCN", "1|<>|2"},
      {"A=<B", "VCV", "A|=<|B"},
      {"1< =2", "NCCN", "1|<|=|2"},
      {"=\"a\"", "CT", "=|a"},
      // Text literals keep every character but lose their quotes.
      {"\"a,b\"+\"c\"", "T+T", "a,b|+|c"},
      {"\"\"", "T", ""},
      {"\"abc", "T", "\"abc"},
      {"\"", "T", "\""},
      {"\"a b\"", "T", "a b"},
      {"\"a\"\"b\"", "TT", "a|b"},
      {"a\"b\"", "VT", "a|b"},
      {"\"#\t\x80\"", "T", "#\t\x80"},
      {"1 2", "NN", "1|2"},
      {"", "", ""},
      {"   ", "", ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Scan(c.text)) << c.text;
    EXPECT_EQ(in.eval.Signature, c.signature) << c.text;
    EXPECT_EQ(Values(), c.values) << c.text;
    EXPECT_EQ(in.eval.Signature.size(), in.eval.Value_List.size()) << c.text;
  }
}

TEST_F(ScannerTest, CharacterOfNoClassFailsOutsideLiterals) {
  const char* texts[] = {"1#2", "1\t2", "A\x80", "\xE9", "1;2", "A&B", "'x'", "1:2", "[1]", "1!"};
  for (const char* text : texts) {
    EXPECT_FALSE(Scan(text)) << text;
    EXPECT_TRUE(in.eval.Evaluation_Failed) << text;
    EXPECT_EQ(in.eval.Evaluation_Detail, "Sequence error, bad character") << text;
  }
  in.err.Langue = Language::French;
  EXPECT_FALSE(Scan("1#2"));
  EXPECT_EQ(in.eval.Evaluation_Detail, "Erreur dans la s\xE9quence, mauvais caract\xE8re");
}

// Every byte, alone and inside a literal: no crash, and only the listed classes scan.
TEST_F(ScannerTest, EveryByteValue) {
  const std::string accepted = " *+-/(),$%_\"<=>.0123456789"
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Scan(byte), accepted.find(static_cast<char>(b)) != std::string::npos) << b;
    ASSERT_TRUE(Scan("\"" + byte + "\"")) << b;
    if (b != '"') {
      EXPECT_EQ(in.eval.Signature, "T") << b;
      EXPECT_EQ(in.eval.Value_List[0], byte) << b;
    }
  }
}

TEST_F(ScannerTest, PassesAloneOnPreparedTokens) {
  in.eval.Clear();
  in.eval.Signature = "NTTT";
  in.eval.Value_List = {"1,5", "\"q\"", "\"", "\"\""};
  Normalise_Decimal_Separator(in);
  Strip_Quotes(in);
  EXPECT_EQ(in.eval.Value_List[0], "1.5");
  EXPECT_EQ(in.eval.Value_List[1], "q");
  EXPECT_EQ(in.eval.Value_List[2], "\"");
  EXPECT_EQ(in.eval.Value_List[3], "");
  // Only the first comma of a number text changes; texts keep theirs.
  in.eval.Signature = "NT";
  in.eval.Value_List = {"1,2,3", "4,5"};
  Normalise_Decimal_Separator(in);
  EXPECT_EQ(in.eval.Value_List[0], "1.2,3");
  EXPECT_EQ(in.eval.Value_List[1], "4,5");
}

}  // namespace
}  // namespace vel
