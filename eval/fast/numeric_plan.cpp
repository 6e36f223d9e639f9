// Numeric plans: a plan whose every step works on numbers and truths is replayed on plain
// doubles, reading its scalars straight from their cells, without token texts. A text plan
// that gives a piece of a text variable (MID$(W$,I,3)) is replayed the same way, on views.
//
// A plan qualifies when no step needs a token's text: no joins or text comparisons, text
// variables only as read in place by LEN, ASC, MID$, LEFT$ and RIGHT$ (pieces of a text are
// views of it), only the functions with a direct form, no literal whose text does not convert
// where a number is read, and a final number whose text is the one Format_Number writes (a
// literal left alone, such as "(007)", keeps its own text and is replayed the general way),
// or a plan that is one literal, whose text is known.
// The values are those of the general replay: the same operations in the same order, the
// same rounding to 15 digits after every step, and any step the general replay would leave to
// the reference engine ends this one too.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "eval/fast/plan.h"
#include "eval/number_format.h"
#include "eval/real_ops.h"
#include "eval/variable_store.h"
#include "exec/interpreter.h"

namespace vel::fast {

namespace {

// Direct_Number's steps, inline where numeric plans run.
[[gnu::always_inline]] inline bool Direct_Steps(Direct call, double u, double w, double& r) {
  switch (call) {
    case Direct::Abs: r = real_ops::Abs(u); break;
    case Direct::Sign: r = real_ops::Sign(u); break;
    case Direct::Int: r = real_ops::Int(u); break;
    case Direct::Frac: r = real_ops::Frac(u); break;
    case Direct::Sqr:
      if (u < 0) return false;
      r = std::sqrt(u);
      break;
    case Direct::Max: r = real_ops::Max(u, w); break;
    case Direct::Min: r = real_ops::Min(u, w); break;
    case Direct::Mod: r = real_ops::Mod(u, w); break;
    default: return false;
  }
  const double m = std::fabs(r);
  return r == 0 || (m >= 1e-8 && m < 1e15);
}

}  // namespace

bool Direct_Number(Direct call, double u, double w, double& r) { return Direct_Steps(call, u, w, r); }

namespace {

Rounding& Rounding_Row(FastState& f, uint64_t bits) {
  return f.Roundings[static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 56)];
}

// The rounding of a number that is not whole; false when its text would not convert.
// Round_15 depends on the bits of its argument alone, so a rounding kept for the same bits
// is the same answer. A value stored by a plan is loaded again soon (the next line reads the
// variable just assigned), and a rounded number in the exact range is its own rounding: its
// row is filled too.
[[gnu::noinline]] bool Round_And_Keep(FastState& f, Rounding& row, uint64_t bits, double raw, double& out) {
  if (!Round_15_Fraction(raw, out)) return false;
  row = Rounding{bits, out};
  const double m = std::fabs(out);
  if (m >= 1e-8 && m < 1e15) {
    const uint64_t own = std::bit_cast<uint64_t>(out);
    Rounding_Row(f, own) = Rounding{own, out};
  }
  return true;
}

// The row is looked at inline; a rounding not kept is done and kept out of line. `Planted`:
// a fault may be planted (the steps are compiled twice, the usual run having no fault tests).
template <bool Planted>
[[gnu::always_inline]] inline bool Round_Kept(FastState& f, double raw, double& out) {
  const uint64_t bits = std::bit_cast<uint64_t>(raw);
  Rounding& row = Rounding_Row(f, bits);
  if (row.Bits == bits || (Planted && f.Fault == Planted_Fault::Rounding_Memo_Unchecked && row.Bits != 0)) {
    out = row.Value;
    return true;
  }
  return Round_And_Keep(f, row, bits, raw, out);
}

// A step's new result seldom has a row of its own yet: it is rounded without looking, and its
// rounding kept for the loads that read it back.
[[gnu::noinline]] bool Round_Result(FastState& f, double raw, double& out) {
  if (!Round_15_Fraction(raw, out)) return false;
  const double m = std::fabs(out);
  if (m >= 1e-8 && m < 1e15) {
    const uint64_t own = std::bit_cast<uint64_t>(out);
    Rounding_Row(f, own) = Rounding{own, out};
  }
  return true;
}

// The rounded value of a loaded number (`Load`) or of a step's result; false when its text
// would not convert. Whole numbers, most values of most loops, are their own rounding and
// need no call. `no_rounding`: the planted fault of that name, read once per plan run.
template <bool Load, bool Planted>
[[gnu::always_inline]] inline bool Round_Into(FastState& f, bool no_rounding, double raw, double& out) {
  if (Planted && no_rounding) {
    out = raw;
    return std::isfinite(raw);
  }
  if (std::fabs(raw) < 1e15 && raw == static_cast<double>(static_cast<int64_t>(raw))) {
    out = raw == 0 ? 0.0 : raw;
    return true;
  }
  return Load ? Round_Kept<Planted>(f, raw, out) : Round_Result(f, raw, out);
}

bool Compare(Comparison c, double u, double w, bool planted) {
  switch (c) {
    case Comparison::Equal: return u == w;
    case Comparison::Less: return planted ? u <= w : u < w;
    case Comparison::Greater: return u > w;
    case Comparison::Less_Equal: return u <= w;
    case Comparison::Greater_Equal: return u >= w;
    case Comparison::Different: return u != w;
    case Comparison::None: break;
  }
  return false;
}

bool Is_Real_Direct(Direct d) { return d != Direct::None && d != Direct::Len && d != Direct::Asc && !Is_Text_Direct(d); }

// A position or count of MID$, LEFT$ and RIGHT$ as Whole_Of reads a number: whole and below
// 1E15, where its text is its digits.
bool Whole_Number(double x, int64_t& out) {
  if (std::fabs(x) >= 1e15 || x != std::trunc(x)) return false;
  out = static_cast<int64_t>(x);
  return true;
}

// An element index as Whole_Of reads a number made by Format_Number.
bool Index_Of(double x, int32_t& out) {
  if (std::fabs(x) >= 1e15 || x != std::trunc(x)) return false;
  if (x < static_cast<double>(INT32_MIN) || x > static_cast<double>(INT32_MAX)) return false;
  out = static_cast<int32_t>(x);
  return true;
}

}  // namespace

