// The reduction engine behind the three entry points: the rules' edge cases, how passes run
// and stop, failure details in both languages, the variable store's part, and inputs that are
// long, deep or malformed.
#include <string>

#include <gtest/gtest.h>

#include "eval/number_format.h"
#include "exec/interpreter.h"
#include "tests/support/recording_desktop.h"

namespace vel {
namespace {

class ReduceTest : public ::testing::Test {
 protected:
  test::RecordingDesktop desk;
  Interpreter in{desk};

  // Scans and runs Reduce_Expression alone, leaving the work area to inspect.
  void Reduce(std::string_view text) {
    in.eval.Clear();
    ASSERT_TRUE(Scan_Expression(in, text)) << text;
    Reduce_Expression(in);
  }
  bool Failed() const { return in.eval.Evaluation_Failed; }
  const Text& Detail() const { return in.eval.Evaluation_Detail; }
};

// Expected outcome: the value ("" for a failure) and the failure detail.
struct Case {
  const char* text;
  bool ok;
  const char* value;
  const char* detail = "";
};

// What the entry points make of blanks, tabs and empty texts, and what they return on failure
// (the corpus holds the expressions themselves).
TEST_F(ReduceTest, EntryPointsOnBlanksAndEmptyTexts) {
  struct Row { char kind; const char* text; bool ok; const char* value; const char* detail; } rows[] = {
      // Only the numeric evaluation trims, and it removes every code from 0 to 32.
      {'N', " \t5\t\r\n", true, "5", ""},
      {'N', "\t1=1", false, "0", ""},
      {'N', "", false, "0", ""},
      {'N', "   ", false, "0", ""},
      {'T', " \"x\" ", true, "x", ""},
      {'T', "\tx", false, "", "Sequence error, bad character"},
      {'T', "", false, "", ""},
      {'T', "   ", false, "", ""},
      {'L', " 1=1 ", true, "T", ""},
      {'L', "1=1\t", false, "F", "Sequence error, bad character"},
      {'L', "", false, "F", ""},
  };
  for (const Row& r : rows) {
    std::string value;
    switch (r.kind) {
      case 'N': value = Format_Number(Evaluate_Number(in, r.text)); break;
      case 'T': value = Evaluate_Text(in, r.text); break;
      default: value = Evaluate_Logical(in, r.text) ? "T" : "F"; break;
    }
    EXPECT_EQ(!Failed(), r.ok) << r.kind << " [" << r.text << "]";
    EXPECT_EQ(value, r.value) << r.kind << " [" << r.text << "]";
    EXPECT_EQ(Detail(), r.detail) << r.kind << " [" << r.text << "]";
  }
}

TEST_F(ReduceTest, NumberComparisonOperators) {
  struct Row { const char* op; bool less, equal, greater; } rows[] = {
      {"=", false, true, false},  {"<", true, false, false},  {">", false, false, true},
      {"<=", true, true, false},  {"=<", true, true, false},  {">=", false, true, true},
      {"=>", false, true, true},  {"<>", true, false, true},  {"><", true, false, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Evaluate_Logical(in, std::string("1") + r.op + "2"), r.less) << r.op;
    EXPECT_EQ(Evaluate_Logical(in, std::string("2") + r.op + "2"), r.equal) << r.op;
    EXPECT_EQ(Evaluate_Logical(in, std::string("3") + r.op + "2"), r.greater) << r.op;
    EXPECT_FALSE(Failed()) << r.op;
  }
}

// A pass runs every rule even after one failed, then no further pass runs.
TEST_F(ReduceTest, FailureEndsPassesAfterTheCurrentOne) {
  Reduce("1.2.3/2+((3))");
  EXPECT_TRUE(Failed());
  EXPECT_EQ(Detail(), "Error when dividing");
  EXPECT_EQ(in.eval.Signature, "N/N+(N)");

  // The multiplication's silent failure keeps the division's detail from the same pass.
  Reduce("2/1.2.3+1.2.3*2");
  EXPECT_EQ(Detail(), "Error when dividing");
  EXPECT_EQ(in.eval.Signature, "N/N+N*N");
}

TEST_F(ReduceTest, SumsWaitForTheirNeighbours) {
  // Between a comparison and another token a sum is not reduced.
  Reduce("1=0+1 AND 2=2");
  EXPECT_FALSE(Failed());
  EXPECT_EQ(in.eval.Signature, "NCN+NVNCN");
  // A call's arguments are reduced in place; the call itself waits for its function.
  Reduce("FOO(1+2,3*4)");
  EXPECT_EQ(in.eval.Signature, "V(N,N)");
  EXPECT_EQ(in.eval.Value_List[2], "3");
  EXPECT_EQ(in.eval.Value_List[4], "12");
  // After F, W or V the parentheses belong to the call: only an inner pair goes.
  Reduce("FOO((5))");
  EXPECT_EQ(in.eval.Signature, "V(N)");
}

TEST_F(ReduceTest, EachEvaluationStartsClean) {
  Evaluate_Number(in, "1/0/2");
  ASSERT_TRUE(Failed());
  EXPECT_EQ(Evaluate_Number(in, "2*21"), 42);
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Detail(), "");
  EXPECT_EQ(Result_Text(in), "42");
  Evaluate_Number(in, "1+");
  EXPECT_EQ(Result_Text(in), "");
}

TEST_F(ReduceTest, DetailsFollowTheMessageLanguage) {
  in.err.Langue = Language::French;
  Evaluate_Number(in, "1/0/2");
  EXPECT_EQ(Detail(), "Erreur pendant la division");
  Evaluate_Text(in, "#");
  EXPECT_EQ(Detail(), "Erreur dans la s\xE9quence, mauvais caract\xE8re");
}

// Variables read by the scanner and elements read by rules 29 and 30.
class StoreReduceTest : public ReduceTest {
 protected:
  int32_t Entry(std::string_view name) {
    int32_t entry = 0;
    EXPECT_TRUE(in.vars.Find_Variable(name, entry)) << name;
    return entry;
  }
  void Scalar(std::string_view name, StoreValue v) {
    ASSERT_TRUE(in.vars.Create_Scalar(name, v.Kind)) << name;
    in.vars.Write_Scalar(Entry(name), v);
  }
  static StoreValue Whole(int32_t v) {
    StoreValue s;
    s.Kind = Kind_Integer;
    s.Integer = v;
    return s;
  }
  static StoreValue Number(double x) {
    StoreValue s;
    s.Real = x;
    return s;
  }
  static StoreValue Chars(std::string_view t) {
    StoreValue s;
    s.Kind = Kind_Text;
    s.Str = Text(t);
    return s;
  }
  void Real(std::string_view name, double x) { Scalar(name, Number(x)); }
  void Str(std::string_view name, std::string_view t) { Scalar(name, Chars(t)); }

