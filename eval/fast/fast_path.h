// The fast path in front of the reduction engine: compiled expression plans kept per text,
// and the switches that turn it off or check every answer against the reference engine.
//
// A plan is the sequence of reductions the reference engine applies to an expression, found
// once by running the engine's own rules on the expression's letters, and kept with the kinds
// of the variables it names. Replaying it computes the same values in the same order, with the
// same 15-digit rounding after every step; whatever the plan cannot answer exactly (a failure,
// a value that does not convert, a function with side effects, a changed variable kind) is
// answered by the reference engine, which then produces the exact failure and detail.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eval/text.h"
#include "eval/variable_store.h"

namespace vel {

struct Interpreter;

namespace fast {

enum class Mode : uint8_t { Number = 0, Text = 1, Logical = 2 };

// Faults a test plants in the fast path to show that the differential checks catch them.
enum class Planted_Fault : uint8_t {
  None,
  Addition_Subtracts,  // N+N computes left - right
  No_Rounding,         // results are not rounded to 15 digits
  Stale_Binding,       // plans keep their entry numbers after a declaration or FREE
  Line_Cache_Stale,    // the dispatcher's line cache ignores a changed line text
  Memo_Ignores_Text,   // a line's plan memo answers for another text of the same mode
  Direct_Call_Off_By_One,  // direct calls of the real functions add one to their result
  Statement_Cache_Stale,   // statement caches keep their entries after a declaration or FREE
  Append_Keeps_Quotes,     // appending in place ignores a quoted text the engine would strip
  Numeric_Less_Includes_Equal,  // numeric plans compare "<" as "<="
  Rounding_Memo_Unchecked,      // kept roundings answer for any number that falls in their row
  Item_Memo_Ignores_Text,       // a DATA item's plan memo answers for another text at its place
};

// A 15-digit rounding kept by the bits of the number rounded (Bits 0: an empty row; zero
// never comes here, being a whole number).
struct Rounding {
  uint64_t Bits = 0;
  double Value = 0;
};

// How an evaluation was answered.
enum class Answer : uint8_t {
  None,      // not by the fast path: ask the reference engine
  Replayed,  // by a kept plan
  Built,     // by a plan built just now: the caller checks it against the reference once
};

struct PlanCache;
struct Plan;

// A plan found for a line before, so that the line's next evaluation of the same text need
// not look it up by text. Valid while the plans' epoch is unchanged.
struct PlanMemo {
  Plan* P = nullptr;
  uint64_t Epoch = 0;
  Mode Kind = Mode::Number;
};

// What a statement found on its line the first time, for the next time: the names it looked
// up (by their text), the block table entry of its line. Each part is checked against the
// run, the variable table's generation and the SUB scope it was found in before use.
struct StatementCache {
  uint64_t Block_Run = 0;       // FastState::Run_Epoch when Block_Entry was found; 0: none
  int32_t Block_Entry = 0;      // FOR/WHILE/REPEAT/IF/SELECT entry of the line
  // A variable found by name (none while Generation is 0).
  Text Name;
  int32_t Entry = 0;
  int32_t Kind = 0;
  uint64_t Generation = 0;
  bool Dans_Sub = false;
  Text Sub;
  uint64_t Sub_Serial = 0;  // RunState::Sub_Serial when Sub was recorded
  // Assignment: the target's index texts.
  int Index_Count = 0;
  Text First, Second, Indexes;
  // SUB call: the call text, the SUB's entry in this run and the argument texts; the
  // parameters' entries, found in the table generation and scope of the variable part above.
  Text Call_Line;
  uint64_t Call_Run = 0;
  int32_t Call_Index = 0;
  std::vector<Text> Arguments;
  std::vector<int32_t> Parameter_Entries;
  std::vector<StoreValue> Values;  // the arguments' values of the call running, reused
  std::vector<PlanMemo> Argument_Plans;  // the arguments' plans, for a call made again
};

// A kept line's statement in a compiled form, for the statements that run most often in
// loops: an assignment to a scalar or of a number to an element, READ, RESTORE, FOR, NEXT, WHILE,
// END_WHILE, UNTIL, IF, ELSE, GOTO, GOSUB and RETURN (eval/fast/fast_lines.cpp). It holds what
// the statement would find each time (the variable's entry and cell, the block table entry,
// the plan of its expression), each part checked against the table generation, the SUB
// scope, the run and the plans' epoch.
struct FastLine {
  enum class Form : uint8_t {
    Unknown, None, Assign, Assign_Element, Call, End_Sub, Read, Restore, For, Next, While, End_While, Until, If_Block, If_Then, Else, Goto, Gosub, Return,
    Mark,  // END_IF, END_SELECT and REPEAT, which only mark places
  };
  // What each run of the line reads comes first, the texts used to set it up last.
  Form Kind = Form::Unknown;
  uint8_t Failures = 0;         // setups that found no compiled form; a few, then None
  bool Dans_Sub = false;
  int32_t Entry = 0, Var_Kind = 0;
  Plan* P = nullptr;            // the value or condition plan
  uint64_t Plan_Epoch = 0;
  void* Cell = nullptr;
  uint64_t Generation = 0;      // 0: the variable part is not set up
  uint64_t Sub_Serial = 0;  // RunState::Sub_Serial when Sub was recorded
  int32_t Block = 0;            // the block table entry of the line
  uint64_t Run = 0;
  // NEXT: the run in which its FOR entry was found to name its variable. Only the FOR of that
  // entry's line writes the name, always the same text, so it stays so for the run.
  uint64_t Name_Run = 0;
  // An assignment to an array element: its index texts and their plans (same epoch as P).
  // FOR: P is the plan of its start, P_First of its end, P_Second of its step.
  int Index_Count = 0;
  Plan* P_First = nullptr;
  Plan* P_Second = nullptr;
  uint64_t Index_Epoch = 0;
  ArrayCells Array;
  PlanMemo Text_Plan;           // a text assignment's value plan, checked by its text
  Text Sub;
  Text First, Second;
};

// A prepared line's recognition as the dispatcher made it, kept by line index: the keyword
// row, the upper-cased line and the argument texts. A prepared line never changes during a
// run, and the written text is compared before use, so a new program's lines are recognised
// afresh. The statement after THEN that a line runs again (Reexecuter) has a recognition of
// its own beside the line's, compared with the text given every time.
struct LineRecognition {
  // What the run loop reads at every line comes first.
  bool Valid = false;
  int32_t Code = 0;
  // The Loop_Epoch in which Written was found equal to the prepared line at this index: in
  // the same loop it still is, since prepared lines do not change during a run.
  uint64_t Same_As_Source = 0;
  FastLine Compiled;
  Text Written;                 // the line as written (the key)
  Text Upper;                   // Texte_Ligne after upper-casing
  const void* Entry = nullptr;  // the KeywordEntry recognised, nullptr for none
  std::array<Text, 6> Parametre;
  // A line without keyword: where its first "=" is in Upper (npos: none) and the target
  // before it, trimmed.
  size_t Equals = Text::npos;
  Text Target;
  // Plans of the line's expressions and what its statement found: [0] for the line itself,
  // [1] for the statement after THEN that it runs again (Reexecuter).
  std::array<std::array<PlanMemo, 4>, 2> Memo;
  std::array<uint8_t, 2> Memo_Next{};
  std::array<StatementCache, 2> Cache;
  // The recognition of the statement after THEN (its own Memo and Cache are not used: the
  // line's second ones are).
  std::unique_ptr<LineRecognition> Then;
};

// A DATA item remembered by its place: its plan, and where its text is on its DATA line and
// where the next item starts, as READ found them in run `Run` (DATA lines do not change
// during a run).
struct Data_Item {
  uint64_t Place = UINT64_MAX;
  PlanMemo Memo;
  uint64_t Run = 0;  // 0: the item's extent is not known
  size_t Offset = 0, Length = 0, Next = 0;
};

class FastState {
 public:
  FastState();
  ~FastState();
  FastState(const FastState&) = delete;
  FastState& operator=(const FastState&) = delete;

