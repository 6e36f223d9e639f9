// Expression plans: building one by running the reduction rules on an expression's letters,
// replaying it on typed values, and the cache of plans by text.
//
// Building mirrors the reference engine rule for rule: the same passes, the same first
// occurrences, the same context patterns of + and -, the same memo of unknown element names.
// Each reduction it finds is recorded as an instruction over token slots (the token that keeps
// its place holds the result, as in the token chain) and executed at once on the current
// values, which tells the letter a function returns. Which reduction applies where depends
// only on the letters, and the letters only on the tokens, the kinds of the variables named
// and the letters the functions return, so a replay that meets the same kinds and letters
// makes the same reductions. Anything else ends the replay and the reference engine answers.
//
// A replay sets back only the slots the code changes; the functions of real numbers with a
// direct form (eval/real_ops.h) and LEN and ASC are computed without writing their arguments
// as text; a line remembers the plans of its texts, so that it seldom looks one up by text;
// plans on numbers alone also run on plain doubles (eval/fast/numeric_plan.cpp).
#include "eval/fast/fast_path.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "eval/evaluator.h"
#include "eval/function_names.h"
#include "eval/function_table.h"
#include "eval/number_format.h"
#include "eval/system_entries.h"
#include "eval/token_chain.h"
#include "eval/variable_store.h"
#include "exec/interpreter.h"
#include "eval/fast/plan.h"

namespace vel::fast {

namespace {

// More distinct texts than a program holds means texts built at run time: start afresh.
constexpr size_t Max_Plans = 50000;
// A plan whose build keeps failing on its values is left to the reference engine.
constexpr int Max_Failed_Builds = 4;
// Building searches the letters without an index: longer expressions, rare in programs, are
// left to the reference engine, whose token chain is made for them, and are not kept.
constexpr size_t Max_Plan_Text = 2000;
constexpr size_t Max_Plan_Tokens = 400;

std::string_view Token_Text(const Plan& p, const Value& v) {
  return v.Token >= 0 ? std::string_view(p.Token_Texts[static_cast<size_t>(v.Token)]) : std::string_view();
}

// The text the reference engine's token would hold.
Text Text_Of(const Plan& p, const Value& v) {
  switch (v.Letter) {
    case 'L': return v.Truth ? "T" : "F";
    case 'N':
      if (v.From == Source::Formatted) return Format_Number(v.Num);
      if (v.From == Source::Own) return v.Str;
      return Text(Token_Text(p, v));
    case 'T': return v.Str;
    default: return Text(Token_Text(p, v));
  }
}

// A rounded number result: false when its text would not convert (INF, NAN, beyond range).
bool Set_Number(const FastState& f, Value& v, double raw) {
  v.Letter = 'N';
  v.From = Source::Formatted;
  v.Ok = true;
  if (f.Fault == Planted_Fault::No_Rounding) {
    v.Num = raw;
    return std::isfinite(raw);
  }
  // Whole numbers below 1E15 are their own 15-digit rounding (zero reads back as +0).
  if (std::fabs(raw) < 1e15 && raw == static_cast<double>(static_cast<int64_t>(raw))) {
    v.Num = raw == 0 ? 0.0 : raw;
    return true;
  }
  return Round_15(raw, v.Num);
}

// The whole number a token's text reads as (Parse_Whole), for an element index.
bool Whole_Of(const Plan& p, const Value& v, int64_t& out) {
  if (v.Letter == 'N' && v.From == Source::Formatted) {
    // Format_Number writes plain digits exactly for whole numbers below 1E15.
    if (std::fabs(v.Num) >= 1e15 || v.Num != std::trunc(v.Num)) return false;
    out = static_cast<int64_t>(v.Num);
    return true;
  }
  return Parse_Whole(Text_Of(p, v), out);
}

class Runner {
 public:
  Runner(Interpreter& in, Plan& p) : in_(in), p_(p), f_(*in.fast) {}

