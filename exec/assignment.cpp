// Assignment: TARGET = value, where the target is a simple variable or an element of a one-
// or two-index array. The target comes from the upper-cased line, the value from the line as
// written so that text literals keep their case.
#include "exec/assignment.h"

#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "exec/splitters.h"

namespace vel {

namespace {

int32_t Element_Type(int32_t kind) { return (kind - 1) % 3 + 1; }

// Evaluates an index expression rounded to the nearest integer (Bad_Arithmetic_Expression).
int32_t Evaluate_Index(Interpreter& in, std::string_view text) {
  double x = Number_Argument(in, text);
  return Round_To_Int32(x);
}

}  // namespace

StoreValue Evaluate_For_Kind(Interpreter& in, std::string_view text, int32_t kind) {
  StoreValue v;
  v.Kind = Element_Type(kind);
  if (v.Kind == Kind_Text) {
    v.Str = Text_Argument(in, text);
    return v;
  }
  double x = Number_Argument(in, text);
  if (v.Kind == Kind_Integer) v.Integer = Round_To_Int32(x);
  else v.Real = x;
  return v;
}

bool Affectation(Interpreter& in) {
  const RunState& run = in.run;
  size_t equals = run.Texte_Ligne.find('=');
  Text target = Trim(std::string_view(run.Texte_Ligne).substr(0, equals));
  std::string_view value = std::string_view(run.Ligne_Ecrite).substr(equals + 1);

  if (!Ends_With(target, ")")) {
    if (!VariableStore::Valid_Variable_Name(target)) Erreur_Execution(in, Err::Illegal_Variable_Name);
    int32_t entry = 0;
    if (!in.vars.Find_Variable(target, entry)) Erreur_Execution(in, Err::Not_Defined_Variable);
    int32_t kind = in.vars.Entry_Kind(entry);
    if (kind < Kind_Integer || kind > Kind_Real) return false;
    in.vars.Write_Scalar(entry, Evaluate_For_Kind(in, value, kind));
    return true;
  }

  size_t open = target.find('(');
  if (open == Text::npos) Erreur_Execution(in, Err::Illegal_Variable_Name);
  Text name = target.substr(0, open);
  if (!VariableStore::Valid_Variable_Name(name)) Erreur_Execution(in, Err::Illegal_Variable_Name);
  int32_t entry = 0;
  if (!in.vars.Find_Variable(name, entry)) Erreur_Execution(in, Err::Not_Defined_Variable);
  int32_t kind = in.vars.Entry_Kind(entry);
  std::string_view index = std::string_view(target).substr(open + 1, target.size() - open - 2);

  if (kind >= Kind_Integer_1 && kind <= Kind_Real_1) {
    // One index: the whole text is its expression, commas included.
    int32_t i = Evaluate_Index(in, index);
    if (!in.vars.Index_Valid(name, i)) Erreur_Execution(in, Err::Array_Index_Overflow);
    in.vars.Write_Element(entry, i, Evaluate_For_Kind(in, value, kind));
    return true;
  }
  if (kind >= Kind_Integer_2 && kind <= Kind_Real_2) {
    size_t comma = First_Comma_At_Depth_0(index);
    if (comma == std::string_view::npos) Erreur_Execution(in, Err::Bad_Index_Expression);
    int32_t i = Evaluate_Index(in, index.substr(0, comma));
    int32_t j = Evaluate_Index(in, index.substr(comma + 1));
    if (!in.vars.Index_Valid_2(name, i, j)) Erreur_Execution(in, Err::Array_Index_Overflow);
    in.vars.Write_Element_2(entry, i, j, Evaluate_For_Kind(in, value, kind));
    return true;
  }
  return false;
}

}  // namespace vel
