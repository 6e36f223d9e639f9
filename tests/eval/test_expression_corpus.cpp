// The expression corpus: hundreds of expressions with results worked out by hand, evaluated
// through the three entry points, once in the C locale and once under a comma-decimal locale.
#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eval/number_format.h"
#include "exec/interpreter.h"
#include "tests/support/recording_desktop.h"

namespace vel {
namespace {

struct Row {
  int line;
  char kind;  // N, T or L
  std::string expression;
  std::string expected;  // "!" + detail for a failure
};

std::vector<Row> Load_Corpus() {
  const auto path = std::filesystem::path(__FILE__).parent_path() / "expression_corpus.tsv";
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << path;
  std::vector<Row> rows;
  std::string text;
  for (int line = 1; std::getline(file, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream split(text);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (text.back() == '\t') fields.emplace_back();
    if (fields.size() != 3 || fields[0].size() != 1 || std::string("NTL").find(fields[0][0]) == std::string::npos) {
      ADD_FAILURE() << "corpus line " << line << " is malformed: " << text;
      continue;
    }
    rows.push_back({line, fields[0][0], fields[1], fields[2]});
  }
  return rows;
}

// Evaluates one row and describes the outcome in the corpus's notation.
std::string Outcome(Interpreter& in, const Row& row) {
  std::string value;
  switch (row.kind) {
    case 'N': {
      double v = Evaluate_Number(in, row.expression);
      value = Result_Text(in);
      double reread = 0;
      if (!in.eval.Evaluation_Failed && (!Parse_Number(value, reread) || reread != v)) {
        return "value " + Format_Number(v) + " differs from its text " + value;
      }
      break;
    }
    case 'T': value = Evaluate_Text(in, row.expression); break;
    default: value = Evaluate_Logical(in, row.expression) ? "T" : "F"; break;
  }
  return in.eval.Evaluation_Failed ? "!" + in.eval.Evaluation_Detail : value;
}

void Run_Corpus() {
  const std::vector<Row> rows = Load_Corpus();
  ASSERT_FALSE(rows.empty());
  test::RecordingDesktop desk;
  Interpreter in(desk);
  for (const Row& row : rows) {
    EXPECT_EQ(Outcome(in, row), row.expected)
        << "line " << row.line << ": " << row.kind << " " << row.expression;
  }
}

TEST(ExpressionCorpus, EveryRowGivesItsResult) { Run_Corpus(); }

// Puts the C locale back whatever way the test ends.
struct LocaleGuard {
  ~LocaleGuard() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
  }
};

TEST(ExpressionCorpus, SameResultsUnderCommaDecimalLocale) {
  const char* name = "fr_FR.UTF-8";
  LocaleGuard guard;
  if (std::setlocale(LC_ALL, name) == nullptr) GTEST_SKIP() << name << " is not installed";
  try {
    std::locale::global(std::locale(name));
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << name << " is not available to the C++ library";
  }
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  Run_Corpus();
}

}  // namespace
}  // namespace vel