  // Executes one instruction on the slots; false when its answer is not the reference's.
  bool Exec(const Instr& x) {
    std::vector<Value>& s = p_.Slots;
    switch (x.Kind) {
      case Op::Load_Integer: {
        const int32_t* cell = in_.vars.Integer_Cell(p_.Names[static_cast<size_t>(x.Binding)].Entry);
        if (!cell) return false;
        Value& v = s[static_cast<size_t>(x.Dst)];
        v.Letter = 'N';
        v.From = Source::Formatted;
        v.Ok = true;
        v.Num = *cell;
        return true;
      }
      case Op::Load_Real: {
        const double* cell = in_.vars.Real_Cell(p_.Names[static_cast<size_t>(x.Binding)].Entry);
        return cell && Set_Number(f_, s[static_cast<size_t>(x.Dst)], *cell);
      }
      case Op::Load_Text: {
        std::string_view t;
        if (!in_.vars.Text_Cell(p_.Names[static_cast<size_t>(x.Binding)].Entry, t)) return false;
        // A text value that begins and ends with a double quote is read without them.
        if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
        Value& v = s[static_cast<size_t>(x.Dst)];
        v.Letter = 'T';
        v.Viewed = x.View;
        if (x.View) v.View = t;
        else v.Str.assign(t);
        return true;
      }
      case Op::Divide: case Op::Multiply: case Op::Add: case Op::Subtract: {
        const Value& a = s[static_cast<size_t>(x.A)];
        const Value& b = s[static_cast<size_t>(x.B)];
        if (!a.Ok || !b.Ok) return false;
        double r = 0;
        switch (x.Kind) {
          case Op::Divide: r = a.Num / b.Num; break;
          case Op::Multiply: r = a.Num * b.Num; break;
          case Op::Add: r = f_.Fault == Planted_Fault::Addition_Subtracts ? a.Num - b.Num : a.Num + b.Num; break;
          default: r = a.Num - b.Num; break;
        }
        return Set_Number(f_, s[static_cast<size_t>(x.Dst)], r);
      }
      case Op::Call: {
        if (x.Direct_Call != Direct::None && Call_Direct(x)) return true;
        // The argument tokens are consumed by the call: their texts can be exchanged with the
        // argument places, so that both keep their buffers from one run to the next.
        for (int32_t k = 0; k < x.Arity; ++k) {
          Value& a = s[static_cast<size_t>(x.Args[static_cast<size_t>(k)])];
          Text& arg = p_.Args[static_cast<size_t>(k)];
          if (a.Letter == 'T' && a.Viewed) arg.assign(a.View);
          else if (a.Letter == 'T') arg.swap(a.Str);
          else arg = Text_Of(p_, a);
        }
        FunctionResult out;
        if (!x.Fn->Fn(in_, std::span<const Text>(p_.Args.data(), static_cast<size_t>(x.Arity)), out)) return false;
        if (x.Letter != 0 && out.Letter != x.Letter) return false;
        Value& v = s[static_cast<size_t>(x.Dst)];
        v.Letter = out.Letter;
        v.Viewed = false;
        if (out.Letter == 'N') {
          v.From = Source::Own;
          v.Ok = Parse_Number(out.Value, v.Num);
        }
        v.Str = std::move(out.Value);
        last_letter_ = out.Letter;
        return true;
      }
      case Op::Element: return Element(x);
      case Op::Paren: case Op::Unwrap:
        s[static_cast<size_t>(x.Dst)] = std::move(s[static_cast<size_t>(x.A)]);
        return true;
      case Op::Join: {
        Value& a = s[static_cast<size_t>(x.A)];
        const std::string_view b = Text_View(s[static_cast<size_t>(x.B)]);
        if (a.Str.size() + b.size() > in_.Text_Limit) return false;
        a.Str += b;
        return true;
      }
      case Op::Compare_Number: {
        Value& a = s[static_cast<size_t>(x.A)];
        const Value& b = s[static_cast<size_t>(x.B)];
        double u = 0, w = 0;
        if (!Number_Of(a, u) || !Number_Of(b, w)) return false;
        bool r = false;
        switch (x.Cmp) {
          case Comparison::Equal: r = u == w; break;
          case Comparison::Less: r = u < w; break;
          case Comparison::Greater: r = u > w; break;
          case Comparison::Less_Equal: r = u <= w; break;
          case Comparison::Greater_Equal: r = u >= w; break;
          case Comparison::Different: r = u != w; break;
          case Comparison::None: return false;
        }
        Set_Truth(a, r);
        return true;
      }
      case Op::Compare_Text: {
        Value& a = s[static_cast<size_t>(x.A)];
        const bool same = Text_View(a) == Text_View(s[static_cast<size_t>(x.B)]);
        Set_Truth(a, x.Cmp == Comparison::Equal ? same : !same);
        return true;
      }
      case Op::And: case Op::Or: {
        Value& a = s[static_cast<size_t>(x.A)];
        const bool b = s[static_cast<size_t>(x.B)].Truth;
        Set_Truth(a, x.Kind == Op::And ? a.Truth && b : a.Truth || b);
        return true;
      }
      case Op::Not: {
        const bool b = s[static_cast<size_t>(x.A)].Truth;
        Set_Truth(s[static_cast<size_t>(x.Dst)], !b);
        return true;
      }
    }
    return false;
  }

  char Last_Letter() const { return last_letter_; }

 private:
  static void Set_Truth(Value& v, bool t) {
    v.Letter = 'L';
    v.Truth = t;
  }

  // The direct form of a call; false when the function itself must answer (an argument that
  // does not convert, a refused argument, a result whose text the direct form cannot vouch for).
  bool Call_Direct(const Instr& x) {
    std::vector<Value>& s = p_.Slots;
    const Value& a = s[static_cast<size_t>(x.Args[0])];
    Value& v = s[static_cast<size_t>(x.Dst)];
    const double bump = f_.Fault == Planted_Fault::Direct_Call_Off_By_One ? 1 : 0;
    if (Is_Text_Direct(x.Direct_Call)) return Text_Direct(x);
    if (x.Direct_Call == Direct::Len || x.Direct_Call == Direct::Asc) {
      if (a.Letter != 'T') return false;
      const std::string_view t = Text_View(a);
      const double r = x.Direct_Call == Direct::Len ? static_cast<double>(t.size())
                       : t.empty()                  ? 0
                                                    : static_cast<unsigned char>(t[0]);
      v.Letter = 'N';
      v.From = Source::Formatted;
      v.Ok = true;
      v.Num = r + bump;
      last_letter_ = 'N';
      return true;
    }
    double u = 0, w = 0;
    if (a.Letter != 'N' || !a.Ok) return false;
    u = a.Num;
    if (x.Arity == 2) {
      const Value& b = s[static_cast<size_t>(x.Args[1])];
      if (b.Letter != 'N' || !b.Ok) return false;
      w = b.Num;
    }
    // The function writes Format_Number(r) and the token reads back as Round_15(r); where
    // Direct_Number answers, that text is also the text of the rounded value.
    double r = 0;
    if (!Direct_Number(x.Direct_Call, u, w, r)) return false;
    if (!Set_Number(f_, v, r + bump)) return false;
    last_letter_ = 'N';
    return true;
  }

