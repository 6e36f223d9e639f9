// The registry of built-in functions: gathers the built-in tables of the subsystem list into
// one table ordered by rule and name, and finds a function by the rule that reached it and its
// upper-case name.
#include <algorithm>
#include <tuple>
#include <vector>

#include "eval/builtin_args.h"
#include "eval/function_table.h"
#include "exec/subsystem.h"

namespace vel {

namespace {

// The order of the table, also used to search it by rule and name.
auto Key(const Builtin& row) { return std::tie(row.Rule, row.Name); }

// Built once, on first use, and never changed afterwards.
const std::vector<Builtin>& Registry() {
  static const std::vector<Builtin> table = [] {
    std::vector<Builtin> all;
    for (const Subsystem& s : Subsystems()) {
      if (!s.Builtins) continue;
      auto rows = s.Builtins();
      all.insert(all.end(), rows.begin(), rows.end());
    }
    std::sort(all.begin(), all.end(), [](const Builtin& a, const Builtin& b) { return Key(a) < Key(b); });
    return all;
  }();
  return table;
}

}  // namespace

const Builtin* Find_Builtin(int rule, std::string_view upper_name) {
  const auto& table = Registry();
  const auto key = std::tie(rule, upper_name);
  auto it = std::lower_bound(table.begin(), table.end(), key,
                             [](const Builtin& row, const auto& k) { return Key(row) < k; });
  return it != table.end() && Key(*it) == key ? &*it : nullptr;
}

std::span<const Builtin> All_Builtins() { return Registry(); }

}  // namespace vel
