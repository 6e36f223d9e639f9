// The reduction engine's arithmetic, text and function phase: Reduce_Expression and its 32
// rules, tried in a fixed order that is the operator precedence of the language.
//
// Values travel between reductions as texts: every rule reads its numbers from their texts
// and writes its result with Format_Number, so arithmetic is rounded to 15 significant digits
// at every step. A text that does not convert (INF, NAN, 1.2.3, a name) makes the rule fail
// without a detail of its own, except in the division, which says so.
#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "eval/evaluator.h"
#include "eval/function_table.h"
#include "eval/number_format.h"
#include "eval/token_chain.h"
#include "exec/interpreter.h"

namespace vel {

namespace {

// Rule 3 adds the middle N+N of the first context found, in this order; after a '-' it
// subtracts instead, so that X-a+b stays X-(a-b).
constexpr std::string_view kAdd_Contexts[] = {
    "+N+N+", "+N+N-", "+N+N)", "+N+N,", "(N+N+", "(N+N-", "(N+N)", "(N+N,",
    ",N+N+", ",N+N-", ",N+N)", ",N+N,"};
constexpr std::string_view kAdd_After_Minus[] = {"-N+N+", "-N+N-", "-N+N)", "-N+N,"};
// Rule 4, the same for N-N: after a '-' it adds, so that X-a-b stays X-(a+b).
constexpr std::string_view kSubtract_Contexts[] = {
    "+N-N+", "+N-N-", "+N-N)", "+N-N,", "(N-N+", "(N-N-", "(N-N)", "(N-N,",
    ",N-N+", ",N-N-", ",N-N)", ",N-N,"};
constexpr std::string_view kSubtract_After_Minus[] = {"-N-N+", "-N-N-", "-N-N)", "-N-N,"};
// Rule 31 unwraps (N) after one of these letters (the first letter stays); after F, W or V
// the parentheses belong to a call or an element.
constexpr std::string_view kParen_Contexts[] = {"((N)", "+(N)", "-(N)", "*(N)", "/(N)", ",(N)", "C(N)"};

template <size_t N>
struct Ids {
  int Id[N];
};

template <size_t N>
Ids<N> Add_All(PatternSet& set, const std::string_view (&letters)[N]) {
  Ids<N> ids{};
  for (size_t i = 0; i < N; ++i) ids.Id[i] = set.Add(letters[i]);
  return ids;
}

struct ArithmeticPatterns {
  PatternSet Set;
  int Divide, Multiply, Element_1, Element_2, Join;
  Ids<12> Add_Contexts, Subtract_Contexts;
  Ids<4> Add_After_Minus, Subtract_After_Minus;
  Ids<7> Paren_Contexts;
  int Function[std::size(Function_Rules)] = {};  // by rule, from First_Function_Rule

  ArithmeticPatterns() {
    Divide = Set.Add("N/N");
    Multiply = Set.Add("N*N");
    Add_Contexts = Add_All(Set, kAdd_Contexts);
    Add_After_Minus = Add_All(Set, kAdd_After_Minus);
    Subtract_Contexts = Add_All(Set, kSubtract_Contexts);
    Subtract_After_Minus = Add_All(Set, kSubtract_After_Minus);
    for (const FunctionRule& f : Function_Rules) Function[f.Rule - First_Function_Rule] = Set.Add(f.Pattern);
    Element_1 = Set.Add("V(N)");
    Element_2 = Set.Add("V(N,N)");
    Paren_Contexts = Add_All(Set, kParen_Contexts);
    Join = Set.Add("T+T");
  }
};

const ArithmeticPatterns& Patterns() {
  static const ArithmeticPatterns patterns;
  return patterns;
}

struct Reduction {
  Interpreter& in;
  TokenChain& chain;
  const ArithmeticPatterns& patterns;
  // The V token of the first V(N) / V(N,N) whose name the store did not find: no variable
  // appears during a reduction, so the lookup is not repeated on every pass.
  int32_t Unknown_Element[2] = {TokenChain::None, TokenChain::None};

