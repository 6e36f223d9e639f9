// Resolving a written target NAME, NAME(i) or NAME(i,j) to an entry and its indexes, for
// the statements that store into a variable named in their argument (FREE, READ, INPUT and
// the file readers). Failures come back as a text in the message language.
#include "eval/evaluator.h"
#include "eval/number_format.h"
#include "eval/target_name.h"
#include "eval/variable_store.h"
#include "exec/interpreter.h"

namespace vel {

namespace {

// A failure text is the message of the run-time error that names the fault.
Text Say(const Interpreter& in, Err e) { return Runtime_Message(e, in.err.Langue); }

// Evaluates one index text, rounded half to even; false with the failure text set: the
// expression error's message, " : " and the evaluator's detail.
bool Evaluate_Index(Interpreter& in, std::string_view text, int32_t& index, VariableReference& ref) {
  double v = Evaluate_Number(in, text);
  if (in.eval.Evaluation_Failed) {
    ref.Error_Text = Say(in, Err::Bad_Expression) + " : " + in.eval.Evaluation_Detail;
    return false;
  }
  index = Round_To_Int32(v);
  return true;
}

}  // namespace

VariableReference VariableStore::Resolve_Variable_Reference(std::string_view written) {
  Interpreter& in = in_;
  VariableReference ref;
  const Text text = Trim(written);
  const TargetName t = Split_Target(text, IndexClose::First);
  if (!t.Well_Formed) {
    ref.Error_Text = Say(in, Err::Illegal_Variable_Name);
    return ref;
  }
  ref.Name = Upper(t.Name);
  if (!Valid_Variable_Name(ref.Name)) {
    ref.Error_Text = Say(in, Err::Illegal_Variable_Name);
    return ref;
  }
  if (!Find_Variable(ref.Name, ref.Entry)) {
    ref.Error_Text = Say(in, Err::Not_Defined_Variable);
    return ref;
  }
  ref.Kind = Entry_Kind(ref.Entry);
  if (t.Index_Count == 0) {
    // An array named without indexes is accepted as the whole array.
    ref.Ok = true;
    return ref;
  }

  if (ref.Kind >= Kind_Integer_1 && ref.Kind <= Kind_Real_1) {
    if (!Evaluate_Index(in, t.Indexes, ref.I, ref)) return ref;
    if (!Index_Valid(ref.Name, ref.I)) {
      ref.Error_Text = Say(in, Err::Array_Index_Overflow);
      return ref;
    }
  } else if (ref.Kind >= Kind_Integer_2 && ref.Kind <= Kind_Real_2) {
    if (t.Index_Count != 2) {
      ref.Error_Text = Say(in, Err::Bad_Index_Expression);
      return ref;
    }
    if (!Evaluate_Index(in, t.First, ref.I, ref)) return ref;
    if (!Evaluate_Index(in, t.Second, ref.J, ref)) return ref;
    if (!Index_Valid_2(ref.Name, ref.I, ref.J)) {
      ref.Error_Text = Say(in, Err::Array_Index_Overflow);
      return ref;
    }
  } else {
    // A scalar written with indexes: no text, the caller raises its own error.
    return ref;
  }
  ref.Ok = true;
  return ref;
}

}  // namespace vel
