// STUB: replaced by the scanner and reduction engine.
#include "eval/evaluator.h"
#include "exec/interpreter.h"
namespace vel {
double Evaluate_Number(Interpreter& in, std::string_view) { in.eval.Clear(); in.eval.Evaluation_Failed = true; return 0; }
Text Evaluate_Text(Interpreter& in, std::string_view) { in.eval.Clear(); in.eval.Evaluation_Failed = true; return {}; }
bool Evaluate_Logical(Interpreter& in, std::string_view) { in.eval.Clear(); in.eval.Evaluation_Failed = true; return false; }
const Text& Result_Text(const Interpreter& in) { return in.eval.Result; }
bool Scan_Expression(Interpreter&, std::string_view) { return false; }
void Substitute_Addresses(Interpreter&) {}
void Substitute_Scalars(Interpreter&) {}
void Strip_Quotes(Interpreter&) {}
void Normalise_Decimal_Separator(Interpreter&) {}
void Reduce_Expression(Interpreter&) {}
void Reduce_Logical(Interpreter&) {}
void Set_Evaluation_Failure(Interpreter& in, const char* en, const char* fr) {
  in.eval.Evaluation_Failed = true;
  in.eval.Evaluation_Detail = in.err.Langue == Language::French ? fr : en;
}
}  // namespace vel