  // MID$, LEFT$, RIGHT$ and CHR$ on the values as the functions read them; false where the
  // function must answer (an argument that is not whole, or out of its range).
  bool Text_Direct(const Instr& x) {
    std::vector<Value>& s = p_.Slots;
    const Value& a = s[static_cast<size_t>(x.Args[0])];
    int64_t n = 0;
    if (x.Direct_Call == Direct::Chr) {
      if (!Whole_Of(p_, a, n) || n < 0 || n > 255) return false;
      Value& v = s[static_cast<size_t>(x.Dst)];
      v.Letter = 'T';
      v.Viewed = false;
      v.Str.assign(1, static_cast<char>(static_cast<unsigned char>(n)));
      last_letter_ = 'T';
      return true;
    }
    if (a.Letter != 'T') return false;
    const std::string_view t = Text_View(a);
    const int64_t length = static_cast<int64_t>(t.size());
    std::string_view piece;
    if (x.Direct_Call == Direct::Mid) {
      int64_t count = 0;
      if (!Whole_Of(p_, s[static_cast<size_t>(x.Args[1])], n) || n <= 0) return false;
      if (!Whole_Of(p_, s[static_cast<size_t>(x.Args[2])], count) || count <= 0) return false;
      if (n <= length) piece = t.substr(static_cast<size_t>(n - 1), static_cast<size_t>(std::min(count, length - n + 1)));
    } else {
      if (!Whole_Of(p_, s[static_cast<size_t>(x.Args[1])], n) || n < 0) return false;
      if (n >= length) piece = t;
      else if (x.Direct_Call == Direct::Left) piece = t.substr(0, static_cast<size_t>(n));
      else piece = t.substr(static_cast<size_t>(length - n));
    }
    if (f_.Fault == Planted_Fault::Direct_Call_Off_By_One && !piece.empty()) piece.remove_suffix(1);
    Value& v = s[static_cast<size_t>(x.Dst)];
    v.Letter = 'T';
    v.Viewed = false;
    v.Str.assign(piece);
    last_letter_ = 'T';
    return true;
  }

  // The number a comparison operand reads as (Parse_Number of its text).
  bool Number_Of(const Value& v, double& out) const {
    if (v.Letter == 'N') {
      out = v.Num;
      return v.Ok;
    }
    return Parse_Number(Text_Of(p_, v), out);
  }

  bool Element(const Instr& x) {
    std::vector<Value>& s = p_.Slots;
    const Binding& b = p_.Names[static_cast<size_t>(x.Binding)];
    int64_t index[2] = {0, 0};
    for (int32_t k = 0; k < x.Indexes; ++k)
      if (!Whole_Of(p_, s[static_cast<size_t>(k == 0 ? x.A : x.B)], index[k])) return false;
    if (index[0] < INT32_MIN || index[0] > INT32_MAX || index[1] < INT32_MIN || index[1] > INT32_MAX) return false;
    const int32_t i = static_cast<int32_t>(index[0]), j = static_cast<int32_t>(index[1]);
    Value& v = s[static_cast<size_t>(x.Dst)];
    const int32_t first_kind = x.Indexes == 1 ? Kind_Integer_1 : Kind_Integer_2;
    if (b.Kind < first_kind || b.Kind > first_kind + 2) {
      // An array of the other shape passes the index check at index 0 only, and reads as 0.
      if (i != 0 || j != 0) return false;
      return Set_Number(f_, v, 0);
    }
    ElementRef e;
    if (!in_.vars.Element_At(b.Entry, i, j, e)) return false;
    if (e.Type == Kind_Integer) return Set_Number(f_, v, *e.Integer);
    if (e.Type == Kind_Real) return Set_Number(f_, v, *e.Real);
    v.Letter = 'T';
    v.Viewed = false;
    v.Str.assign(e.Str);
    return true;
  }

  Interpreter& in_;
  Plan& p_;
  const FastState& f_;
  char last_letter_ = 0;
};

// ---- Building ------------------------------------------------------------------------------

// Rule 3 and 4 contexts and the parentheses contexts, in the order the engine tries them.
constexpr std::string_view kAdd_Contexts[] = {"+N+N+", "+N+N-", "+N+N)", "+N+N,", "(N+N+", "(N+N-",
                                              "(N+N)", "(N+N,", ",N+N+", ",N+N-", ",N+N)", ",N+N,"};
constexpr std::string_view kAdd_After_Minus[] = {"-N+N+", "-N+N-", "-N+N)", "-N+N,"};
constexpr std::string_view kSubtract_Contexts[] = {"+N-N+", "+N-N-", "+N-N)", "+N-N,", "(N-N+", "(N-N-",
                                                   "(N-N)", "(N-N,", ",N-N+", ",N-N-", ",N-N)", ",N-N,"};
constexpr std::string_view kSubtract_After_Minus[] = {"-N-N+", "-N-N-", "-N-N)", "-N-N,"};
constexpr std::string_view kParen_Contexts[] = {"((N)", "+(N)", "-(N)", "*(N)", "/(N)", ",(N)", "C(N)"};

enum class Built { Ok, Retry, Never };

class Builder {
 public:
  Builder(Interpreter& in, Plan& p) : in_(in), p_(p), run_(in, p) {}

  Built Build(std::string_view text, Mode mode) {
    std::vector<Text> values;
    Text letters;
    if (!Tokenize_Expression(mode == Mode::Number ? Trim_View(text) : text, letters, values)) return Built::Never;
    if (letters.size() > Max_Plan_Tokens) return Built::Never;
    p_.Token_Texts = values;
    p_.Template.resize(letters.size());
    for (size_t k = 0; k < letters.size(); ++k) {
      Value& v = p_.Template[k];
      v.Letter = letters[k];
      v.Token = static_cast<int32_t>(k);
      const Text& t = values[k];
      switch (letters[k]) {
        case 'N':
          v.From = Source::Literal;
          v.Ok = Parse_Number(t, v.Num);
          break;
        case 'T':
          v.Str = t.size() >= 2 && t.front() == '"' && t.back() == '"' ? t.substr(1, t.size() - 2) : t;
          break;
        case 'F': case 'W':
          if (!Pure_Function_Name(t)) return Built::Never;
          break;
        case 'V':
          if (!Bind_Name(k, letters[k])) return Built::Never;
          break;
        default: break;
      }
    }
    p_.Generation = in_.vars.Generation();
    p_.Dans_Sub = in_.run.Dans_Sub;
    p_.Sub = in_.run.Sub_Courante;
    p_.Sub_Serial = in_.run.Sub_Serial;
    p_.Slots = p_.Template;
    for (size_t k = 0; k < letters.size(); ++k) slot_.push_back(static_cast<int32_t>(k));
    letters_ = letters;
    // Loads: the scalars are read during the scan, one read per occurrence.
    for (const Instr& x : p_.Code)
      if (!run_.Exec(x)) return Built::Retry;

    Built b = Reduce_Expression();
    if (b != Built::Ok) return b;
    if (mode == Mode::Logical) {
      b = Reduce_Logical();
      if (b != Built::Ok) return b;
    }
    if (letters_.size() != 1) return Built::Never;  // more or fewer than one token: a failure
    p_.Final = slot_[0];
    return Built::Ok;
  }