  void Replace(int32_t node, int count, char letter, Text value) {
    chain.Replace(node, count, letter, std::move(value));
    in.eval.Progress = true;
  }
  // A failure that has no detail of its own: the flag only.
  void Fail() { in.eval.Evaluation_Failed = true; }
};

// Reads the two operands of the group left, op, right; false when either does not convert.
bool Read_Operands(const Reduction& r, int32_t left, double& a, double& b) {
  return Parse_Number(r.chain.Value(left), a) && Parse_Number(r.chain.Value(r.chain.Forward(left, 2)), b);
}

void Rule_Division(Reduction& r, int) {
  int32_t at = r.chain.Find(r.patterns.Divide);
  if (at == TokenChain::None) return;
  double a, b;
  if (!Read_Operands(r, at, a, b)) {
    Set_Evaluation_Failure(r.in, Detail::Dividing_Error);
    return;
  }
  // Floating-point exceptions stay masked: x/0 gives an infinity or NaN, written INF, -INF, NAN.
  r.Replace(at, 3, 'N', Format_Number(a / b));
}

void Rule_Multiplication(Reduction& r, int) {
  int32_t at = r.chain.Find(r.patterns.Multiply);
  if (at == TokenChain::None) return;
  double a, b;
  if (!Read_Operands(r, at, a, b)) return r.Fail();
  r.Replace(at, 3, 'N', Format_Number(a * b));
}

// Replaces left, op, right by its sum or difference: `op` is the rule's own operation, which
// `flip` turns into the other one (the group follows a '-').
void Apply_Sum(Reduction& r, int32_t left, char op, bool flip) {
  double a, b;
  if (!Read_Operands(r, left, a, b)) return r.Fail();
  bool add = (op == '+') != flip;
  r.Replace(left, 3, 'N', Format_Number(add ? a + b : a - b));
}

// Rules 3 and 4: N op N is reduced only where no '*', '/' or function can still bind its
// operands; the first applicable case wins.
void Reduce_Sum(Reduction& r, char op, const Ids<12>& contexts, const Ids<4>& after_minus) {
  TokenChain& c = r.chain;
  const char group_letters[3] = {'N', op, 'N'};
  const std::string_view group(group_letters, 3);
  const int32_t n = c.Size();
  auto binds = [](char letter) { return letter == '*' || letter == '/'; };

  if (n == 3 && c.Starts_With(group)) return Apply_Sum(r, c.First(), op, false);
  if (n > 3 && c.Starts_With(group) && !binds(c.Letter(c.Forward(c.First(), 3)))) {
    return Apply_Sum(r, c.First(), op, false);
  }
  if (n > 3 && c.Ends_With(group)) {
    int32_t tail = c.Prev(c.Prev(c.Last()));
    char before = c.Letter(c.Prev(tail));
    if (!binds(before)) return Apply_Sum(r, tail, op, before == '-');
  }
  if (n < 5) return;
  for (int id : contexts.Id) {
    int32_t at = c.Find(id);
    if (at != TokenChain::None) return Apply_Sum(r, c.Next(at), op, false);
  }
  for (int id : after_minus.Id) {
    int32_t at = c.Find(id);
    if (at != TokenChain::None) return Apply_Sum(r, c.Next(at), op, true);
  }
}

void Rule_Addition(Reduction& r, int) {
  Reduce_Sum(r, '+', r.patterns.Add_Contexts, r.patterns.Add_After_Minus);
}

void Rule_Subtraction(Reduction& r, int) {
  Reduce_Sum(r, '-', r.patterns.Subtract_Contexts, r.patterns.Subtract_After_Minus);
}

// The function rules: the first occurrence of the rule's pattern is called when its name is
// one of the rule's built-ins; a later occurrence waits for a later pass. The call's tokens are
// the name, '(', each argument followed by ',' or ')'.
void Rule_Function(Reduction& r, int rule) {
  const FunctionRule& row = *Find_Function_Rule(rule);
  int32_t at = r.chain.Find(r.patterns.Function[rule - First_Function_Rule]);
  if (at == TokenChain::None) return;
  const Builtin* fn = Find_Builtin(rule, Upper(r.chain.Value(at)));
  if (fn == nullptr) return;
  std::array<Text, Max_Function_Arguments> args;
  const size_t arity = static_cast<size_t>(row.Arity);
  for (size_t k = 0; k < arity; ++k)
    args[k] = r.chain.Value(r.chain.Forward(at, 2 + 2 * static_cast<int>(k)));
  FunctionResult out;
  if (!fn->Fn(r.in, std::span(args.data(), arity), out)) return;
  r.Replace(at, static_cast<int>(row.Pattern.size()), out.Letter, std::move(out.Value));
}

// Rules 29 and 30: an element of an array, V(N) or V(N,N), at the first occurrence only.
void Reduce_Element(Reduction& r, int pattern, int indexes) {
  TokenChain& c = r.chain;
  int32_t at = c.Find(pattern);
  int32_t& unknown = r.Unknown_Element[indexes - 1];
  if (at == TokenChain::None || at == unknown) return;
  const Text& name = c.Value(at);
  int32_t entry = 0;
  if (!r.in.vars.Find_Variable(name, entry)) {
    unknown = at;
    return;
  }

  int64_t index[2] = {0, 0};
  for (int k = 0; k < indexes; ++k) {
    if (!Parse_Whole(c.Value(c.Forward(at, 2 + 2 * k)), index[k])) return r.Fail();
  }
  auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
  const int32_t i = fits(index[0]) ? static_cast<int32_t>(index[0]) : 0;
  const int32_t j = fits(index[1]) ? static_cast<int32_t>(index[1]) : 0;
  bool valid = fits(index[0]) && fits(index[1]) &&
               (indexes == 1 ? r.in.vars.Index_Valid(name, i) : r.in.vars.Index_Valid_2(name, i, j));
  if (!valid) {
    Set_Evaluation_Failure(r.in, Detail::Index_Overflow);
    return;
  }

  // Kinds 4..6 (one index) and 7..9 (two) are integer, text and real arrays; a name of any
  // other kind that passed the index check reads as 0.
  const int32_t kind = r.in.vars.Entry_Kind(entry);
  const int32_t first_kind = indexes == 1 ? Kind_Integer_1 : Kind_Integer_2;
  char letter = 'N';
  Text value = "0";
  if (kind >= first_kind && kind <= first_kind + 2) {
    StoreValue v = indexes == 1 ? r.in.vars.Read_Element(name, i) : r.in.vars.Read_Element_2(name, i, j);
    switch (kind - first_kind) {
      case 0: value = Int_Text(v.Integer); break;
      case 1: letter = 'T'; value = std::move(v.Str); break;
      default: value = Format_Number(v.Real); break;
    }
  }
  r.Replace(at, indexes == 1 ? 4 : 6, letter, std::move(value));
}

void Rule_Element_1(Reduction& r, int) { Reduce_Element(r, r.patterns.Element_1, 1); }
void Rule_Element_2(Reduction& r, int) { Reduce_Element(r, r.patterns.Element_2, 2); }

void Rule_Parentheses(Reduction& r, int) {
  TokenChain& c = r.chain;
  int32_t open = TokenChain::None;
  if (c.Starts_With("(N)")) {
    open = c.First();
  } else {
    for (int id : r.patterns.Paren_Contexts.Id) {
      int32_t at = c.Find(id);
      if (at != TokenChain::None) {
        open = c.Next(at);
        break;
      }
    }
  }
  if (open == TokenChain::None) return;
  r.Replace(open, 3, 'N', c.Take_Value(c.Next(open)));
}

void Rule_Concatenation(Reduction& r, int) {
  TokenChain& c = r.chain;
  int32_t at = c.Find(r.patterns.Join);
  if (at == TokenChain::None) return;
  // A program that doubles a text in a loop would otherwise take all the machine's memory
  // before the allocation fails: a join past the longest text fails like any other rule.
  if (c.Value(at).size() + c.Value(c.Forward(at, 2)).size() > r.in.Text_Limit) return r.Fail();
  // Appending in place keeps a long run of joins linear in the total length.
  Text joined = c.Take_Value(at);
  joined += c.Value(c.Forward(at, 2));
  r.Replace(at, 3, 'T', std::move(joined));
}

struct Rule {
  int Number = 0;
  void (*Apply)(Reduction&, int rule) = nullptr;
};

constexpr Rule kBefore_Functions[] = {
    {1, Rule_Division}, {2, Rule_Multiplication}, {3, Rule_Addition}, {4, Rule_Subtraction}};
constexpr Rule kAfter_Functions[] = {
    {29, Rule_Element_1}, {30, Rule_Element_2}, {31, Rule_Parentheses}, {32, Rule_Concatenation}};

// The 32 rules in the order of a pass: the function rules of Function_Rules come between the
// arithmetic and the elements.
constexpr auto kRules = [] {
  std::array<Rule, std::size(kBefore_Functions) + std::size(Function_Rules) +
                       std::size(kAfter_Functions)>
      all{};
  size_t n = 0;
  for (const Rule& rule : kBefore_Functions) all[n++] = rule;
  for (const FunctionRule& f : Function_Rules) all[n++] = {f.Rule, Rule_Function};
  for (const Rule& rule : kAfter_Functions) all[n++] = rule;
  return all;
}();

static_assert([] {
  for (size_t i = 0; i < kRules.size(); ++i)
    if (kRules[i].Number != static_cast<int>(i) + 1) return false;
  return true;
}());

}  // namespace

// Each pass runs every rule once, in order, even after one of them failed; each rule reduces
// at most one group. Passes repeat while one made progress and nothing failed.
void Reduce_Expression(Interpreter& in) {
  Substitute_Addresses(in);
  Substitute_Scalars(in);
  EvalWorkArea& area = in.eval;
  TokenChain chain(Patterns().Set, area.Signature, area.Value_List);
  Reduction r{in, chain, Patterns()};
  do {
    area.Progress = false;
    for (const Rule& rule : kRules) rule.Apply(r, rule.Number);
  } while (area.Progress && !area.Evaluation_Failed);
  chain.Store(area.Signature, area.Value_List);
}

}  // namespace vel
