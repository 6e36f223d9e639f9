// The reference generator's checks: a registered name without an entry, an entry naming what
// is not registered, a name documented twice, an entry missing its parts, an unknown error
// number, and what a rendered entry shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/reference/reference_pages.h"

namespace vel::reference {
namespace {

const std::vector<LanguageItem> Items = {
    {ItemKind::Statement, "PRINT", "text output", "None or A1", ""},
    {ItemKind::Statement, "REM", "comments", "Skip_Args", ""},
    {ItemKind::Statement, "'", "comments", "Skip_Args", "REM"},
    {ItemKind::Function, "LEFT$", "text functions", "W(T,N)", ""},
    {ItemKind::Function, "MAX", "math functions", "F(N,N)", ""},
    {ItemKind::Statement, "MAX", "object contents", "P2", ""},
    {ItemKind::System_Value, "TIME$", "system values", "text", ""},
};

ErrorText Errors(int number, bool structure) {
  if (!structure && number == 29) return {true, "Not correct arithmetic expression : "};
  if (!structure && number == 46) return {true, "Object does not exist"};
  if (structure && number == 27) return {true, "Too much nested GOSUB or EVENTS (more than 1000)"};
  return {};
}

// A complete entries file for the items above.
const char* Complete =
    "# Sample\n"
    "An intro line.\n"
    "\n"
    "### PRINT\n"
    "usage: PRINT item; item\n"
    "Writes the items.\n"
    "errors: 29, S27\n"
    "example:\n"
    "    PRINT \"Hi\"\n"
    "    PRINT 1+1\n"
    "\n"
    "### REM, '\n"
    "usage: REM text\n"
    "A comment.\n"
    "errors: none\n"
    "example:\n"
    "    REM note\n"
    "### LEFT$(), MAX()\n"
    "usage: LEFT$(t, n)\n"
    "The first bytes; the larger number.\n"
    "errors: none\n"
    "example:\n"
    "    PRINT LEFT$(\"abc\",2)\n"
    "### MAX, TIME$\n"
    "usage: MAX object, value\n"
    "Upper bound; the clock.\n"
    "errors: 46\n"
    "example:\n"
    "    MAX 1,10\n";

Reference Build(const std::string& text, std::vector<std::string>* parse_problems = nullptr) {
  std::vector<std::string> problems;
  std::vector<EntryFile> files{Parse_Entry_File("sample", text, problems)};
  Reference ref = Build_Reference(Items, files, {"Intro of the index."}, Errors);
  ref.Problems.insert(ref.Problems.begin(), problems.begin(), problems.end());
  if (parse_problems) *parse_problems = problems;
  return ref;
}

bool Has_Problem(const Reference& ref, const std::string& part) {
  return std::any_of(ref.Problems.begin(), ref.Problems.end(),
                     [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

std::string Problems_Of(const Reference& ref) {
  std::string all;
  for (const auto& p : ref.Problems) all += p + "\n";
  return all;
}

TEST(ReferencePages, ACompleteSetHasNoProblem) {
  const Reference ref = Build(Complete);
  EXPECT_TRUE(ref.Problems.empty()) << Problems_Of(ref);
  EXPECT_EQ(ref.Pages.size(), 2u);  // the page and the index
}

// Each fault that the completeness test must catch, planted in the complete file.
TEST(ReferencePages, EachFaultIsReported) {
  struct Case {
    const char* What;
    std::string From, To;  // replaced in the complete file
    const char* Reported;
  };
  const std::vector<Case> cases = {
      {"a statement without entry", "### PRINT\n", "### PRINTX\n", "no entry for the statement PRINT"},
      {"an entry for no statement", "### PRINT\n", "### PRINT, GOTOX\n", "GOTOX is no registered statement"},
      {"a function named as a statement", "### LEFT$(), MAX()", "### LEFT$, MAX()", "LEFT$ is no registered statement"},
      {"a statement named as a function", "### MAX, TIME$", "### MAX(), TIME$", "MAX() has another entry"},
      {"a function without entry", "### LEFT$(), MAX()", "### MAX()", "no entry for the function LEFT$"},
      {"a system value without entry", "### MAX, TIME$", "### MAX", "no entry for the system value TIME$"},
      {"an alias without entry", "### REM, '", "### REM", "no entry for the statement '"},
      {"a name documented twice", "### MAX, TIME$", "### MAX, TIME$, PRINT", "PRINT has another entry"},
      {"an unknown run-time error", "errors: 29, S27", "errors: 29, 999", "error 999 is in no error table"},
      {"a structure number as run-time", "errors: 29, S27", "errors: 29, 27", "error 27 is in no error table"},
      {"no example", "example:\n    MAX 1,10\n", "", "no example"},
      {"no usage", "usage: REM text\n", "", "no usage"},
      {"no errors line", "errors: 46\n", "", "no errors: line"},
      {"no description", "A comment.\n", "", "no description"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::string text = Complete;
    const size_t at = text.find(c.From);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.From.size(), c.To);
    const Reference ref = Build(text);
    EXPECT_TRUE(Has_Problem(ref, c.Reported)) << Problems_Of(ref);
  }
}

TEST(ReferencePages, AnEntryShowsShapeErrorsAndExample) {
  const Reference ref = Build(Complete);
  const std::string& page = ref.Pages.at("sample.md");
  // The shape comes from the tables, in words, both forms of PRINT.
  EXPECT_NE(page.find("shape None or A1: no arguments"), std::string::npos) << page;
  EXPECT_NE(page.find("; or one argument: the rest of the line"), std::string::npos);
  // Errors with their number and English text, the detail noted for a text ending in ": ".
  EXPECT_NE(page.find("- 29 \"Not correct arithmetic expression : \", followed by"), std::string::npos);
  EXPECT_NE(page.find("- structure error 27 \"Too much nested GOSUB"), std::string::npos);
  EXPECT_NE(page.find("Errors: none of its own."), std::string::npos);
  // The example keeps its lines, without the indentation of the entries file.
  EXPECT_NE(page.find("```basic\nPRINT \"Hi\"\nPRINT 1+1\n```"), std::string::npos);
  EXPECT_NE(page.find("Another spelling of `REM`."), std::string::npos);
  // A function's pattern in words, and its result kind from its name.
  EXPECT_NE(page.find("pattern W(T,N): takes a text and a number; gives a text."), std::string::npos);
  EXPECT_NE(page.find("pattern F(N,N): takes a number and a number; gives a number."), std::string::npos);
}

TEST(ReferencePages, TheIndexListsEveryNameWithItsPage) {
  const Reference ref = Build(Complete);
  const std::string& index = ref.Pages.at("README.md");
  EXPECT_NE(index.find("Intro of the index."), std::string::npos);
  EXPECT_NE(index.find("[`LEFT$`](sample.md#left-s-f)"), std::string::npos) << index;
  EXPECT_NE(index.find("[`MAX`](sample.md#max)"), std::string::npos);
  EXPECT_NE(index.find("[`MAX`](sample.md#max-f)"), std::string::npos);
  EXPECT_NE(index.find("## Statements (4)"), std::string::npos);
  EXPECT_NE(index.find("## Functions (2)"), std::string::npos);
  EXPECT_NE(index.find("## System values (1)"), std::string::npos);
  // Every link has an anchor, the comment sign's too.
  EXPECT_EQ(index.find("#)"), std::string::npos);
  EXPECT_NE(index.find("[`'`](sample.md#c39)"), std::string::npos);
  // Anchors of the page match the index's links.
  const std::string& page = ref.Pages.at("sample.md");
  EXPECT_NE(page.find("<a id=\"left-s-f\"></a>"), std::string::npos);
}

}  // namespace
}  // namespace vel::reference
