// The letter patterns of the function rules 5 to 28: the reduction engine searches each
// rule's pattern and calls the built-in of that rule whose name stands at its first occurrence.
#include "eval/function_table.h"

namespace vel {

namespace {

struct RulePattern {
  int Rule;
  std::string_view Pattern;
};

constexpr RulePattern kRulePatterns[] = {
    {5, "F(N)"},
    {6, "F(N,N)"},
    {7, "F(N,N,N)"},
    {8, "F(T)"},
    {9, "F(T,T)"},
    {10, "F(T,N)"},
    {11, "F(T,T,T)"},
    {12, "F(T,T,N)"},
    {13, "F(T,N)"},
    {14, "F(T,N,N)"},
    {15, "F(T,N,N,N)"},
    {16, "F(T,N,N,N,N)"},
    {17, "F(T,N,N,N,N,N)"},
    {18, "F(T,N,N,N,N,N,N)"},
    {19, "W(T)"},
    {20, "W(N)"},
    {21, "W(T)"},
    {22, "W(T,N)"},
    {23, "W(T,T,N)"},
    {24, "W(T,T,T)"},
    {25, "W(N,T)"},
    {26, "W(N,N)"},
    {27, "W(N,N,N)"},
    {28, "W(T,N,N)"},
};

}  // namespace

// Empty for a rule that is not a function rule.
std::string_view Rule_Pattern(int rule) {
  for (const RulePattern& row : kRulePatterns) {
    if (row.Rule == rule) return row.Pattern;
  }
  return {};
}

}  // namespace vel
