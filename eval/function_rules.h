// The function rules of the reduction engine, 5 to 28: one row per rule with the pattern it
// searches, read at compile time into the class letter of its names and its argument kinds.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace vel {

// The most arguments a function rule passes: DLL_CALL6 takes a name and six numbers.
inline constexpr int Max_Function_Arguments = 7;

struct FunctionRule {
  int Rule;
  std::string_view Pattern;  // the letters searched, such as "W(T,N)"; one letter per token
  char Class;                // 'F' or 'W': the letter the scanner gives the names of this rule
  int Arity;                 // number of arguments
  std::array<char, Max_Function_Arguments> Kinds{};  // per argument: 'N' a number, 'T' a text

  // Reads "C(K,K,...)" with C one of F, W and each K one of N, T; a pattern of any other
  // form stops the compilation.
  consteval FunctionRule(int rule, std::string_view pattern)
      : Rule(rule), Pattern(pattern), Class(pattern.empty() ? '\0' : pattern[0]), Arity(0) {
    bool well_formed = pattern.size() >= 4 && pattern.size() % 2 == 0 &&
                       (Class == 'F' || Class == 'W') && pattern[1] == '(';
    for (size_t i = 2; well_formed && i < pattern.size(); i += 2) {
      const char kind = pattern[i], after = pattern[i + 1];
      const bool last = i + 2 == pattern.size();
      well_formed = (kind == 'N' || kind == 'T') && after == (last ? ')' : ',') &&
                    Arity < Max_Function_Arguments;
      if (well_formed) Kinds[static_cast<size_t>(Arity++)] = kind;
    }
    if (!well_formed) throw "malformed function rule pattern";
  }

  // The argument letters: "TN" for W(T,N).
  constexpr std::string_view Kind_Letters() const { return {Kinds.data(), static_cast<size_t>(Arity)}; }
};

// In the order the engine tries them. F(T,N) and W(T) each belong to two rules, which call
// different names: rule 13 is tried after rule 12, rule 21 after rule 20.
inline constexpr FunctionRule Function_Rules[] = {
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

inline constexpr int First_Function_Rule = Function_Rules[0].Rule;
inline constexpr int Last_Function_Rule = std::end(Function_Rules)[-1].Rule;

// The engine finds a rule's row by its number: the rows are numbered one after the other.
static_assert([] {
  for (size_t i = 0; i < std::size(Function_Rules); ++i)
    if (Function_Rules[i].Rule != First_Function_Rule + static_cast<int>(i)) return false;
  return true;
}());

// The row of a function rule, or nullptr for any other number.
constexpr const FunctionRule* Find_Function_Rule(int rule) {
  if (rule < First_Function_Rule || rule > Last_Function_Rule) return nullptr;
  return &Function_Rules[rule - First_Function_Rule];
}

// The rule searching `pattern`, found at compile time; group 2 names the second rule of a
// pattern that two rules share. A pattern no rule searches stops the compilation.
consteval int Rule_Of(std::string_view pattern, int group = 1) {
  for (const FunctionRule& row : Function_Rules)
    if (row.Pattern == pattern && --group == 0) return row.Rule;
  throw "no function rule searches this pattern";
}

// A rule named by its pattern where a table row or a test case gives one: "W(T,N)" is
// rule 22, {"W(T)", 2} is rule 21.
struct PatternRule {
  int Number;
  consteval PatternRule(const char* pattern, int group = 1) : Number(Rule_Of(pattern, group)) {}
};

}  // namespace vel
