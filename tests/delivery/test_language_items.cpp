// The reference's list of the language against the interpreter's own registries: every keyword
// the dispatcher recognises, every built-in the engine calls and every system entry is listed,
// once, with the shape or pattern of its rows.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "eval/function_table.h"
#include "eval/system_entries.h"
#include "exec/keywords.h"
#include "tools/reference/language_items.h"

namespace vel::reference {
namespace {

// Compares the reference's item list with the interpreter's own tables, one kind of item at a
// time. Names_Of collects the listed names of a kind and reports a repeated one, and the tests
// compare that set with the registered names, so a name lacking on either side fails. Further
// tests check shapes and error texts.
std::set<std::string> Names_Of(ItemKind kind) {
  std::set<std::string> names;
  for (const LanguageItem& item : Registered_Items())
    if (item.Kind == kind) {
      EXPECT_TRUE(names.insert(item.Name).second) << item.Name << " listed twice";
    }
  return names;
}

TEST(LanguageItems, EveryRecognisedKeywordIsListedOnce) {
  std::set<std::string> recognised;
  // A set, so a keyword with several rows counts once here; repeats are looked for only in the
  // list.
  for (const KeywordEntry& k : All_Keywords()) recognised.insert(std::string(k.Row->Name));
  EXPECT_EQ(Names_Of(ItemKind::Statement), recognised);
}

TEST(LanguageItems, EveryBuiltinIsListedOnceWithAllItsPatterns) {
  // A built-in may have several rows under one name, so its patterns are gathered per name before
  // comparing.
  std::map<std::string, std::set<std::string>> patterns;
  for (const Builtin& b : All_Builtins())
    patterns[std::string(b.Name)].insert(std::string(Find_Function_Rule(b.Rule)->Pattern));
  std::set<std::string> names;
  for (const auto& [name, p] : patterns) names.insert(name);
  EXPECT_EQ(Names_Of(ItemKind::Function), names);
  for (const LanguageItem& item : Registered_Items())
    if (item.Kind == ItemKind::Function) {
      // Each pattern need only occur somewhere in the shape, which leaves room for several
      // patterns in one item.
      for (const std::string& p : patterns[item.Name]) EXPECT_NE(item.Shape.find(p), std::string::npos) << item.Name;
    }
}

TEST(LanguageItems, EverySystemEntryIsListed) {
  std::set<std::string> entries;
  for (const SystemEntry& e : System_Entries()) entries.insert(std::string(e.Name));
  EXPECT_EQ(Names_Of(ItemKind::System_Value), entries);
}

TEST(LanguageItems, AKeywordWithTwoFormsShowsBoth) {
  for (const LanguageItem& item : Registered_Items())
    if (item.Kind == ItemKind::Statement && item.Name == "PRINT") {
      EXPECT_EQ(item.Shape, "None or A1");
    }
}

TEST(LanguageItems, ErrorsAreLookedUpInTheirOwnTable) {
  // The flag chooses the table: 27 has a different text in each, so a lookup that ignored the flag
  // would fail here.
  EXPECT_EQ(Lookup_Error(29, false).English, "Not correct arithmetic expression : ");
  EXPECT_TRUE(Lookup_Error(27, true).Found);
  EXPECT_NE(Lookup_Error(27, true).English, Lookup_Error(27, false).English);
  EXPECT_FALSE(Lookup_Error(999, false).Found);
}

}  // namespace
}  // namespace vel::reference