 private:
  // A function name is compiled only when no row of that name changes state.
  static bool Pure_Function_Name(std::string_view name) {
    const Text upper = Upper(name);
    if (upper == "ADR") return false;  // its argument becomes an address during the scan
    for (int rule = First_Function_Rule; rule <= Last_Function_Rule; ++rule)
      if (const Builtin* fn = Find_Builtin(rule, upper); fn && fn->Side_Effects) return false;
    return true;
  }

  // A V token: a scalar becomes a load, an array or unknown name stays V with its kind.
  bool Bind_Name(size_t k, char& letter) {
    const Text& name = p_.Token_Texts[k];
    // System entries are computed when read (some change state): the reference engine reads them.
    if (Find_System_Entry(Upper(name))) return false;
    int32_t entry = 0;
    const int32_t kind = in_.vars.Find_Variable(name, entry) ? in_.vars.Entry_Kind(entry) : 0;
    const int32_t binding = static_cast<int32_t>(p_.Names.size());
    Binding named;
    named.Name = name;
    named.Kind = kind;
    named.Entry = entry;
    p_.Names.push_back(std::move(named));
    Value& v = p_.Template[k];
    Instr load{};
    load.Dst = static_cast<int32_t>(k);
    load.Binding = binding;
    switch (kind) {
      case Kind_Integer: load.Kind = Op::Load_Integer; v.Letter = 'N'; break;
      case Kind_Real: load.Kind = Op::Load_Real; v.Letter = 'N'; break;
      case Kind_Text: load.Kind = Op::Load_Text; v.Letter = 'T'; break;
      default:
        binding_of_token_[k] = binding;
        return true;
    }
    letter = v.Letter;
    p_.Code.push_back(load);
    return true;
  }

  // Records and executes an instruction, then replaces `count` tokens from `at` by one token
  // of letter `letter` that keeps the first token's slot.
  bool Apply(Instr x, size_t at, size_t count, char letter) {
    x.Dst = slot_[at];
    p_.Code.push_back(x);
    if (!run_.Exec(x)) return false;
    if (x.Kind == Op::Call) {
      letter = run_.Last_Letter();
      p_.Code.back().Letter = letter;
    }
    letters_.replace(at, count, 1, letter);
    slot_.erase(slot_.begin() + static_cast<ptrdiff_t>(at) + 1, slot_.begin() + static_cast<ptrdiff_t>(at + count));
    progress_ = true;
    return true;
  }

  size_t Find(std::string_view pattern) const { return letters_.find(pattern); }
  std::string_view Text_At(size_t at) const { return Token_Text(p_, p_.Template[static_cast<size_t>(slot_[at])]); }

  Instr Binary(Op op, size_t at) const {
    Instr x{};
    x.Kind = op;
    x.A = slot_[at];
    x.B = slot_[at + 2];
    return x;
  }

  // ---- Reduce_Expression --------------------------------------------------------------------

  bool Sum(char op, const std::string_view (&contexts)[12], const std::string_view (&after_minus)[4]) {
    const char group_letters[3] = {'N', op, 'N'};
    const std::string_view group(group_letters, 3);
    const size_t n = letters_.size();
    auto binds = [](char c) { return c == '*' || c == '/'; };
    auto apply = [&](size_t at, bool flip) {
      const bool add = (op == '+') != flip;
      return Apply(Binary(add ? Op::Add : Op::Subtract, at), at, 3, 'N');
    };
    const bool starts = letters_.compare(0, 3, group) == 0;
    if (n == 3 && starts) return apply(0, false);
    if (n > 3 && starts && !binds(letters_[3])) return apply(0, false);
    if (n > 3 && letters_.compare(n - 3, 3, group) == 0) {
      const char before = letters_[n - 4];
      if (!binds(before)) return apply(n - 3, before == '-');
    }
    if (n < 5) return true;
    for (std::string_view c : contexts)
      if (size_t at = Find(c); at != Text::npos) return apply(at + 1, false);
    for (std::string_view c : after_minus)
      if (size_t at = Find(c); at != Text::npos) return apply(at + 1, true);
    return true;
  }

  bool Function(const FunctionRule& row) {
    const size_t at = Find(row.Pattern);
    if (at == Text::npos) return true;
    const Builtin* fn = Find_Builtin(row.Rule, Upper(Text_At(at)));
    if (fn == nullptr) return true;
    if (fn->Side_Effects) {
      never_ = true;
      return false;
    }
    Instr x{};
    x.Kind = Op::Call;
    x.Fn = fn;
    x.Arity = row.Arity;
    for (int k = 0; k < row.Arity; ++k) x.Args[static_cast<size_t>(k)] = slot_[at + 2 + 2 * static_cast<size_t>(k)];
    for (const Direct_Row& d : kDirect_Rows)
      if (d.Name == fn->Name && d.Arity == row.Arity) x.Direct_Call = d.Call;
    return Apply(x, at, row.Pattern.size(), 'N');
  }