void Bind_Cells(Interpreter& in, Plan& p) {
  for (Binding& b : p.Names) {
    b.Cell = nullptr;
    b.Array = ArrayCells{};
    if (b.Kind == Kind_Integer) b.Cell = in.vars.Integer_Cell(b.Entry);
    else if (b.Kind == Kind_Real) b.Cell = in.vars.Real_Cell(b.Entry);
    else if (b.Kind >= Kind_Integer_1) b.Array = in.vars.Array_Cells(b.Entry);
  }
}

void Compile_Numeric(Plan& p, Mode mode) {
  p.Numeric = false;
  p.Final_Literal = false;
  // One literal that converts: its number, with its own text as the result's.
  if (mode == Mode::Number && p.Code.empty() && p.Template.size() == 1 && p.Template[0].Letter == 'N' &&
      p.Template[0].Ok && p.Final == 0) {
    p.Num_Template.assign(1, p.Template[0].Num);
    p.Literal_Slots.assign(1, 0);
    p.Nums.assign(1, 0);
    p.Truths.assign(1, 0);
    p.Final_Literal = true;
    p.Numeric = true;
    return;
  }
  const size_t n = p.Template.size();
  // What each slot holds as the steps go: its letter, where its text comes from, and whether
  // a number read from it converts.
  std::vector<char> letter(n);
  std::vector<Source> from(n);
  std::vector<uint8_t> converts(n);
  p.Num_Template.assign(n, 0);
  for (size_t k = 0; k < n; ++k) {
    const Value& v = p.Template[k];
    letter[k] = v.Letter;
    from[k] = v.From;
    converts[k] = v.Letter == 'N' && v.Ok;
    p.Num_Template[k] = v.Num;
  }
  // The token each slot's value came with (moved along by parentheses), and which slots hold a
  // viewed text: a variable's, or a piece of one.
  std::vector<int32_t> token(n);
  for (size_t k = 0; k < n; ++k) token[k] = p.Template[k].Token;
  std::vector<uint8_t> viewed(n, 0);
  auto number = [&](int32_t slot) { return slot >= 0 && letter[static_cast<size_t>(slot)] == 'N' && converts[static_cast<size_t>(slot)]; };
  auto truth = [&](int32_t slot) { return slot >= 0 && letter[static_cast<size_t>(slot)] == 'L'; };
  auto result = [&](int32_t slot, char l) {
    letter[static_cast<size_t>(slot)] = l;
    from[static_cast<size_t>(slot)] = Source::Formatted;
    converts[static_cast<size_t>(slot)] = l == 'N';
  };
  for (const Instr& x : p.Code) {
    switch (x.Kind) {
      case Op::Load_Integer: case Op::Load_Real: result(x.Dst, 'N'); break;
      case Op::Divide: case Op::Multiply: case Op::Add: case Op::Subtract:
        if (!number(x.A) || !number(x.B)) return;
        result(x.Dst, 'N');
        break;
      case Op::Call:
        // LEN and ASC of a viewed text.
        if (x.Direct_Call == Direct::Len || x.Direct_Call == Direct::Asc) {
          if (x.Args[0] < 0 || !viewed[static_cast<size_t>(x.Args[0])]) return;
          result(x.Dst, 'N');
          break;
        }
        // MID$, LEFT$ and RIGHT$ of a viewed text are views of its pieces. Their positions and
        // counts are read as whole numbers: a literal only when its text is whole digits, as
        // the general replay reads it.
        if (x.Direct_Call == Direct::Mid || x.Direct_Call == Direct::Left || x.Direct_Call == Direct::Right) {
          if (x.Args[0] < 0 || !viewed[static_cast<size_t>(x.Args[0])]) return;
          for (int32_t k = 1; k < x.Arity; ++k) {
            const int32_t slot = x.Args[static_cast<size_t>(k)];
            if (!number(slot)) return;
            if (from[static_cast<size_t>(slot)] == Source::Literal) {
              const int32_t t = token[static_cast<size_t>(slot)];
              int64_t whole = 0;
              if (t < 0 || !Parse_Whole(p.Token_Texts[static_cast<size_t>(t)], whole)) return;
            }
          }
          letter[static_cast<size_t>(x.Dst)] = 'T';
          from[static_cast<size_t>(x.Dst)] = Source::Formatted;
          converts[static_cast<size_t>(x.Dst)] = false;
          viewed[static_cast<size_t>(x.Dst)] = 1;
          break;
        }
        if (!Is_Real_Direct(x.Direct_Call)) return;
        for (int32_t k = 0; k < x.Arity; ++k)
          if (!number(x.Args[static_cast<size_t>(k)])) return;
        result(x.Dst, 'N');
        break;
      case Op::Element: {
        if (x.Letter != 'N') return;
        for (int32_t k = 0; k < x.Indexes; ++k) {
          const int32_t slot = k == 0 ? x.A : x.B;
          if (!number(slot)) return;
          // A literal index is read from its own text: only whole texts ("3", "007") are read
          // as the number they hold.
          if (from[static_cast<size_t>(slot)] == Source::Literal) {
            int64_t whole = 0;
            if (!Parse_Whole(p.Token_Texts[static_cast<size_t>(p.Template[static_cast<size_t>(slot)].Token)], whole)) return;
          }
        }
        result(x.Dst, 'N');
        break;
      }
      case Op::Paren: case Op::Unwrap:
        letter[static_cast<size_t>(x.Dst)] = letter[static_cast<size_t>(x.A)];
        from[static_cast<size_t>(x.Dst)] = from[static_cast<size_t>(x.A)];
        converts[static_cast<size_t>(x.Dst)] = converts[static_cast<size_t>(x.A)];
        token[static_cast<size_t>(x.Dst)] = token[static_cast<size_t>(x.A)];
        // A text moved by parentheses is no longer read in place.
        if (viewed[static_cast<size_t>(x.A)]) return;
        break;
      case Op::Compare_Number:
        if (!number(x.A) || !number(x.B) || x.Cmp == Comparison::None) return;
        result(x.A, 'L');
        break;
      case Op::And: case Op::Or:
        if (!truth(x.A) || !truth(x.B)) return;
        result(x.A, 'L');
        break;
      case Op::Not:
        if (!truth(x.A)) return;
        result(x.Dst, 'L');
        break;
      case Op::Load_Text:
        // Only a load viewed for one reader: LEN, ASC or a text piece, or the plan stops at it.
        if (!x.View) return;
        letter[static_cast<size_t>(x.Dst)] = 'T';
        converts[static_cast<size_t>(x.Dst)] = false;
        viewed[static_cast<size_t>(x.Dst)] = 1;
        break;
      case Op::Join: case Op::Compare_Text: return;
    }
  }
  const size_t last = static_cast<size_t>(p.Final);
  if (mode == Mode::Number && !(letter[last] == 'N' && converts[last] && from[last] == Source::Formatted)) return;
  if (mode == Mode::Logical && letter[last] != 'L') return;
  // A text plan replayed this way gives a piece of a variable's text.
  if (mode == Mode::Text && !(letter[last] == 'T' && viewed[last])) return;
  // The literals start in their slots. A slot that a step reads before any step writes it
  // needs its number from the template at the start of every run: it is set back when a step
  // writes into it later (a slot first written, a load's, needs nothing).
  std::vector<uint8_t> read_first(n, 0), written(n, 0);
  auto read = [&](int32_t slot) {
    if (slot >= 0 && !written[static_cast<size_t>(slot)]) read_first[static_cast<size_t>(slot)] = 1;
  };
  for (const Instr& x : p.Code) {
    switch (x.Kind) {
      case Op::Divide: case Op::Multiply: case Op::Add: case Op::Subtract: read(x.A); read(x.B); break;
      case Op::Call:
        for (int32_t k = 0; k < x.Arity; ++k) read(x.Args[static_cast<size_t>(k)]);
        break;
      case Op::Element: read(x.A); if (x.Indexes == 2) read(x.B); break;
      case Op::Paren: case Op::Unwrap: read(x.A); break;
      case Op::Compare_Number: read(x.A); read(x.B); break;
      default: break;
    }
    // Comparisons and the logical steps write truths, not numbers.
    if (x.Kind != Op::Compare_Number && x.Kind != Op::And && x.Kind != Op::Or && x.Kind != Op::Not && x.Dst >= 0)
      written[static_cast<size_t>(x.Dst)] = 1;
  }
  read(p.Final);
  p.Nums = p.Num_Template;
  p.Truths.assign(n, 0);
  for (size_t k = 0; k < n; ++k) {
    p.Truths[k] = p.Template[k].Letter == 'L' && p.Template[k].Truth;
    // Only numbers are set back: a truth literal that a step overwrites is left to the
    // general replay.
    if (p.Template[k].Letter == 'L' && (written[k] || std::any_of(p.Code.begin(), p.Code.end(), [&](const Instr& x) {
          const int32_t slot = static_cast<int32_t>(k);
          return ((x.Kind == Op::Compare_Number || x.Kind == Op::And || x.Kind == Op::Or) && x.A == slot) ||
                 (x.Kind == Op::Not && x.Dst == slot);
        }))) {
      p.Nums.clear();
      return;
    }
  }
  p.Texts.assign(n, std::string_view());
  p.Literal_Slots.clear();
  for (size_t k = 0; k < n; ++k)
    if (read_first[k] && written[k]) p.Literal_Slots.push_back(static_cast<int32_t>(k));
  p.Numeric = true;
}

