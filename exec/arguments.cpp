// Statement arguments: evaluate, and raise the statement's error on failure.
#include "exec/arguments.h"

#include "eval/evaluator.h"
#include "exec/interpreter.h"

namespace vel {

double Number_Argument(Interpreter& in, std::string_view text, Err error) {
  double x = Evaluate_Number(in, text);
  // The failure flag lives in the interpreter, not in x, so it is tested before anything else
  // evaluates; callers use the result unchecked.
  if (in.eval.Evaluation_Failed) Erreur_Execution(in, error);
  return x;
}

Text Text_Argument(Interpreter& in, std::string_view text, Err error) {
  Text t = Evaluate_Text(in, text);
  if (in.eval.Evaluation_Failed) Erreur_Execution(in, error);
  return t;
}

bool Logical_Argument(Interpreter& in, std::string_view text, Err error) {
  bool b = Evaluate_Logical(in, text);
  // Without this test a failed condition could pass for a plain false, and IF or WHILE would jump
  // past its block.
  if (in.eval.Evaluation_Failed) Erreur_Execution(in, error);
  return b;
}

}  // namespace vel