  bool Element(int indexes) {
    const size_t at = Find(indexes == 1 ? "V(N)" : "V(N,N)");
    int32_t& unknown = unknown_element_[indexes - 1];
    if (at == Text::npos || slot_[at] == unknown) return true;
    auto bound = binding_of_token_.find(slot_[at]);
    if (bound == binding_of_token_.end() || p_.Names[static_cast<size_t>(bound->second)].Kind == 0) {
      unknown = slot_[at];  // not a variable: the rule does nothing, now and in later passes
      return true;
    }
    const int32_t kind = p_.Names[static_cast<size_t>(bound->second)].Kind;
    const int32_t first_kind = indexes == 1 ? Kind_Integer_1 : Kind_Integer_2;
    Instr x{};
    x.Kind = Op::Element;
    x.Binding = bound->second;
    x.Indexes = indexes;
    x.A = slot_[at + 2];
    if (indexes == 2) x.B = slot_[at + 4];
    x.Letter = kind == first_kind + 1 ? 'T' : 'N';
    return Apply(x, at, indexes == 1 ? 4 : 6, x.Letter);
  }

  bool Parentheses() {
    size_t open = Text::npos;
    if (letters_.compare(0, 3, "(N)") == 0) {
      open = 0;
    } else {
      for (std::string_view c : kParen_Contexts)
        if (size_t at = Find(c); at != Text::npos) {
          open = at + 1;
          break;
        }
    }
    if (open == Text::npos) return true;
    Instr x{};
    x.Kind = Op::Paren;
    x.A = slot_[open + 1];
    return Apply(x, open, 3, 'N');
  }

  bool Join() {
    const size_t at = Find("T+T");
    if (at == Text::npos) return true;
    return Apply(Binary(Op::Join, at), at, 3, 'T');
  }

  Built Reduce_Expression() {
    do {
      progress_ = false;
      bool ok = true;
      if (size_t at = Find("N/N"); at != Text::npos) ok = Apply(Binary(Op::Divide, at), at, 3, 'N');
      if (ok) if (size_t at = Find("N*N"); at != Text::npos) ok = Apply(Binary(Op::Multiply, at), at, 3, 'N');
      if (ok) ok = Sum('+', kAdd_Contexts, kAdd_After_Minus);
      if (ok) ok = Sum('-', kSubtract_Contexts, kSubtract_After_Minus);
      for (const FunctionRule& row : Function_Rules)
        if (ok) ok = Function(row);
      if (ok) ok = Element(1);
      if (ok) ok = Element(2);
      if (ok) ok = Parentheses();
      if (ok) ok = Join();
      if (!ok) return never_ ? Built::Never : Built::Retry;
    } while (progress_);
    return Built::Ok;
  }

  // ---- Reduce_Logical -----------------------------------------------------------------------

  // First V(L) whose name is not NOT.
  size_t Find_Operand_Call() const {
    for (size_t at = Find("V(L)"); at != Text::npos; at = letters_.find("V(L)", at + 1))
      if (!Is_Word(Text_At(at), "NOT")) return at;
    return Text::npos;
  }

  bool Unwrap(size_t open) {
    Instr x{};
    x.Kind = Op::Unwrap;
    x.A = slot_[open + 1];
    return Apply(x, open, 3, letters_[open + 1]);
  }

  bool Logical_Pass() {
    if (size_t at = Find("NCN"); at != Text::npos) {
      const Comparison op = Comparison_Of(Text_At(at + 1));
      if (op != Comparison::None) {
        Instr x = Binary(Op::Compare_Number, at);
        x.Cmp = op;
        if (!Apply(x, at, 3, 'L')) return false;
      }
    }
    if (size_t at = Find("TCT"); at != Text::npos) {
      const Comparison op = Comparison_Of(Text_At(at + 1));
      if (op == Comparison::Equal || op == Comparison::Different) {
        Instr x = Binary(Op::Compare_Text, at);
        x.Cmp = op;
        if (!Apply(x, at, 3, 'L')) return false;
      }
    }
    for (int word = 0; word < 2; ++word) {
      const size_t at = Find("LVL");
      if (at != Text::npos && Is_Word(Text_At(at + 1), word == 0 ? "AND" : "OR")) {
        if (!Apply(Binary(word == 0 ? Op::And : Op::Or, at), at, 3, 'L')) return false;
      }
    }
    if (size_t at = Find("V(L)"); at != Text::npos && Is_Word(Text_At(at), "NOT")) {
      Instr x{};
      x.Kind = Op::Not;
      x.A = slot_[at + 2];
      if (!Apply(x, at, 4, 'L')) return false;
    }
    // Parentheses around logical values.
    if (letters_.compare(0, 3, "(L)") == 0) return Unwrap(0);
    if (letters_.size() < 4) return true;
    if (size_t call = Find_Operand_Call(); call != Text::npos)
      if (!Unwrap(call + 1)) return false;
    if (size_t at = Find("((L)"); at != Text::npos) return Unwrap(at + 1);
    if (size_t at = Find("(L))"); at != Text::npos) return Unwrap(at);
    return true;
  }

  Built Reduce_Logical() {
    do {
      progress_ = false;
      if (!Logical_Pass()) return Built::Retry;
    } while (progress_);
    return Built::Ok;
  }