  // false: every evaluation and every line goes the reference way (VELTRIANE_REFERENCE=1).
  bool Enabled = true;
  // true: every fast answer is also computed by the reference engine and compared; the
  // reference answer is used and a difference is counted (differential tests, the fuzzer).
  bool Check = false;
  Planted_Fault Fault = Planted_Fault::None;
  // Check mode from the environment: a difference is reported on standard error and the
  // process aborts, so that any test run under it fails.
  bool Abort_On_Mismatch = false;

  uint64_t Mismatches = 0;
  Text First_Mismatch;  // the first difference found, for the test's message
  uint64_t Fast_Answers = 0;
  uint64_t Plans_Built = 0;

  std::vector<LineRecognition> Lines;  // by line index
  // DATA items by their place (the line index in the high half, the position in it), a row
  // per hash of the place; a place that finds another in its row takes the row.
  std::array<Data_Item, 1024> Data_Items{};
  // Roundings done by numeric plans, a row per hash of the bits (eval/fast/numeric_plan.cpp).
  std::array<Rounding, 256> Roundings{};
  // The line whose statement is running (-1: none) and its part (1: the Reexecuter text).
  int32_t Current_Line = -1;
  uint8_t Current_Part = 0;
  // Changes whenever a kept plan is destroyed, so memos never point at a freed plan.
  uint64_t Plan_Epoch = 1;
  // Changes at every run start: block table entries found before belong to another run.
  uint64_t Run_Epoch = 1;
  // Changes at every start of the run loop (also a queued event's nested one).
  uint64_t Loop_Epoch = 1;
  uint64_t Appends = 0;  // texts grown in place
  // When messages last ran (Desktop::Coarse_Tick_Ms); none yet at creation.
  uint64_t Last_Messages_Ms = 0;
  bool Messages_Ran = false;