  void SetUp() override {
    Scalar("A%", Whole(-7));
    Real("B", 1.0 / 3);
    Str("C$", "hi");
    Str("Q$", "\"quoted\"");
    Str("QQ$", "\"\"x\"\"");
    Str("QE$", "\"\"");
    Real("ABS", 5);  // a scalar named like a function cannot be read
    ASSERT_TRUE(in.vars.Create_Array("T", Kind_Real_1, 3));
    for (int i = 0; i <= 3; ++i) in.vars.Write_Element(Entry("T"), i, Number(i * 1.5));
    ASSERT_TRUE(in.vars.Create_Array("I%", Kind_Integer_1, 2));
    in.vars.Write_Element(Entry("I%"), 1, Whole(42));
    ASSERT_TRUE(in.vars.Create_Array("S$", Kind_Text_1, 2));
    in.vars.Write_Element(Entry("S$"), 2, Chars("ab"));
    ASSERT_TRUE(in.vars.Create_Array("M", Kind_Real_2, 2, 3));
    in.vars.Write_Element_2(Entry("M"), 1, 2, Number(2.0 / 3));
  }
};

TEST_F(StoreReduceTest, ScalarsAreCopiedDuringTheScan) {
  ASSERT_TRUE(Scan_Expression(in, "A%+B-C$"));
  EXPECT_EQ(in.eval.Signature, "N+N-T");
  EXPECT_EQ(in.eval.Value_List[0], "-7");
  EXPECT_EQ(in.eval.Value_List[2], "0.333333333333333");
  EXPECT_EQ(in.eval.Value_List[4], "hi");
  in.eval.Clear();
  ASSERT_TRUE(Scan_Expression(in, "ABS(1)+T+X"));
  EXPECT_EQ(in.eval.Signature, "F(N)+V+V");
}

TEST_F(StoreReduceTest, Expressions) {
  const Case numbers[] = {
      {"A%*2", true, "-14"},
      {"B*3", true, "0.999999999999999"},
      {"0-A%", true, "7"},
      {"-A%", false, ""},
      {"A%", true, "-7"},
      {"T(3)", true, "4.5"},
      {"T(1+1)", true, "3"},
      {"T(0)+T(1)*T(2)", true, "4.5"},
      {"I%(1)", true, "42"},
      {"I%(0)", true, "0"},
      {"M(1,2)", true, "0.666666666666667"},
      {"M(1,2)*3", true, "2"},
      // One index on a two-index array (and two on a one-index one) reads 0 at index 0 only.
      {"M(0)", true, "0"},
      {"T(0,0)", true, "0"},
      {"T(4)", false, "", "Index overflow"},
      {"T(-1)", false, "", "Index overflow"},
      {"T(5000000000)", false, "", "Index overflow"},
      {"M(2,4)", false, "", "Index overflow"},
      {"M(1)", false, "", "Index overflow"},
      {"T(1,1)", false, "", "Index overflow"},
      {"T(2.5)", false, ""},
      {"T(1/0)", false, ""},
      {"ABS", false, ""},
  };
  for (const Case& c : numbers) {
    Evaluate_Number(in, c.text);
    EXPECT_EQ(!Failed(), c.ok) << c.text;
    EXPECT_EQ(Result_Text(in), c.value) << c.text;
    EXPECT_EQ(Detail(), c.detail) << c.text;
  }
  const Case texts[] = {
      {"C$+\"!\"", true, "hi!"},
      {"S$(2)+C$", true, "abhi"},
      {"S$(1)", true, ""},
      // Quotes around a variable's text go during the scan; a result still quoted loses them too.
      {"Q$", true, "quoted"},
      {"QQ$", true, "x"},
      {"QE$", true, ""},
      {"C$+1", false, ""},
  };
  for (const Case& c : texts) {
    EXPECT_EQ(Evaluate_Text(in, c.text), c.value) << c.text;
    EXPECT_EQ(!Failed(), c.ok) << c.text;
  }
  in.err.Langue = Language::French;
  Evaluate_Number(in, "T(9)");
  EXPECT_EQ(Detail(), "D\xE9passement d'indice");
}

TEST_F(StoreReduceTest, ComparisonsOfVariables) {
  Real("X", 2);
  Real("Y", 1);
  Real("Z", 3);
  const Case cases[] = {
      {"X=Y+1 AND Z=Z", false, ""},
      {"X=(Y+1) AND Z=Z", true, "T"},
      {"X=2 AND Y=1", true, "T"},
      {"Y<-1", true, "F"},
      {"T(3)>T(2) OR X=Y", true, "T"},
      {"C$=\"hi\" AND NOT(C$=\"HI\")", true, "T"},
  };
  for (const Case& c : cases) {
    bool v = Evaluate_Logical(in, c.text);
    EXPECT_EQ(!Failed(), c.ok) << c.text;
    EXPECT_EQ(v, c.ok && std::string(c.value) == "T") << c.text;
  }
}

TEST_F(StoreReduceTest, AddressesOfVariables) {
  ASSERT_TRUE(Scan_Expression(in, "ADR(A%)+adr(T)+ADR(5)+ADR(X)+ADR((A%))"));
  EXPECT_EQ(in.eval.Signature, "F(N)+F(N)+F(N)+F(V)+F((N))");
  EXPECT_EQ(in.eval.Value_List[2], Int_Text(in.vars.Address_Of(Entry("A%"))));
  EXPECT_EQ(in.eval.Value_List[7], Int_Text(in.vars.Address_Of(Entry("T"))));
  EXPECT_EQ(in.eval.Value_List[12], "5");
  // Inside parentheses the name is an ordinary scalar again.
  EXPECT_EQ(in.eval.Value_List[23], "-7");
  EXPECT_EQ(Evaluate_Number(in, "ADR(M)"), in.vars.Address_Of(Entry("M")));
  // A literal holding a variable's name stays a text, also when the reduction runs the pass again.
  Reduce("ADR(\"A%\")");
  EXPECT_EQ(in.eval.Signature, "F(T)");
  EXPECT_EQ(in.eval.Value_List[2], "A%");
  // An array named like a function is a name token too.
  ASSERT_TRUE(in.vars.Create_Array("LEFT$", Kind_Text_1, 1));
  EXPECT_EQ(Evaluate_Number(in, "ADR(LEFT$)"), in.vars.Address_Of(Entry("LEFT$")));
}

// Rules 5 to 28 call the built-in named at the first occurrence of their pattern.
TEST_F(StoreReduceTest, FunctionCalls) {
  const Case numbers[] = {
      {"ABS(-5)", true, "5"},
      {"MAX(ABS(-1),2)", true, "2"},
      {"MAX(1+2,3*4)", true, "12"},
      {"MAX(2,(-3))", true, "2"},
      {"MAX(2,0-3)", true, "2"},
      {"MAX(2,-3)", false, ""},
      {"2*MAX(1,T(2))-1", true, "5"},
      {"LEN(\"abc\")+LEN(C$)", true, "5"},
      {"LOG(0)", false, "", "LOG(number<=0) is not possible"},
      {"ABS(\"a\")", false, ""},
  };
  for (const Case& c : numbers) {
    Evaluate_Number(in, c.text);
    EXPECT_EQ(!Failed(), c.ok) << c.text;
    EXPECT_EQ(Result_Text(in), c.value) << c.text;
    EXPECT_EQ(Detail(), c.detail) << c.text;
  }
  EXPECT_EQ(Evaluate_Text(in, "CHR$(65)+\"B\""), "AB");
  EXPECT_EQ(Evaluate_Text(in, "CHR$(34)+\"a\"+CHR$(34)"), "a");

  // Only the first F(N) is looked at: MAX has no one-number form, so ABS behind it waits.
  Reduce("MAX(1)+ABS(-2)");
  EXPECT_EQ(in.eval.Signature, "F(N)+F(N)");
  Reduce("ABS(-2)+MAX(1)");
  EXPECT_EQ(in.eval.Signature, "N+F(N)");
}

// Long, deep and malformed inputs end in bounded time with a result or a plain failure.
TEST_F(ReduceTest, LargeAndMalformedInputs) {
  std::string sum = "0";
  while (sum.size() < 1000000) sum += "+1";
  EXPECT_EQ(Evaluate_Number(in, sum), static_cast<double>(sum.size() / 2));

  std::string minus = "0";
  while (minus.size() < 1000000) minus += "-1+2";
  EXPECT_EQ(Evaluate_Number(in, minus), static_cast<double>(minus.size() / 4));

  std::string products = "1";
  while (products.size() < 1000000) products += "+2*3-1*6";
  EXPECT_EQ(Evaluate_Number(in, products), 1);

  std::string nested = std::string(1000, '(') + "7" + std::string(1000, ')');
  EXPECT_EQ(Evaluate_Number(in, nested), 7);
  EXPECT_TRUE(Evaluate_Logical(in, std::string(1000, '(') + "1=1" + std::string(1000, ')')));
  EXPECT_EQ(Evaluate_Number(in, std::string(1000, '(') + "7"), 0);
  EXPECT_TRUE(Failed());
  EXPECT_EQ(Evaluate_Number(in, "7" + std::string(1000, ')')), 0);
  EXPECT_TRUE(Failed());

  std::string deep = "1";
  for (int i = 0; i < 1000; ++i) deep = "(" + deep + "+1)";
  EXPECT_EQ(Evaluate_Number(in, deep), 1001);

  std::string joined;
  for (int i = 0; joined.size() < 1000000; ++i) joined += i == 0 ? "\"ab\"" : "+\"ab\"";
  EXPECT_EQ(Evaluate_Text(in, joined).size(), (joined.size() + 1) / 5 * 2);

  std::string logic = "1=1";
  while (logic.size() < 1000000) logic += " AND 2=2 OR NOT(1=2)";
  EXPECT_TRUE(Evaluate_Logical(in, logic));

  std::string literal = "\"" + std::string(1000000, 'x') + "\"";
  EXPECT_EQ(Evaluate_Text(in, literal).size(), 1000000u);

  // Punctuation soup and every byte value: nothing to reduce, or a bad character.
  std::string soup;
  const char pieces[] = "()+-*/,<=>N1.\"A$ ";
  for (size_t i = 0; soup.size() < 1000000; ++i) soup += pieces[(i * 7 + i / 13) % (sizeof pieces - 1)];
  Evaluate_Logical(in, soup);
  EXPECT_TRUE(Failed());
  std::string bytes;
  for (int i = 0; i < 1000000; ++i) bytes += static_cast<char>((i * 31) & 0xFF);
  Evaluate_Number(in, bytes);
  EXPECT_TRUE(Failed());
}

}  // namespace
}  // namespace vel
