// The reduction engine's logical phase: Reduce_Logical, run after Reduce_Expression by the
// logical evaluation. Comparisons make L tokens (text T or F); AND and OR combine them with
// equal precedence from the left; NOT needs parentheses.
#include <utility>

#include "eval/evaluator.h"
#include "eval/number_format.h"
#include "eval/token_chain.h"
#include "exec/interpreter.h"

namespace vel {

namespace {

struct LogicalPatterns {
  PatternSet Set;
  int Number_Compare = Set.Add("NCN");
  int Text_Compare = Set.Add("TCT");
  int Combine = Set.Add("LVL");
  int Call = Set.Add("V(L)");
  int Operand = Set.Add("V(L)", true);  // V(L) whose name is not NOT: an operand of AND or OR
  int Double_Open = Set.Add("((L)");
  int Double_Close = Set.Add("(L))");
};

const LogicalPatterns& Patterns() {
  static const LogicalPatterns patterns;
  return patterns;
}

struct Reduction {
  Interpreter& in;
  TokenChain& chain;
  const LogicalPatterns& patterns;

  void Replace(int32_t node, int count, bool value) {
    chain.Replace(node, count, 'L', value ? "T" : "F");
    in.eval.Progress = true;
  }
  // Removes the parentheses around the token after `open`, which keeps its letter and value.
  void Unwrap(int32_t open) {
    int32_t inner = chain.Next(open);
    char letter = chain.Letter(inner);
    chain.Replace(open, 3, letter, chain.Take_Value(inner));
    in.eval.Progress = true;
  }
};

enum class Comparison { Equal, Less, Greater, Less_Equal, Greater_Equal, Different, None };

struct ComparisonRow {
  std::string_view Text;
  Comparison Op;
};

constexpr ComparisonRow kComparisons[] = {
    {"=", Comparison::Equal},       {"<", Comparison::Less},           {">", Comparison::Greater},
    {"<=", Comparison::Less_Equal}, {"=<", Comparison::Less_Equal},    {">=", Comparison::Greater_Equal},
    {"=>", Comparison::Greater_Equal}, {"<>", Comparison::Different}, {"><", Comparison::Different},
};

Comparison Comparison_Of(std::string_view text) {
  for (const ComparisonRow& row : kComparisons) {
    if (row.Text == text) return row.Op;
  }
  return Comparison::None;
}

bool Logical_Value(const Text& text, bool& value) {
  if (text == "T") value = true;
  else if (text == "F") value = false;
  else return false;
  return true;
}

void Rule_Number_Comparison(Reduction& r) {
  TokenChain& c = r.chain;
  int32_t at = c.Find(r.patterns.Number_Compare);
  if (at == TokenChain::None) return;
  // Runs such as == or << are no operator: the group stays and the evaluation fails.
  Comparison op = Comparison_Of(c.Value(c.Next(at)));
  if (op == Comparison::None) return;
  double a, b;
  if (!Parse_Number(c.Value(at), a) || !Parse_Number(c.Value(c.Forward(at, 2)), b)) {
    r.in.eval.Evaluation_Failed = true;
    return;
  }
  bool result = false;
  switch (op) {
    case Comparison::Equal: result = a == b; break;
    case Comparison::Less: result = a < b; break;
    case Comparison::Greater: result = a > b; break;
    case Comparison::Less_Equal: result = a <= b; break;
    case Comparison::Greater_Equal: result = a >= b; break;
    case Comparison::Different: result = a != b; break;
    case Comparison::None: break;
  }
  r.Replace(at, 3, result);
}

// Texts are equal or different byte for byte; they have no order.
void Rule_Text_Comparison(Reduction& r) {
  TokenChain& c = r.chain;
  int32_t at = c.Find(r.patterns.Text_Compare);
  if (at == TokenChain::None) return;
  Comparison op = Comparison_Of(c.Value(c.Next(at)));
  if (op != Comparison::Equal && op != Comparison::Different) return;
  bool same = c.Value(at) == c.Value(c.Forward(at, 2));
  r.Replace(at, 3, op == Comparison::Equal ? same : !same);
}

// AND and OR look at the first LVL only, so they group from the left with equal precedence.
void Combine(Reduction& r, std::string_view word, bool is_and) {
  TokenChain& c = r.chain;
  int32_t at = c.Find(r.patterns.Combine);
  if (at == TokenChain::None || !Is_Word(c.Value(c.Next(at)), word)) return;
  bool a, b;
  if (!Logical_Value(c.Value(at), a) || !Logical_Value(c.Value(c.Forward(at, 2)), b)) return;
  r.Replace(at, 3, is_and ? a && b : a || b);
}

void Rule_And(Reduction& r) { Combine(r, "AND", true); }
void Rule_Or(Reduction& r) { Combine(r, "OR", false); }

void Rule_Not(Reduction& r) {
  TokenChain& c = r.chain;
  int32_t at = c.Find(r.patterns.Call);
  if (at == TokenChain::None || !Is_Word(c.Value(at), "NOT")) return;
  bool a;
  if (!Logical_Value(c.Value(c.Forward(at, 2)), a)) return;
  r.Replace(at, 4, !a);
}

void Rule_Parentheses(Reduction& r) {
  TokenChain& c = r.chain;
  if (c.Starts_With("(L)")) return r.Unwrap(c.First());
  if (c.Size() < 4) return;
  int32_t call = c.Find(r.patterns.Operand);
  if (call != TokenChain::None) r.Unwrap(c.Next(call));
  int32_t at = c.Find(r.patterns.Double_Open);
  if (at != TokenChain::None) return r.Unwrap(c.Next(at));
  at = c.Find(r.patterns.Double_Close);
  if (at != TokenChain::None) r.Unwrap(at);
}

constexpr void (*kRules[])(Reduction&) = {
    Rule_Number_Comparison, Rule_Text_Comparison, Rule_And, Rule_Or, Rule_Not, Rule_Parentheses,
};

}  // namespace

// A failure of the arithmetic phase is forgotten here but its tokens stay unreduced, so the
// evaluation still fails in the end, with that phase's detail.
void Reduce_Logical(Interpreter& in) {
  EvalWorkArea& area = in.eval;
  area.Evaluation_Failed = false;
  TokenChain chain(Patterns().Set, area.Signature, area.Value_List);
  Reduction r{in, chain, Patterns()};
  do {
    area.Progress = false;
    for (auto rule : kRules) rule(r);
  } while (area.Progress && !area.Evaluation_Failed);
  chain.Store(area.Signature, area.Value_List);
}

}  // namespace vel
