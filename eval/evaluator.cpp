// The three evaluation entry points: each clears the work area, scans the text, reduces it
// and succeeds when exactly one token is left. They never raise errors: on failure they
// return 0, the empty text or false with Evaluation_Failed set and the detail left for the
// caller's message.
#include "eval/evaluator.h"

#include <cstring>

#include "eval/fast/fast_path.h"
#include "eval/number_format.h"
#include "exec/interpreter.h"

namespace vel {

namespace {

bool One_Token_Left(const EvalWorkArea& area) {
  return !area.Evaluation_Failed && area.Signature.size() == 1;
}

}  // namespace

double Reference_Number(Interpreter& in, std::string_view text) {
  EvalWorkArea& area = in.eval;
  area.Clear();
  area.Result.clear();
  area.Result_Pending = false;
  if (!Scan_Expression(in, Trim(text))) return 0;
  Reduce_Expression(in);
  // The last token is read whatever its letter, so a text holding digits is a number. One that
  // does not convert (INF, NAN, a name, 1.2.3) fails without a detail of its own.
  double value = 0;
  if (!One_Token_Left(area) || !Parse_Number(area.Value_List[0], value)) {
    area.Evaluation_Failed = true;
    return 0;
  }
  area.Result = area.Value_List[0];
  return value;
}

Text Reference_Text(Interpreter& in, std::string_view text) {
  EvalWorkArea& area = in.eval;
  area.Clear();
  if (!Scan_Expression(in, text)) return {};
  Reduce_Expression(in);
  if (!One_Token_Left(area)) {
    area.Evaluation_Failed = true;
    return {};
  }
  Text result = std::move(area.Value_List[0]);
  if (result.size() >= 3 && result.front() == '"' && result.back() == '"') {
    result.pop_back();
    result.erase(0, 1);
  }
  area.Value_List[0] = result;
  return result;
}

bool Reference_Logical(Interpreter& in, std::string_view text) {
  EvalWorkArea& area = in.eval;
  area.Clear();
  if (!Scan_Expression(in, text)) return false;
  Reduce_Expression(in);
  Reduce_Logical(in);
  const bool is_true = One_Token_Left(area) && area.Value_List[0] == "T";
  if (!is_true && !(One_Token_Left(area) && area.Value_List[0] == "F")) {
    area.Evaluation_Failed = true;
    return false;
  }
  return is_true;
}

const Text& Result_Text(const Interpreter& in) {
  const EvalWorkArea& area = in.eval;
  if (area.Result_Pending) {
    area.Result = Format_Number(area.Result_Number);
    area.Result_Pending = false;
  }
  return area.Result;
}

// ---- The fast path in front ----------------------------------------------------------------

namespace {

bool Same_Number(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A fast answer checked against the reference engine: once for every plan just built, and
// always in check mode. The reference answer is the one returned; a difference disables the
// plan and is counted.
template <typename T, typename Reference, typename Same>
T Checked(Interpreter& in, fast::Mode mode, std::string_view text, T fast_value, Reference reference, Same same) {
  const Text fast_result = mode == fast::Mode::Number ? Result_Text(in) : Text();
  T value = reference(in, text);
  const bool agree = !in.eval.Evaluation_Failed && same(value, fast_value) &&
                     (mode != fast::Mode::Number || Result_Text(in) == fast_result);
  if (!agree) {
    fast::Disable_Plan(in, mode, text);
    in.fast->Record_Mismatch(Text(mode == fast::Mode::Number ? "number " : mode == fast::Mode::Text ? "text " : "logical ") +
                             Text(text) + (in.eval.Evaluation_Failed ? ": the reference engine fails" : ": the values differ"));
  }
  return value;
}

}  // namespace

double Evaluate_Number(Interpreter& in, std::string_view text) {
  fast::FastState& f = *in.fast;
  if (f.Enabled) {
    double v = 0;
    const fast::Answer a = fast::Try_Number(in, text, v);
    if (a == fast::Answer::Replayed && !f.Check) return v;
    if (a != fast::Answer::None)
      return Checked(in, fast::Mode::Number, text, v, Reference_Number, Same_Number);
  }
  return Reference_Number(in, text);
}

Text Evaluate_Text(Interpreter& in, std::string_view text) {
  fast::FastState& f = *in.fast;
  if (f.Enabled) {
    Text v;
    const fast::Answer a = fast::Try_Text(in, text, v);
    if (a == fast::Answer::Replayed && !f.Check) return v;
    if (a != fast::Answer::None)
      return Checked(in, fast::Mode::Text, text, std::move(v), Reference_Text,
                     [](const Text& x, const Text& y) { return x == y; });
  }
  return Reference_Text(in, text);
}

bool Evaluate_Logical(Interpreter& in, std::string_view text) {
  fast::FastState& f = *in.fast;
  if (f.Enabled) {
    bool v = false;
    const fast::Answer a = fast::Try_Logical(in, text, v);
    if (a == fast::Answer::Replayed && !f.Check) return v;
    if (a != fast::Answer::None)
      return Checked(in, fast::Mode::Logical, text, v, Reference_Logical, [](bool x, bool y) { return x == y; });
  }
  return Reference_Logical(in, text);
}

namespace {

struct Detail_Row {
  const char* English;
  const char* French;
};

constexpr Detail_Row Detail_Rows[] = {
#define VEL_FAILURE_DETAIL(name, english, french) {english, french},
#include "eval/failure_details.h"
};

}  // namespace

Text Detail_Text(Detail d, Language lang) {
  const Detail_Row& row = Detail_Rows[static_cast<size_t>(d)];
  return lang == Language::French ? row.French : row.English;
}

void Set_Evaluation_Failure(Interpreter& in, Detail d) {
  in.eval.Evaluation_Failed = true;
  in.eval.Evaluation_Detail = Detail_Text(d, in.err.Langue);
}

}  // namespace vel