  void Record_Mismatch(std::string_view what);
  // Forgets every plan (a new program, or a test that changes the rules under the plans).
  void Clear();

  std::unique_ptr<PlanCache> cache;
};

// Reads VELTRIANE_REFERENCE: "1" runs with the reference engine only, "check" compares every
// fast answer and every kept line recognition with the reference way's, and aborts on a
// difference.
void Configure_From_Environment(FastState& state);

// The fast answers. On Replayed or Built the result is in `out` and the work area holds what
// the reference engine leaves after a success (failure flag clear, detail empty, one token).
Answer Try_Number(Interpreter& in, std::string_view text, double& out);
Answer Try_Text(Interpreter& in, std::string_view text, Text& out);
Answer Try_Logical(Interpreter& in, std::string_view text, bool& out);
// The answer of a kept numeric plan, as Evaluate_Number gives it; false when there is none
// (no plan yet, one not on numbers, check mode, or a step the engine must answer), and the
// caller evaluates the usual way. A plan not on numbers is not run here, so the usual way is
// the only one that runs it. `memo`, when given, is the caller's own place for the plan
// found (a DATA item's), looked at before the line's memos and the table.
bool Try_Kept_Number(Interpreter& in, std::string_view text, double& out, PlanMemo* memo = nullptr);
// The answer of a kept text plan, as Evaluate_Text gives it; false when there is none yet
// (nothing is built here), in check mode, or when the plan cannot answer. `memo` as above.
// The answer is a view into the plan or into a variable's text, valid until the next
// evaluation or change of a variable.
bool Try_Kept_Text(Interpreter& in, std::string_view text, std::string_view& out, PlanMemo* memo = nullptr);

// The plan memo of the DATA item that starts at `pos` of DATA line `line`, nullptr when the
// fast path is off or in check mode. A READ line reads many items, more than its own memos
// hold; each item's text is compared with the plan's before use.
PlanMemo* Data_Item_Memo(Interpreter& in, int32_t line, size_t pos);
// The whole row of that item, nullptr the same way.
Data_Item* Data_Item_At(Interpreter& in, int32_t line, size_t pos);

// Marks the plan of the text as one the reference engine disagreed with: never used again.
void Disable_Plan(Interpreter& in, Mode mode, std::string_view text);

// The statement cache of the running statement's line and part, nullptr when the fast path
// is off or no line is running.
StatementCache* Statement_Cache(Interpreter& in);
// True when the cache's variable may be used as found: same run, same table generation,
// same SUB scope, and the same name text.
bool Variable_Still_Found(const Interpreter& in, const StatementCache& c, std::string_view name);
// Records the variable found by name in the cache.
void Remember_Variable(const Interpreter& in, StatementCache& c, std::string_view name, int32_t entry, int32_t kind);
// A block table entry remembered for the running line in this run, 0 when none.
int32_t Remembered_Block(const Interpreter& in);
void Remember_Block(Interpreter& in, int32_t entry);

// Runs the kept line's statement in its compiled form: true when it has run, false when the
// dispatcher must run it the usual way (nothing has changed then).
bool Run_Kept_Line(Interpreter& in, LineRecognition& line);
// The run loop's way for a line found equal to its kept recognition earlier in this loop
// (Kept_Line_Ready): the line run as Execute_Ligne would, by its compiled form or else the
// usual way from the recognition.
void Execute_Kept_Line(Interpreter& in, LineRecognition& kept);

// TEXT$ = TEXT$ + ...: when the value's plan is the variable `entry` followed by joins onto
// it, the pieces are evaluated and appended to the variable's cell in place (amortised
// constant time per byte) and true is returned; false when the reference way must assign.
bool Try_Append(Interpreter& in, std::string_view text, int32_t entry, PlanMemo* memo = nullptr);

}  // namespace fast
}  // namespace vel
