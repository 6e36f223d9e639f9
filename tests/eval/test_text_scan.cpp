// The text scanning helpers: the DIM list splitter, the comma finder of SUB calls and the
// parts of a text by count, each on the texts where their rules differ.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "eval/text_scan.h"

namespace vel {
namespace {

std::vector<std::string> Dim_Items(std::string list) {
  std::vector<std::string> items;
  Text item;
  while (Extrait_Gauche_DIM(list, item)) items.push_back(item);
  return items;
}

struct ListCase {
  const char* list;
  std::vector<std::string> items;
};

TEST(TextScan, DimProtectsOneLevelOfParentheses) {
  const ListCase cases[] = {
      {"A, B(10), C(2,3), D$", {"A", "B(10)", "C(2,3)", "D$"}},
      {"   ", {}},
      // The first closing parenthesis ends the protection, so a nested call splits.
      {"X(F(1),2), Y", {"X(F(1)", "2)", "Y"}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(Dim_Items(c.list), c.items);
  }
}

TEST(TextScan, SubCallCommaSkipsQuotesAndParentheses) {
  const std::pair<const char*, int> cases[] = {
      {"\"a,b\",c", 6}, {"F(1,2),3", 7}, {"(\")\",1),2", 8}, {"1", 0}, {"\"a,\"", 0},
  };
  for (const auto& [text, position] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Position_Virgule_Entre_Parametres(text), position);
  }
}

TEST(TextScan, PartsCountsAndPositionsAtTheEdges) {
  EXPECT_EQ(Extract_Right_From("abc", 2), "bc");
  EXPECT_EQ(Extract_Right_From("abc", 3), "c");
  EXPECT_EQ(Extract_Right_From("abc", 4), "");
  EXPECT_EQ(Left_Count("abc", 5), "abc");
  EXPECT_EQ(Left_Count("abc", 0), "");
  EXPECT_EQ(Right_Count("abc", 2), "bc");
  EXPECT_EQ(Right_Count("abc", 9), "abc");
  EXPECT_EQ(ReverseString("ab\xE9"), "\xE9" "ba");
}

}  // namespace
}  // namespace vel
