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
#include <vector>

#include "eval/text.h"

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
};

// How an evaluation was answered.
enum class Answer : uint8_t {
  None,      // not by the fast path: ask the reference engine
  Replayed,  // by a kept plan
  Built,     // by a plan built just now: the caller checks it against the reference once
};

struct PlanCache;

// A prepared line's recognition as the dispatcher made it, kept by line index: the keyword
// row, the upper-cased line and the argument texts. A prepared line never changes during a
// run, and the written text is compared before use, so a new program's lines are recognised
// afresh; lines given by Reexecuter are never kept.
struct LineRecognition {
  bool Valid = false;
  Text Written;                 // the line as written (the key)
  Text Upper;                   // Texte_Ligne after upper-casing
  const void* Entry = nullptr;  // the KeywordEntry recognised, nullptr for none
  int32_t Code = 0;
  std::array<Text, 6> Parametre;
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
  // When messages last ran (Desktop::Tick_Ms); none yet at creation.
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

// Marks the plan of the text as one the reference engine disagreed with: never used again.
void Disable_Plan(Interpreter& in, Mode mode, std::string_view text);

}  // namespace fast
}  // namespace vel
