// The subsystem registry: every keyword and every built-in of the subsystem list reaches its
// registry exactly once.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "eval/function_table.h"
#include "exec/keywords.h"
#include "exec/subsystem.h"

namespace vel {
namespace {

TEST(Subsystems, GiveEveryKeywordAndBuiltinOnce) {
  std::set<std::string_view> names;
  std::map<const Keyword*, int> keyword_rows;
  std::map<const Builtin*, int> builtin_rows;
  for (const Subsystem& s : Subsystems()) {
    EXPECT_FALSE(s.Name.empty());
    EXPECT_TRUE(names.insert(s.Name).second) << "two subsystems named " << s.Name;
    if (s.Keywords)
      for (const Keyword& k : s.Keywords()) ++keyword_rows[&k];
    if (s.Builtins)
      for (const Builtin& b : s.Builtins()) ++builtin_rows[&b];
  }

  // The keyword registry holds exactly the rows of the list, and recognises each form once.
  std::set<std::pair<std::string_view, bool>> forms;
  for (const KeywordEntry& e : All_Keywords()) {
    EXPECT_EQ(keyword_rows[e.Row], 1) << e.Row->Name << " is not in exactly one table of the list";
    EXPECT_TRUE(forms.insert({e.Row->Name, Takes_Arguments(e.Row->Shape)}).second) << "keyword twice: " << e.Row->Name;
  }
  EXPECT_EQ(All_Keywords().size(), keyword_rows.size());

  std::set<std::pair<int, std::string_view>> calls;
  for (const Builtin& b : All_Builtins())
    EXPECT_TRUE(calls.insert({b.Rule, b.Name}).second) << "built-in twice: " << b.Name;
  size_t listed = 0;
  for (const auto& [row, n] : builtin_rows) {
    EXPECT_EQ(n, 1) << row->Name;
    listed += static_cast<size_t>(n);
  }
  EXPECT_EQ(All_Builtins().size(), listed);
}

}  // namespace
}  // namespace vel
