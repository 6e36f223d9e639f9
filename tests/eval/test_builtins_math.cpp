// Tests of the arithmetic and mathematical built-in functions, called as the engine calls them.
#include <cmath>

#include "eval/number_format.h"
#include "tests/eval/builtin_calls.h"

namespace vel::test {
namespace {

using MathFunctions = BuiltinCalls;

// Failure details are compared in full. These are the English ones, which a fresh interpreter
// gives; the French test sets the language itself.
const char* const kNonPositive = "Function call with negative or zero value";
const char* const kFunctionError = "Error in function";

TEST_F(MathFunctions, IntegerPartsAndSigns) {
  // INT cuts the fraction off and then takes one from every negative: -2.7 becomes -2 and then -3,
  // and -0.5 becomes 0 and then -1. The 1E20 row shows that the value does not pass through a
  // 64-bit integer, which could not hold it. FRAC keeps the sign of its argument.
  Check({
      {"F(N)", "INT", {"2.7"}, Number("2")},
      {"F(N)", "INT", {"-2.7"}, Number("-3")},
      {"F(N)", "INT", {"-2"}, Number("-3")},  // every negative loses one, whole or not
      {"F(N)", "INT", {"-0.5"}, Number("-1")},
      {"F(N)", "INT", {"0"}, Number("0")},
      {"F(N)", "INT", {"1E20"}, Number("1E20")},
      {"F(N)", "FRAC", {"-2.5"}, Number("-0.5")},
      {"F(N)", "FRAC", {"2.75"}, Number("0.75")},
      {"F(N)", "FRAC", {"3"}, Number("0")},
      {"F(N)", "ABS", {"-3.5"}, Number("3.5")},
      {"F(N)", "SGN", {"-4"}, Number("-1")},
      {"F(N)", "SGN", {"0"}, Number("0")},
      {"F(N)", "SGN", {"0.001"}, Number("1")},
      {"F(N)", "ADR", {"123456"}, Number("123456")},
  });
}

TEST_F(MathFunctions, DomainsAndTheirDetails) {
  // SQR accepts 0 although its detail speaks of zero, while RND refuses 0 with the same words. The
  // three logarithms refuse 0, each naming itself in its detail. The limits of ASIN and ACOS are
  // included, so 1 and -1 succeed. EVEN and ODD need a whole number within integer range: 2.5
  // fails for its fraction and 1E20 for its size.
  Check({
      {"F(N)", "SQR", {"0"}, Number("0")},
      {"F(N)", "SQR", {"16"}, Number("4")},
      {"F(N)", "SQR", {"-1"}, Fails(kNonPositive)},
      {"F(N)", "LOG", {"0"}, Fails("LOG(number<=0) is not possible")},
      {"F(N)", "LOG", {"-1"}, Fails("LOG(number<=0) is not possible")},
      {"F(N)", "LOG", {"1"}, Number("0")},
      {"F(N)", "LOG10", {"1000"}, Number("3")},
      {"F(N)", "LOG10", {"0"}, Fails("LOG10(number<=0) is not possible")},
      {"F(N)", "LOG2", {"8"}, Number("3")},
      {"F(N)", "LOG2", {"-2"}, Fails("LOG2(number<=0) is not possible")},
      {"F(N)", "ASIN", {"1"}, Number("1.5707963267949")},
      {"F(N)", "ASIN", {"-1.0001"}, Fails("Number not between -1 and 1")},
      {"F(N)", "ACOS", {"-1"}, Number("3.14159265358979")},
      {"F(N)", "ACOS", {"1.5"}, Fails("Number not between -1 and 1")},
      {"F(N)", "RND", {"0"}, Fails(kNonPositive)},
      {"F(N)", "RND", {"-1"}, Fails(kNonPositive)},
      {"F(N)", "EVEN", {"2.5"}, Fails(kFunctionError)},
      {"F(N)", "ODD", {"1E20"}, Fails(kFunctionError)},
  });
}

TEST_F(MathFunctions, DetailsFollowTheMessageLanguage) {
  // Set before the calls, because the detail is worded when a call fails. The conditions are the
  // same as in English and only the text changes. The accented letter is the single byte E9, not a
  // two-byte UTF-8 sequence.
  in.err.Langue = Language::French;
  Check({
      {"F(N)", "SQR", {"-1"}, Fails("Appel interdit d'une fonction avec valeur n\xE9gative ou nulle")},
      {"F(N)", "ACOS", {"2"}, Fails("Nombre non compris entre -1 et 1")},
      {"F(N)", "LOG", {"0"}, Fails("LOG(nombre<=0) n'est pas possible")},
      {"F(N)", "LOG10", {"0"}, Fails("LOG10(nombre<=0) n'est pas possible")},
      {"F(N)", "LOG2", {"0"}, Fails("LOG2(nombre<=0) n'est pas possible")},
      {"F(N)", "EVEN", {"0.5"}, Fails("Erreur dans une fonction")},
  });
}

TEST_F(MathFunctions, TranscendentalsWrittenToFifteenDigits) {
  // Trailing zeros are dropped after rounding to fifteen digits, which is why TAN of 0.5 shows
  // only fourteen. EXP of 1000 overflows, and that is a successful call giving INF; it is a later
  // function taking INF as its argument that fails.
  Check({
      {"F(N)", "EXP", {"0"}, Number("1")},
      {"F(N)", "EXP", {"1"}, Number("2.71828182845905")},
      {"F(N)", "EXP", {"1000"}, Number("INF")},
      {"F(N)", "SIN", {"0"}, Number("0")},
      {"F(N)", "COS", {"0"}, Number("1")},
      {"F(N)", "TAN", {"0.5"}, Number("0.54630248984379")},
      {"F(N)", "ATN", {"1"}, Number("0.785398163397448")},
      {"F(N)", "HSIN", {"0"}, Number("0")},
      {"F(N)", "HCOS", {"0"}, Number("1")},
      {"F(N)", "HTAN", {"1"}, Number("0.761594155955765")},
  });
}

TEST_F(MathFunctions, WrapValueParityAndBits) {
  // WRAP_VALUE brings an angle into the range from 0 up to but not including 360, so 370.5 gives
  // 10.5, and -720 gives "0", not "-0" or "360". For the bit functions, 12 is 1100 and 10 is 1010
  // in binary: AND leaves 1000, OR 1110 and XOR 0110. Their results are signed, so all 32 bits set
  // is written -1.
  Check({
      {"F(N)", "WRAP_VALUE", {"-90"}, Number("270")},
      {"F(N)", "WRAP_VALUE", {"720"}, Number("0")},
      {"F(N)", "WRAP_VALUE", {"-720"}, Number("0")},
      {"F(N)", "WRAP_VALUE", {"370.5"}, Number("10.5")},
      {"F(N)", "WRAP_VALUE", {"359.5"}, Number("359.5")},
      {"F(N)", "EVEN", {"4"}, Number("1")},
      {"F(N)", "ODD", {"4"}, Number("0")},
      {"F(N)", "EVEN", {"-3"}, Number("0")},
      {"F(N)", "ODD", {"-3"}, Number("1")},
      {"F(N,N)", "BIN_AND", {"12", "10"}, Number("8")},
      {"F(N,N)", "BIN_OR", {"12", "10"}, Number("14")},
      {"F(N,N)", "BIN_XOR", {"12", "10"}, Number("6")},
      {"F(N,N)", "BIN_AND", {"-1", "255"}, Number("255")},
      {"F(N,N)", "BIN_XOR", {"-1", "0"}, Number("-1")},
      {"F(N,N)", "BIN_OR", {"2.5", "0"}, Number("2")},          // halves round to even
      {"F(N,N)", "BIN_AND", {"4294967295", "3"}, Number("3")},  // the low 32 bits
  });
}

TEST_F(MathFunctions, TwoAndThreeNumbers) {
  // MOD keeps the sign of the number divided, so -7 by 3 gives -1, not 2. Results that are not
  // finite, such as MOD by 0 or POWER(10,400), are still successful calls. The two exponents near
  // 1E15 are small enough for a double to hold exactly, so odd and even can still be told apart.
  Check({
      {"F(N,N)", "MAX", {"3", "-2"}, Number("3")},
      {"F(N,N)", "MIN", {"3", "-2"}, Number("-2")},
      {"F(N,N)", "MOD", {"7", "3"}, Number("1")},
      {"F(N,N)", "MOD", {"-7", "3"}, Number("-1")},
      {"F(N,N)", "MOD", {"-7", "2"}, Number("-1")},
      {"F(N,N)", "MOD", {"7.5", "2"}, Number("1.5")},
      {"F(N,N)", "MOD", {"5", "0"}, Number("NAN")},
      {"F(N,N)", "POWER", {"2", "10"}, Number("1024")},
      {"F(N,N)", "POWER", {"2", "-1"}, Number("0.5")},
      {"F(N,N)", "POWER", {"0", "0"}, Number("1")},
      {"F(N,N)", "POWER", {"0", "5"}, Number("0")},
      {"F(N,N)", "POWER", {"-2", "3"}, Number("-8")},
      {"F(N,N)", "POWER", {"4", "0.5"}, Number("2")},
      {"F(N,N)", "POWER", {"-8", "0.5"}, Number("NAN")},
      {"F(N,N)", "POWER", {"10", "400"}, Number("INF")},
      // Exponents far too large to multiply out one by one still finish, with the right sign.
      {"F(N,N)", "POWER", {"1", "1E300"}, Number("1")},
      {"F(N,N)", "POWER", {"-1", "1000000000000001"}, Number("-1")},
      {"F(N,N)", "POWER", {"-1", "1000000000000000"}, Number("1")},
      {"F(N,N,N)", "CURVE_VALUE", {"10", "0", "2"}, Number("5")},
      {"F(N,N,N)", "CURVE_ANGLE", {"100", "20", "1"}, Number("40")},
  });
}

// Token texts that are not numbers (a division by zero left INF behind) are ordinary failures.
TEST_F(MathFunctions, ArgumentsThatDoNotConvert) {
  // One argument that does not convert fails the whole call, in any position: the last row has two
  // good numbers and an empty third.
  Check({
      {"F(N)", "SIN", {"INF"}, Fails(kFunctionError)},
      {"F(N)", "ABS", {"1.2.3"}, Fails(kFunctionError)},
      {"F(N)", "RND", {"NAN"}, Fails(kFunctionError)},
      {"F(N,N)", "MOD", {"1", "-INF"}, Fails(kFunctionError)},
      {"F(N,N,N)", "CURVE_VALUE", {"1", "2", ""}, Fails(kFunctionError)},
  });
}

TEST_F(MathFunctions, RandomDrawsStayBelowTheirBoundAroundHalfOfIt) {
  // A fixed seed repeats the same draws on each run, so the check of the mean cannot pass one time
  // and fail the next.
  in.random.seed(20261222);
  // Values between 0 and 10 deviate by at most 5, so the mean of 20000 of them strays by about
  // 5/141, or 0.035, at most. The tolerance of 0.1 leaves room for that and still shuts out a
  // uniform mean, 0.3 away.
  const int draws = 20000;
  double sum = 0;
  for (int i = 0; i < draws; ++i) {
    Outcome o = Call("F(N)", "RND", {"10"});
    ASSERT_TRUE(o.Ok) << o;
    double g = 0;
    // Read back from the token text, as the next function in an expression would get it.
    ASSERT_TRUE(Parse_Number(o.Text, g)) << o;
    ASSERT_GE(g, 0);
    ASSERT_LT(g, 10);
    sum += g;
  }
  // |5 + 10 z| kept below 10 has a mean of about 4.70: well apart from a uniform draw's 5.
  EXPECT_NEAR(sum / draws, 4.70, 0.1);
}

TEST_F(MathFunctions, RandomDrawsAtTheEdgesOfTheRealRange) {
  // A double ends near 1.8E308, so a draw that merely doubled the first bound on its way would
  // become INF and not pass the checks below. The second bound tries the same at the small end.
  for (const char* bound : {"1E308", "1E-300"}) {
    Outcome o = Call("F(N)", "RND", {bound});
    ASSERT_TRUE(o.Ok) << bound << ": " << o;
    double g = 0, x = 0;
    ASSERT_TRUE(Parse_Number(o.Text, g) && Parse_Number(bound, x)) << o;
    EXPECT_TRUE(g >= 0 && g <= x) << bound << ": " << o;  // <= : the 15-digit text may round up
  }
}

}  // namespace
}  // namespace vel::test
