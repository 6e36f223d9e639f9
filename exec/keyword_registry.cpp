// The registry of statement keywords: gathers the keyword tables of the subsystem list, gives
// each keyword its command code and recognises a line's keyword by the form rule.
//
// Form rule: a keyword that takes arguments matches a line that begins with the keyword and a
// blank and has at least one more character; a keyword without arguments matches only the
// whole line. Since keywords contain no blank, the candidate is always the line's first word,
// so a lookup by that word gives the same answer as trying the keywords longest first.
#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "exec/keywords.h"
#include "exec/subsystem.h"

namespace vel {

namespace {

struct Registry {
  std::vector<KeywordEntry> all;                          // longest first
  std::unordered_map<std::string_view, size_t> with_args;  // index into all
  std::unordered_map<std::string_view, size_t> without_args;

  Registry() {
    std::vector<const Keyword*> rows;
    for (const Subsystem& s : Subsystems())
      if (s.Keywords)
        for (const Keyword& k : s.Keywords()) rows.push_back(&k);

    // Codes: 1000 x length + ordinal among the keywords of that length, in alphabetical order
    // (a keyword with both forms counts twice); aliases take the code of their keyword.
    std::map<std::pair<size_t, std::string_view>, int> order;
    for (const Keyword* k : rows)
      if (k->Alias_Of.empty()) order[{k->Name.size(), k->Name}] += 1;
    std::map<std::string_view, int32_t> base_code;
    std::map<size_t, int> ordinal;
    for (auto& [key, forms] : order) {
      int& o = ordinal[key.first];
      base_code[key.second] = static_cast<int32_t>(1000 * key.first) + o + 1;
      o += forms;
    }
    std::map<std::string_view, int> seen_forms;
    for (const Keyword* k : rows) {
      int32_t code;
      if (!k->Alias_Of.empty()) {
        auto it = base_code.find(k->Alias_Of);
        code = it == base_code.end() ? 0 : it->second;
      } else {
        code = base_code[k->Name] + seen_forms[k->Name]++;
      }
      all.push_back({k, code});
    }
    std::stable_sort(all.begin(), all.end(), [](const KeywordEntry& a, const KeywordEntry& b) {
      return a.Row->Name.size() > b.Row->Name.size();
    });
    for (size_t i = 0; i < all.size(); ++i) {
      auto& map = Takes_Arguments(all[i].Row->Shape) ? with_args : without_args;
      map.emplace(all[i].Row->Name, i);
    }
  }
};

const Registry& The_Registry() {
  static const Registry r;
  return r;
}

}  // namespace

const KeywordEntry* Recognise_Keyword(std::string_view line) {
  const Registry& r = The_Registry();
  size_t blank = line.find(' ');
  if (blank != std::string_view::npos) {
    // "KEYWORD " followed by at least one more character.
    if (line.size() > blank + 1) {
      auto it = r.with_args.find(line.substr(0, blank));
      if (it != r.with_args.end()) return &r.all[it->second];
    }
    return nullptr;
  }
  auto it = r.without_args.find(line);
  return it == r.without_args.end() ? nullptr : &r.all[it->second];
}

std::span<const KeywordEntry> All_Keywords() { return The_Registry().all; }

}  // namespace vel
