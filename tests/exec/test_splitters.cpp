// The argument splitters: parameter splitting of the P2..P5 shapes and the list splitters of
// READ, LABEL and PRINT, each on the texts where their protection rules differ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/interpreter.h"
#include "exec/splitters.h"
#include "tests/support/recording_desktop.h"

namespace vel {
namespace {

struct SplitCase {
  const char* text;
  int n;
  std::vector<std::string> params;  // empty: the split fails
};

TEST(SepareExpression, SplitsAtDepthZeroCommasOnly) {
  const SplitCase cases[] = {
      {"1,10", 2, {"1", "10"}},
      {"a,b,c", 2, {"a", "b,c"}},                 // the last parameter takes the rest
      {"F(1,2),G(3,4)", 2, {"F(1,2)", "G(3,4)"}},
      {"\"a,b\",c,d", 3, {"\"a", "b\"", "c,d"}},  // quotes do not protect
      {"x,\"a,b\"", 2, {"x", "\"a,b\""}},         // ... except inside the last parameter
      {" x , y ,z ", 3, {" x ", " y ", "z "}},    // not trimmed
      {"1,2,3,4,5,6", 5, {"1", "2", "3", "4", "5,6"}},
      {",", 2, {"", ""}},
      {"1", 2, {}},
      {"1,2", 3, {}},
      {"(1,2)", 2, {}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " into " + std::to_string(c.n));
    test::RecordingDesktop desk;
    Interpreter in(desk);
    in.run.Erreur_Separation = false;
    Separe_Expression(in, c.text, c.n);
    if (c.params.empty()) {
      EXPECT_TRUE(in.run.Erreur_Separation);
      continue;
    }
    EXPECT_FALSE(in.run.Erreur_Separation);
    for (int k = 1; k <= c.n; ++k) EXPECT_EQ(in.run.Parametre[static_cast<size_t>(k)], c.params[static_cast<size_t>(k - 1)]);
  }
}

using Extractor = bool (*)(Text&, Text&);

std::vector<std::string> All_Items(Extractor take, std::string list) {
  std::vector<std::string> items;
  Text item;
  while (take(list, item)) items.push_back(item);
  return items;
}

struct ListCase {
  const char* list;
  std::vector<std::string> items;
};

TEST(ListSplitters, ReadProtectsQuotesAndKeepsBlanks) {
  const ListCase cases[] = {
      {"1, \"a,b\",x", {"1", " \"a,b\"", "x"}},
      {"F(1,2)", {"F(1", "2)"}},  // parentheses do not protect DATA items
      {"", {}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(All_Items(Extrait_Gauche_READ, c.list), c.items);
  }
}

TEST(ListSplitters, LabelSplitsAtEveryCommaAndTrims) {
  const ListCase cases[] = {
      {" A , B,C ", {"A", "B", "C"}},
      {"A,,B", {"A", "", "B"}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(All_Items(Extrait_Gauche_LABEL, c.list), c.items);
  }
}

TEST(ListSplitters, PrintTellsWhichSeparatorEndedTheItem) {
  Text list = "A;B,\"x;y\",F(1,2)";
  const std::pair<std::string, int> expected[] = {{"A", 2}, {"B", 1}, {"\"x;y\"", 1}, {"F(1,2)", 0}};
  for (const auto& [text, separator] : expected) {
    Text item;
    int sep = -1;
    ASSERT_TRUE(Extrait_Gauche_PRINT(list, item, sep));
    EXPECT_EQ(item, text);
    EXPECT_EQ(sep, separator);
  }
  Text item;
  int sep = -1;
  EXPECT_FALSE(Extrait_Gauche_PRINT(list, item, sep));
}

}  // namespace
}  // namespace vel