  Interpreter& in_;
  Plan& p_;
  Runner run_;
  Text letters_;
  std::vector<int32_t> slot_;  // the slot of each token left
  std::unordered_map<int32_t, int32_t> binding_of_token_;  // V tokens that name no scalar
  int32_t unknown_element_[2] = {-1, -1};
  bool progress_ = false;
  bool never_ = false;
};

// ---- Running -------------------------------------------------------------------------------

}  // namespace

Bound Rebind(Interpreter& in, Plan& p) {
  if (in.fast->Fault == Planted_Fault::Stale_Binding) return Bound::Yes;
  for (Binding& b : p.Names) {
    int32_t entry = 0;
    const int32_t kind = in.vars.Find_Variable(b.Name, entry) ? in.vars.Entry_Kind(entry) : 0;
    if (kind != b.Kind) return Bound::Rebuild;
    b.Entry = entry;
  }
  Bind_Cells(in, p);
  p.Generation = in.vars.Generation();
  p.Dans_Sub = in.run.Dans_Sub;
  p.Sub = in.run.Sub_Courante;
  p.Sub_Serial = in.run.Sub_Serial;
  return Bound::Yes;
}

namespace {

// The slots to set back before a run: every slot an instruction writes, moves from or hands
// to a call, and the final one, except those whose first use is a load (a load sets
// everything later read).
void Find_Dirty(Plan& p) {
  std::vector<uint8_t> state(p.Template.size(), 0);  // 0 untouched, 1 loaded first, 2 dirty
  auto touch = [&](int32_t slot) {
    if (slot >= 0 && state[static_cast<size_t>(slot)] == 0) state[static_cast<size_t>(slot)] = 2;
  };
  for (const Instr& x : p.Code) {
    if (x.Kind == Op::Load_Integer || x.Kind == Op::Load_Real || x.Kind == Op::Load_Text) {
      if (state[static_cast<size_t>(x.Dst)] == 0) state[static_cast<size_t>(x.Dst)] = 1;
      continue;
    }
    touch(x.Dst);
    touch(x.A);
    if (x.Kind == Op::Call)
      for (int32_t k = 0; k < x.Arity; ++k) touch(x.Args[static_cast<size_t>(k)]);
  }
  touch(p.Final);  // the answer's text is moved out of it
  p.Dirty.clear();
  for (size_t k = 0; k < state.size(); ++k)
    if (state[k] == 2) p.Dirty.push_back(static_cast<int32_t>(k));
}

// A text plan of the form V$ + a + b ...: the first instruction loads the final slot and
// every other use of that slot is a join onto it.
void Find_Append_Shape(Plan& p) {
  p.Append_Binding = -1;
  if (p.Code.empty() || p.Code[0].Kind != Op::Load_Text || p.Code[0].Dst != p.Final) return;
  for (size_t k = 1; k < p.Code.size(); ++k) {
    const Instr& x = p.Code[k];
    bool uses = x.Dst == p.Final || x.A == p.Final || x.B == p.Final;
    if (x.Kind == Op::Call)
      for (int32_t a = 0; a < x.Arity; ++a) uses = uses || x.Args[static_cast<size_t>(a)] == p.Final;
    if (uses && !(x.Kind == Op::Join && x.Dst == p.Final && x.A == p.Final && x.B != p.Final)) return;
  }
  p.Append_Binding = p.Code[0].Binding;
}

// Marks the text loads whose slot has one reader that only reads its text: the first argument
// of a direct call on a text, the text joined onto another, an operand of a comparison. They
// view the variable's text instead of copying it.
void Find_Views(Plan& p) {
  std::vector<int32_t> readers(p.Template.size(), 0);
  auto read = [&](int32_t slot) {
    if (slot >= 0) ++readers[static_cast<size_t>(slot)];
  };
  for (const Instr& x : p.Code) {
    if (x.Kind == Op::Load_Integer || x.Kind == Op::Load_Real || x.Kind == Op::Load_Text) continue;
    read(x.A);
    read(x.B);
    if (x.Kind == Op::Call)
      for (int32_t k = 0; k < x.Arity; ++k) read(x.Args[static_cast<size_t>(k)]);
  }
  read(p.Final);
  for (Instr& load : p.Code) {
    if (load.Kind != Op::Load_Text || readers[static_cast<size_t>(load.Dst)] != 1) continue;
    for (const Instr& x : p.Code)
      if ((x.Kind == Op::Call && Reads_Text_Direct(x.Direct_Call) && x.Args[0] == load.Dst) ||
          (x.Kind == Op::Join && x.B == load.Dst) || (x.Kind == Op::Compare_Text && (x.A == load.Dst || x.B == load.Dst)))
        load.View = true;
  }
}

void Restore(Plan& p) {
  if (p.Slots.size() != p.Template.size()) {
    p.Slots = p.Template;
    return;
  }
  for (int32_t k : p.Dirty) p.Slots[static_cast<size_t>(k)] = p.Template[static_cast<size_t>(k)];
}

bool Replay(Interpreter& in, Plan& p) {
  Restore(p);
  Runner run(in, p);
  for (const Instr& x : p.Code)
    if (!run.Exec(x)) return false;
  return true;
}

// The kept plan of the text, looked up in the running line's memo first; nullptr when none.
Plan* Kept_Plan(FastState& f, Mode mode, std::string_view text) {
  LineRecognition* line = f.Current_Line >= 0 && static_cast<size_t>(f.Current_Line) < f.Lines.size()
                              ? &f.Lines[static_cast<size_t>(f.Current_Line)]
                              : nullptr;
  if (line) {
    for (const PlanMemo& m : line->Memo[f.Current_Part])
      if (m.P && m.Epoch == f.Plan_Epoch && m.Kind == mode &&
          (m.P->Key == text || f.Fault == Planted_Fault::Memo_Ignores_Text))
        return m.P;
  }
  auto& table = f.cache->By_Text[static_cast<size_t>(mode)];
  auto it = table.find(text);
  if (it == table.end()) return nullptr;
  Plan* p = it->second.get();
  if (line) {
    uint8_t& next = line->Memo_Next[f.Current_Part];
    line->Memo[f.Current_Part][next] = PlanMemo{p, f.Plan_Epoch, mode};
    next = static_cast<uint8_t>((next + 1) % line->Memo[f.Current_Part].size());
  }
  return p;
}

// The kept plan of the text, looked up in the caller's `memo` first (when given) and
// remembered there.
Plan* Memo_Plan(FastState& f, Mode mode, std::string_view text, PlanMemo* memo) {
  if (memo && memo->P && memo->Epoch == f.Plan_Epoch && memo->Kind == mode &&
      (memo->P->Key == text || f.Fault == Planted_Fault::Item_Memo_Ignores_Text))
    return memo->P;
  Plan* p = Kept_Plan(f, mode, text);
  if (memo && p) *memo = PlanMemo{p, f.Plan_Epoch, mode};
  return p;
}

// The plan for the text in this mode, run: nullptr when the reference engine must answer.
Plan* Run_Plan(Interpreter& in, Mode mode, std::string_view text, Answer& how, bool may_build = true,
               PlanMemo* memo = nullptr) {
  FastState& f = *in.fast;
  if (text.size() > Max_Plan_Text) return nullptr;
  auto& table = f.cache->By_Text[static_cast<size_t>(mode)];
  Plan* p = Memo_Plan(f, mode, text, memo);
  if (p && (p->Never || p->Busy)) return nullptr;
  if (p && p->Final >= 0 && Check_Bindings(in, *p) == Bound::Yes) {
    p->Busy = true;
    const bool ok = p->Numeric ? Run_Numeric(in, *p) : Replay(in, *p);
    p->Busy = false;
    if (!ok) return nullptr;
    how = Answer::Replayed;
    return p;
  }
  if (!may_build) return nullptr;
  // Build (again): first use, other kinds, or an earlier build that met a failing value.
  if (table.size() >= Max_Plans) {
    table.clear();
    ++f.Plan_Epoch;
    p = nullptr;
  }
  int failed = p ? p->Failed_Builds : 0;
  auto fresh = std::make_unique<Plan>();
  fresh->Failed_Builds = failed;
  fresh->Busy = true;
  fresh->Key.assign(text);
  const Built b = Builder(in, *fresh).Build(text, mode);
  fresh->Busy = false;
  Plan* kept = fresh.get();
  if (b != Built::Ok) {
    fresh->Final = -1;
    fresh->Never = b == Built::Never || ++fresh->Failed_Builds >= Max_Failed_Builds;
    fresh->Code.clear();
    fresh->Slots.clear();
    kept = nullptr;
  } else {
    Find_Dirty(*fresh);
    if (mode == Mode::Text) Find_Append_Shape(*fresh);
    Find_Views(*fresh);
    Bind_Cells(in, *fresh);
    // The first answer comes from the general replay above; the next ones from numbers.
    Compile_Numeric(*fresh, mode);
  }
  // The plan replaced is freed: memos that name it must not be used again.
  if (p) ++f.Plan_Epoch;
  table.insert_or_assign(Text(text), std::move(fresh));
  ++f.Plans_Built;
  how = Answer::Built;
  return kept;
}

}  // namespace

FastState::FastState() : cache(std::make_unique<PlanCache>()) {}
FastState::~FastState() = default;

void FastState::Clear() {
  for (auto& table : cache->By_Text) table.clear();
  Lines.clear();
  Data_Items.fill(Data_Item{});
  ++Plan_Epoch;
}

void FastState::Record_Mismatch(std::string_view what) {
  if (Mismatches++ == 0) First_Mismatch.assign(what);
  if (Abort_On_Mismatch) {
    std::fprintf(stderr, "VELTRIANE_REFERENCE=check: the fast path differs from the reference engine: %.*s\n",
                 static_cast<int>(what.size()), what.data());
    std::abort();
  }
}

void Configure_From_Environment(FastState& state) {
  const char* v = std::getenv("VELTRIANE_REFERENCE");
  if (v == nullptr) return;
  if (std::strcmp(v, "1") == 0) state.Enabled = false;
  else if (std::strcmp(v, "check") == 0) state.Check = state.Abort_On_Mismatch = true;
}

Answer Try_Number(Interpreter& in, std::string_view text, double& out) {
  Answer how = Answer::None;
  Plan* p = Run_Plan(in, Mode::Number, text, how);
  if (!p) return Answer::None;
  EvalWorkArea& area = in.eval;
  if (p->Numeric && how == Answer::Replayed) {
    out = p->Nums[static_cast<size_t>(p->Final)];
    Settle_Number(area, *p);
    ++in.fast->Fast_Answers;
    return how;
  }
  const Value& v = p->Slots[static_cast<size_t>(p->Final)];
  // The last token is read whatever its letter.
  if (v.Letter == 'N') {
    if (!v.Ok) return Answer::None;
    out = v.Num;
  } else if (!Parse_Number(Text_Of(*p, v), out)) {
    return Answer::None;
  }
  Settle(area, v.Letter);
  if (v.Letter == 'N' && v.From == Source::Formatted) {
    area.Result_Pending = true;
    area.Result_Number = v.Num;
  } else {
    area.Result_Pending = false;
    area.Result = Text_Of(*p, v);
  }
  ++in.fast->Fast_Answers;
  return how;
}

Plan* Find_Plan(FastState& f, Mode mode, std::string_view text) {
  auto& table = f.cache->By_Text[static_cast<size_t>(mode)];
  auto it = table.find(text);
  return it == table.end() ? nullptr : it->second.get();
}

bool Try_Kept_Number(Interpreter& in, std::string_view text, double& out, PlanMemo* memo) {
  FastState& f = *in.fast;
  if (!f.Enabled || f.Check || text.size() > Max_Plan_Text) return false;
  Plan* p = Memo_Plan(f, Mode::Number, text, memo);
  // A plan that is not on numbers would be replayed here for nothing: the caller's usual
  // evaluation runs it again.
  if (!p || !p->Numeric || !Replay_Numeric_Plan(in, *p, 'N')) return false;
  out = p->Nums[static_cast<size_t>(p->Final)];
  return true;
}

Data_Item* Data_Item_At(Interpreter& in, int32_t line, size_t pos) {
  FastState& f = *in.fast;
  if (!f.Enabled || f.Check || line < 0 || pos > UINT32_MAX) return nullptr;
  const uint64_t place = (static_cast<uint64_t>(line) << 32) | pos;
  Data_Item& row = f.Data_Items[static_cast<size_t>((place * 0x9E3779B97F4A7C15ull) >> 54)];
  if (row.Place != place) {
    row = Data_Item{};
    row.Place = place;
  }
  return &row;
}

PlanMemo* Data_Item_Memo(Interpreter& in, int32_t line, size_t pos) {
  Data_Item* row = Data_Item_At(in, line, pos);
  return row ? &row->Memo : nullptr;
}

namespace {

// A result of three bytes or more in double quotes is given without them.
bool In_Quotes(std::string_view t) { return t.size() >= 3 && t.front() == '"' && t.back() == '"'; }

// The text a text plan just run gives, as the engine gives it, with the work area settled: a
// view of the final slot's text (it keeps its buffer for the next run) or, for a plan replayed
// on numbers and views (`how`), of a variable's; valid until the plan runs again.
std::string_view Text_Result(Interpreter& in, Plan* p, Answer how) {
  char letter = 'T';
  std::string_view piece;
  if (p->Numeric && how == Answer::Replayed) {
    piece = p->Texts[static_cast<size_t>(p->Final)];
  } else {
    Value& v = p->Slots[static_cast<size_t>(p->Final)];
    if (v.Letter == 'T') {
      piece = Text_View(v);
    } else {
      v.Str = Text_Of(*p, v);
      piece = v.Str;
    }
    letter = v.Letter;
  }
  if (In_Quotes(piece)) piece = piece.substr(1, piece.size() - 2);
  Settle(in.eval, letter);
  ++in.fast->Fast_Answers;
  return piece;
}

// The same text as the caller's own.
void Take_Text(Interpreter& in, Plan* p, Answer how, Text& out) { out.assign(Text_Result(in, p, how)); }

}  // namespace

Answer Try_Text(Interpreter& in, std::string_view text, Text& out) {
  Answer how = Answer::None;
  Plan* p = Run_Plan(in, Mode::Text, text, how);
  if (!p) return Answer::None;
  Take_Text(in, p, how, out);
  return how;
}

bool Try_Kept_Text(Interpreter& in, std::string_view text, std::string_view& out, PlanMemo* memo) {
  FastState& f = *in.fast;
  if (!f.Enabled || f.Check) return false;
  Answer how = Answer::None;
  Plan* p = Run_Plan(in, Mode::Text, text, how, false, memo);
  if (!p) return false;
  out = Text_Result(in, p, how);
  return true;
}

Answer Try_Logical(Interpreter& in, std::string_view text, bool& out) {
  Answer how = Answer::None;
  Plan* p = Run_Plan(in, Mode::Logical, text, how);
  if (!p) return Answer::None;
  if (p->Numeric && how == Answer::Replayed) {
    out = p->Truths[static_cast<size_t>(p->Final)] != 0;
    Settle(in.eval, 'L');
    ++in.fast->Fast_Answers;
    return how;
  }
  const Value& v = p->Slots[static_cast<size_t>(p->Final)];
  if (v.Letter == 'L') {
    out = v.Truth;
  } else {
    const Text t = Text_Of(*p, v);
    if (t != "T" && t != "F") return Answer::None;
    out = t == "T";
  }
  Settle(in.eval, v.Letter);
  ++in.fast->Fast_Answers;
  return how;
}

bool Try_Append(Interpreter& in, std::string_view text, int32_t entry, PlanMemo* memo) {
  FastState& f = *in.fast;
  if (!f.Enabled || f.Check || text.size() > Max_Plan_Text) return false;
  Plan* p = Memo_Plan(f, Mode::Text, text, memo);
  if (!p || p->Never || p->Busy || p->Final < 0 || p->Append_Binding < 0) return false;
  if (Check_Bindings(in, *p) != Bound::Yes) return false;
  if (p->Names[static_cast<size_t>(p->Append_Binding)].Entry != entry) return false;
  std::string_view current;
  if (!in.vars.Text_Cell(entry, current)) return false;
  // The engine reads a text in double quotes without them: only the plain text grows as is.
  if (current.size() >= 2 && current.front() == '"' && current.back() == '"' &&
      f.Fault != Planted_Fault::Append_Keeps_Quotes)
    return false;
  p->Busy = true;
  Restore(*p);
  Runner run(in, *p);
  Text tail;
  bool ok = true;
  for (size_t k = 1; k < p->Code.size() && ok; ++k) {
    const Instr& x = p->Code[k];
    if (x.Kind == Op::Join && x.Dst == p->Final) {
      const std::string_view piece = Text_View(p->Slots[static_cast<size_t>(x.B)]);
      ok = current.size() + tail.size() + piece.size() <= in.Text_Limit;
      tail += piece;
    } else {
      ok = run.Exec(x);
    }
  }
  p->Busy = false;
  if (!ok) return false;
  // A result of three bytes or more in double quotes is given without them.
  const size_t total = current.size() + tail.size();
  const char front = !current.empty() ? current.front() : !tail.empty() ? tail.front() : 0;
  const char back = !tail.empty() ? tail.back() : !current.empty() ? current.back() : 0;
  if (total >= 3 && front == '"' && back == '"' && f.Fault != Planted_Fault::Append_Keeps_Quotes) return false;
  if (!in.vars.Append_Text(entry, tail)) return false;
  Settle(in.eval, 'T');
  ++f.Fast_Answers;
  ++f.Appends;
  return true;
}

void Disable_Plan(Interpreter& in, Mode mode, std::string_view text) {
  auto& table = in.fast->cache->By_Text[static_cast<size_t>(mode)];
  auto it = table.find(text);
  if (it != table.end()) it->second->Never = true;
}

}  // namespace vel::fast
