// The three evaluation entry points: each clears the work area, scans the text, reduces it
// and succeeds when exactly one token is left. They never raise errors: on failure they
// return 0, the empty text or false with Evaluation_Failed set and the detail left for the
// caller's message.
#include "eval/evaluator.h"

#include "eval/number_format.h"
#include "exec/interpreter.h"

namespace vel {

namespace {

bool One_Token_Left(const EvalWorkArea& area) {
  return !area.Evaluation_Failed && area.Signature.size() == 1;
}

}  // namespace

double Evaluate_Number(Interpreter& in, std::string_view text) {
  EvalWorkArea& area = in.eval;
  area.Clear();
  area.Result.clear();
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

Text Evaluate_Text(Interpreter& in, std::string_view text) {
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

bool Evaluate_Logical(Interpreter& in, std::string_view text) {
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

const Text& Result_Text(const Interpreter& in) { return in.eval.Result; }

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