namespace {

// The steps of a numeric plan, inline in both entries below; `Planted` as for Round_Kept.
template <bool Planted>
[[gnu::always_inline]] inline bool Numeric_Steps(Interpreter& in, Plan& p) {
  FastState& f = *in.fast;
  const bool no_rounding = Planted && f.Fault == Planted_Fault::No_Rounding;
  auto fault = [&](Planted_Fault which) { return Planted && f.Fault == which; };
  double* v = p.Nums.data();
  uint8_t* t = p.Truths.data();
  // The slots read before they are written, and written later, are set back; the others keep
  // their numbers or are written before they are read.
  for (const int32_t k : p.Literal_Slots) v[k] = p.Num_Template[static_cast<size_t>(k)];
  auto at = [](int32_t slot) { return static_cast<size_t>(slot); };
  for (const Instr& x : p.Code) {
    switch (x.Kind) {
      case Op::Load_Integer: {
        const auto* cell = static_cast<const int32_t*>(p.Names[at(x.Binding)].Cell);
        if (!cell) return false;
        v[at(x.Dst)] = *cell;
        break;
      }
      case Op::Load_Real: {
        const auto* cell = static_cast<const double*>(p.Names[at(x.Binding)].Cell);
        if (!cell || !Round_Into<true, Planted>(f, no_rounding, *cell, v[at(x.Dst)])) return false;
        break;
      }
      case Op::Divide:
        if (!Round_Into<false, Planted>(f, no_rounding, v[at(x.A)] / v[at(x.B)], v[at(x.Dst)])) return false;
        break;
      case Op::Multiply:
        if (!Round_Into<false, Planted>(f, no_rounding, v[at(x.A)] * v[at(x.B)], v[at(x.Dst)])) return false;
        break;
      case Op::Add: {
        const double a = v[at(x.A)], b = v[at(x.B)];
        if (!Round_Into<false, Planted>(f, no_rounding, fault(Planted_Fault::Addition_Subtracts) ? a - b : a + b, v[at(x.Dst)]))
          return false;
        break;
      }
      case Op::Subtract:
        if (!Round_Into<false, Planted>(f, no_rounding, v[at(x.A)] - v[at(x.B)], v[at(x.Dst)])) return false;
        break;
      case Op::Load_Text: {
        std::string_view text;
        if (!in.vars.Text_Cell(p.Names[at(x.Binding)].Entry, text)) return false;
        // A text value that begins and ends with a double quote is read without them.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
        p.Texts[at(x.Dst)] = text;
        break;
      }
      case Op::Call: {
        if (x.Direct_Call == Direct::Mid || x.Direct_Call == Direct::Left || x.Direct_Call == Direct::Right) {
          // As the general replay's text pieces, on views: any argument it would leave to the
          // function ends the plan.
          const std::string_view text = p.Texts[at(x.Args[0])];
          const int64_t length = static_cast<int64_t>(text.size());
          int64_t n = 0;
          std::string_view piece;
          if (!Whole_Number(v[at(x.Args[1])], n)) return false;
          if (x.Direct_Call == Direct::Mid) {
            int64_t count = 0;
            if (n <= 0 || !Whole_Number(v[at(x.Args[2])], count) || count <= 0) return false;
            if (n <= length) piece = text.substr(static_cast<size_t>(n - 1), static_cast<size_t>(std::min(count, length - n + 1)));
          } else {
            if (n < 0) return false;
            if (n >= length) piece = text;
            else if (x.Direct_Call == Direct::Left) piece = text.substr(0, static_cast<size_t>(n));
            else piece = text.substr(static_cast<size_t>(length - n));
          }
          if (fault(Planted_Fault::Direct_Call_Off_By_One) && !piece.empty()) piece.remove_suffix(1);
          p.Texts[at(x.Dst)] = piece;
          break;
        }
        if (x.Direct_Call == Direct::Len || x.Direct_Call == Direct::Asc) {
          const std::string_view text = p.Texts[at(x.Args[0])];
          double r = x.Direct_Call == Direct::Len ? static_cast<double>(text.size())
                     : text.empty()              ? 0
                                                 : static_cast<unsigned char>(text[0]);
          if (fault(Planted_Fault::Direct_Call_Off_By_One)) r += 1;
          v[at(x.Dst)] = r;
          break;
        }
        const double u = v[at(x.Args[0])];
        const double w = x.Arity == 2 ? v[at(x.Args[1])] : 0;
        double r = 0;
        if (!Direct_Steps(x.Direct_Call, u, w, r)) return false;
        if (fault(Planted_Fault::Direct_Call_Off_By_One)) r += 1;
        if (!Round_Into<false, Planted>(f, no_rounding, r, v[at(x.Dst)])) return false;
        break;
      }
      case Op::Element: {
        const Binding& b = p.Names[at(x.Binding)];
        int32_t i = 0, j = 0;
        if (!Index_Of(v[at(x.A)], i)) return false;
        if (x.Indexes == 2 && !Index_Of(v[at(x.B)], j)) return false;
        const int32_t first_kind = x.Indexes == 1 ? Kind_Integer_1 : Kind_Integer_2;
        if (b.Kind < first_kind || b.Kind > first_kind + 2) {
          // An array of the other shape passes the index check at index 0 only, and reads as 0.
          if (i != 0 || j != 0) return false;
          v[at(x.Dst)] = 0;
          break;
        }
        const ArrayCells& a = b.Array;
        const int64_t cell = a.Cell(i, j);
        if (cell < 0) return false;
        if (a.Type == Kind_Integer) v[at(x.Dst)] = static_cast<const int32_t*>(a.Base)[cell];
        else if (a.Type != Kind_Real || !Round_Into<true, Planted>(f, no_rounding, static_cast<const double*>(a.Base)[cell], v[at(x.Dst)]))
          return false;
        break;
      }
      case Op::Paren: case Op::Unwrap:
        v[at(x.Dst)] = v[at(x.A)];
        t[at(x.Dst)] = t[at(x.A)];
        break;
      case Op::Compare_Number:
        t[at(x.A)] = Compare(x.Cmp, v[at(x.A)], v[at(x.B)], fault(Planted_Fault::Numeric_Less_Includes_Equal));
        break;
      case Op::And: t[at(x.A)] = t[at(x.A)] && t[at(x.B)]; break;
      case Op::Or: t[at(x.A)] = t[at(x.A)] || t[at(x.B)]; break;
      case Op::Not: t[at(x.Dst)] = !t[at(x.A)]; break;
      case Op::Join: case Op::Compare_Text: return false;
    }
  }
  return true;
}

[[gnu::always_inline]] inline bool Steps(Interpreter& in, Plan& p) {
  return in.fast->Fault == Planted_Fault::None ? Numeric_Steps<false>(in, p) : Numeric_Steps<true>(in, p);
}

}  // namespace

bool Run_Numeric(Interpreter& in, Plan& p) { return Steps(in, p); }

bool Replay_Numeric_Plan(Interpreter& in, Plan& p, char letter) {
  if (!p.Numeric || p.Never || p.Busy || p.Final < 0 || Check_Bindings(in, p) != Bound::Yes) return false;
  p.Busy = true;
  const bool ok = Steps(in, p);
  p.Busy = false;
  if (!ok) return false;
  if (letter == 'N') Settle_Number(in.eval, p);
  else Settle(in.eval, letter);
  ++in.fast->Fast_Answers;
  return true;
}

}  // namespace vel::fast
