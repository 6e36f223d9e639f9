// The compiled form of an expression, shared by the files of the fast path: token values,
// instructions over token slots, the names a plan reads, and the table of plans by text.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eval/evaluator.h"
#include "eval/fast/fast_path.h"
#include "exec/interpreter.h"
#include "exec/run_state.h"
#include "eval/function_table.h"
#include "eval/text.h"

namespace vel::fast {

// A token's value while a plan runs. A number keeps the value read back from its text and
// where that text comes from: written by Format_Number (every rounded result and variable),
// the literal as written (kept through parentheses: "007" stays "007"), or a function's own.
enum class Source : uint8_t { Formatted, Literal, Own };

struct Value {
  char Letter = 0;
  bool Ok = true;  // N: the text converts and Num is the number read from it
  Source From = Source::Formatted;
  bool Truth = false;  // L
  int32_t Token = -1;  // the token's text in Plan::Token_Texts (literals, names, operators)
  double Num = 0;
  Text Str;  // T: the text; N: its own text
  // T loaded by a viewing load: the text is the variable's own, in View, not in Str.
  bool Viewed = false;
  std::string_view View;
};

// The text of a T value.
inline std::string_view Text_View(const Value& v) { return v.Viewed ? v.View : std::string_view(v.Str); }

enum class Op : uint8_t {
  Load_Integer, Load_Real, Load_Text,
  Divide, Multiply, Add, Subtract,
  Call, Element, Paren, Join,
  Compare_Number, Compare_Text, And, Or, Not, Unwrap,
};

enum class Comparison : uint8_t { Equal, Less, Greater, Less_Equal, Greater_Equal, Different, None };

// Functions whose result is computed here from the numbers or the text of their arguments,
// without writing the arguments as text and reading them back: the same value, since a number
// token's text reads back as the number it holds.
// MID$, LEFT$, RIGHT$ and CHR$ give texts: pieces of their text argument, or one character.
enum class Direct : uint8_t { None, Abs, Sign, Int, Frac, Sqr, Max, Min, Mod, Len, Asc, Mid, Left, Right, Chr };

inline bool Is_Text_Direct(Direct d) { return d == Direct::Mid || d == Direct::Left || d == Direct::Right || d == Direct::Chr; }
// Direct calls that read their first argument as a text.
inline bool Reads_Text_Direct(Direct d) {
  return d == Direct::Len || d == Direct::Asc || d == Direct::Mid || d == Direct::Left || d == Direct::Right;
}

struct Direct_Row {
  std::string_view Name;
  int Arity;
  Direct Call;
};

// The number a directly computed function gives for u (and w, its second argument), into r.
// False where the reference way must answer: SQR of a negative, or a result outside
// [1E-8, 1E15) other than 0, where the function's own text is not the text of its rounded value.
bool Direct_Number(Direct call, double u, double w, double& r);
inline constexpr Direct_Row kDirect_Rows[] = {
    {"ABS", 1, Direct::Abs}, {"SGN", 1, Direct::Sign}, {"INT", 1, Direct::Int}, {"FRAC", 1, Direct::Frac},
    {"SQR", 1, Direct::Sqr}, {"MAX", 2, Direct::Max},  {"MIN", 2, Direct::Min}, {"MOD", 2, Direct::Mod},
    {"LEN", 1, Direct::Len}, {"ASC", 1, Direct::Asc}, {"MID$", 3, Direct::Mid}, {"LEFT$", 2, Direct::Left},
    {"RIGHT$", 2, Direct::Right}, {"CHR$", 1, Direct::Chr},
};

inline Comparison Comparison_Of(std::string_view text) {
  if (text == "=") return Comparison::Equal;
  if (text == "<") return Comparison::Less;
  if (text == ">") return Comparison::Greater;
  if (text == "<=" || text == "=<") return Comparison::Less_Equal;
  if (text == ">=" || text == "=>") return Comparison::Greater_Equal;
  if (text == "<>" || text == "><") return Comparison::Different;
  return Comparison::None;
}

struct Instr {
  Op Kind;
  char Letter = 0;        // Call, Element: the letter of the result
  Comparison Cmp = Comparison::None;
  int32_t Dst = -1, A = -1, B = -1;
  int32_t Binding = -1;   // loads and elements: the name in Plan::Names
  // Load_Text whose one reader is a direct call on its text: the variable's text is viewed
  // in place instead of copied (nothing changes a variable while an expression runs).
  bool View = false;
  int32_t Indexes = 0;    // Element: 1 or 2
  const Builtin* Fn = nullptr;
  Direct Direct_Call = Direct::None;
  int32_t Arity = 0;
  std::array<int32_t, Max_Function_Arguments> Args{};
};

// A name of the expression with the kind the plan was built for (0: not a variable).
struct Binding {
  int32_t Kind = 0;
  int32_t Entry = 0;
  void* Cell = nullptr;  // a scalar's number cell while the table generation is unchanged
  ArrayCells Array;      // an array's number cells, the same way
  Text Name;
};

struct Plan {
  // What a numeric replay reads comes first.
  bool Numeric = false;
  bool Never = false;  // always the reference engine: its answer does not come from a plan
  bool Busy = false;
  bool Final_Literal = false;  // a number plan that is one literal, whose text is its own
  bool Dans_Sub = false;
  int32_t Final = -1;           // the one slot left
  // The scope the bindings were found in.
  uint64_t Generation = 0;
  uint64_t Sub_Serial = 0;  // RunState::Sub_Serial when Sub was recorded
  std::vector<Instr> Code;
  std::vector<Binding> Names;
  // Numeric plans: the numbers of the slots before a run (the literals), and during it.
  std::vector<int32_t> Literal_Slots;  // the slots read before and written after: set back before a run
  std::vector<double> Num_Template;
  std::vector<double> Nums;
  std::vector<uint8_t> Truths;
  // The texts of the viewing text loads and of the text pieces, during a run.
  std::vector<std::string_view> Texts;
  Text Sub;
  Text Key;  // the expression text
  std::vector<Text> Token_Texts;
  std::vector<Value> Template;  // slots before the run: literals, names, operators
  int Failed_Builds = 0;
  std::vector<Value> Slots;  // the values of the current run
  // The slots a run changes that it does not load first: set back from the template before
  // each run (the others keep what the last run left, which the next one overwrites).
  std::vector<int32_t> Dirty;
  // Text plans of the form V$ + ... + ...: the binding of V$, -1 for other plans.
  int32_t Append_Binding = -1;
  std::array<Text, Max_Function_Arguments> Args;
};

// True when a scope recorded as (in a SUB, the SUB's name, the name's serial) is the running
// one. The names are compared only when the serials differ; an equal name takes the new serial.
inline bool Same_Sub_Scope(const RunState& run, bool dans_sub, const Text& sub, uint64_t& serial) {
  if (dans_sub != run.Dans_Sub) return false;
  if (!dans_sub || serial == run.Sub_Serial) return true;
  if (sub != run.Sub_Courante) return false;
  serial = run.Sub_Serial;
  return true;
}

// The names still have the kinds the plan was built for; their entries are found again when
// a declaration or FREE moved them or the SUB scope changed (eval/fast/fast_path.cpp).
enum class Bound { Yes, Rebuild };
Bound Rebind(Interpreter& in, Plan& p);

// Inline for the usual answer, the same table and scope.
[[gnu::always_inline]] inline Bound Check_Bindings(Interpreter& in, Plan& p) {
  if (p.Generation == in.vars.Generation() && Same_Sub_Scope(in.run, p.Dans_Sub, p.Sub, p.Sub_Serial))
    return Bound::Yes;
  return Rebind(in, p);
}

// The work area as the reference engine leaves it after a success: one token. Most answers
// follow another fast answer, which left it so already: only what differs is written.
[[gnu::always_inline]] inline void Settle(EvalWorkArea& area, char letter) {
  if (area.Signature.size() == 1) area.Signature[0] = letter;
  else area.Signature.assign(1, letter);
  if (!area.Value_List.empty()) area.Value_List.clear();
  area.Evaluation_Failed = false;
  if (!area.Evaluation_Detail.empty()) area.Evaluation_Detail.clear();
  area.Progress = false;
}

// The same for a numeric plan's number: its text is the one Format_Number writes, or the
// literal's own for a plan that is one literal.
[[gnu::always_inline]] inline void Settle_Number(EvalWorkArea& area, const Plan& p) {
  Settle(area, 'N');
  if (p.Final_Literal) {
    area.Result_Pending = false;
    area.Result = p.Token_Texts[0];
  } else {
    area.Result_Pending = true;
    area.Result_Number = p.Nums[static_cast<size_t>(p.Final)];
  }
}

struct Name_Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct PlanCache {
  std::unordered_map<Text, std::unique_ptr<Plan>, Name_Hash, std::equal_to<>> By_Text[3];
};

// Numeric plans (eval/fast/numeric_plan.cpp): a plan whose every step is on numbers and
// truths runs on plain doubles, without token texts. Compile_Numeric decides whether the
// built plan qualifies and prepares it; Run_Numeric replays it (false: ask the engine).
void Compile_Numeric(Plan& p, Mode mode);
bool Run_Numeric(Interpreter& in, Plan& p);

// The cells of the plan's scalar names for their current entries.
void Bind_Cells(Interpreter& in, Plan& p);

// The kept plan of a text (no memo, no build), nullptr when none (eval/fast/fast_path.cpp).
Plan* Find_Plan(FastState& f, Mode mode, std::string_view text);
// Replays a kept numeric plan: its names checked, its steps run; false when the engine must
// answer. On true the work area is as after a success with one token of `letter` ('N' or
// 'L'), and the value is in the final slot.
bool Replay_Numeric_Plan(Interpreter& in, Plan& p, char letter);

}  // namespace vel::fast
