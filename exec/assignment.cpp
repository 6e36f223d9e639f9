// Assignment: TARGET = value, where the target is a simple variable or an element of a one-
// or two-index array. The dispatcher hands over the target from the upper-cased line and the
// value from the line as written, so that text literals keep their case.
#include "exec/assignment.h"

#include "eval/fast/fast_path.h"
#include "eval/number_format.h"
#include "eval/target_name.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"

namespace vel {

namespace {

int32_t Element_Type(int32_t kind) { return (kind - 1) % 3 + 1; }

// Evaluates an index expression rounded to the nearest integer (Bad_Arithmetic_Expression).
int32_t Evaluate_Index(Interpreter& in, std::string_view text) {
  double x = Number_Argument(in, text);
  return Round_To_Int32(x);
}

// The index checks by the entry found, while the table is the one it was found in; by the
// name, as the statement reads them, when an evaluation has changed the table since.
bool Index_Fits(Interpreter& in, const fast::StatementCache& c, std::string_view name, int32_t i) {
  if (c.Generation != in.vars.Generation()) return in.vars.Index_Valid(name, i);
  return i >= 0 && i <= in.vars.Bound_1(c.Entry);
}

bool Index_Fits_2(Interpreter& in, const fast::StatementCache& c, std::string_view name, int32_t i, int32_t j) {
  if (c.Generation != in.vars.Generation()) return in.vars.Index_Valid_2(name, i, j);
  return i >= 0 && i <= in.vars.Bound_1(c.Entry) && j >= 0 && j <= in.vars.Bound_2(c.Entry);
}

// The assignment of a line whose target was found before: the same steps from the index
// texts on, with the name checks (27, 28) already passed for this table and scope.
bool Assign_Found(Interpreter& in, const fast::StatementCache& c, std::string_view value) {
  const int32_t kind = c.Kind, entry = c.Entry;
  const std::string_view name = std::string_view(c.Name).substr(0, c.Name.find('('));
  if (c.Index_Count == 0) {
    if (kind < Kind_Integer || kind > Kind_Real) return false;
    if (kind == Kind_Text && fast::Try_Append(in, value, entry)) return true;
    // A number from a kept plan goes straight to the cell, converted as Write_Scalar does.
    double x = 0;
    if (kind != Kind_Text && fast::Try_Kept_Number(in, value, x)) {
      if (kind == Kind_Integer) {
        if (int32_t* cell = in.vars.Integer_Cell(entry)) {
          *cell = Round_To_Int32(x);
          return true;
        }
      } else if (double* cell = in.vars.Real_Cell(entry)) {
        *cell = x;
        return true;
      }
      StoreValue v;
      v.Kind = kind;
      v.Integer = Round_To_Int32(x);
      v.Real = x;
      in.vars.Write_Scalar(entry, v);
      return true;
    }
    in.vars.Write_Scalar(entry, Evaluate_For_Kind(in, value, kind));
    return true;
  }
  if (kind >= Kind_Integer_1 && kind <= Kind_Real_1) {
    int32_t i = Evaluate_Index(in, c.Indexes);
    if (!Index_Fits(in, c, name, i)) Erreur_Execution(in, Err::Array_Index_Overflow);
    in.vars.Write_Element(entry, i, Evaluate_For_Kind(in, value, kind));
    return true;
  }
  if (kind >= Kind_Integer_2 && kind <= Kind_Real_2) {
    if (c.Index_Count != 2) Erreur_Execution(in, Err::Bad_Index_Expression);
    int32_t i = Evaluate_Index(in, c.First);
    int32_t j = Evaluate_Index(in, c.Second);
    if (!Index_Fits_2(in, c, name, i, j)) Erreur_Execution(in, Err::Array_Index_Overflow);
    in.vars.Write_Element_2(entry, i, j, Evaluate_For_Kind(in, value, kind));
    return true;
  }
  return false;
}

}  // namespace

StoreValue Evaluate_For_Kind(Interpreter& in, std::string_view text, int32_t kind) {
  StoreValue v;
  v.Kind = Element_Type(kind);
  if (v.Kind == Kind_Text) {
    v.Str = Text_Argument(in, text);
    return v;
  }
  return Number_For_Kind(Number_Argument(in, text), kind);
}

StoreValue Number_For_Kind(double x, int32_t kind) {
  StoreValue v;
  v.Kind = Element_Type(kind);
  if (v.Kind == Kind_Integer) v.Integer = Round_To_Int32(x);
  else v.Real = x;
  return v;
}

// The errors come in a fixed order: the name (27), its declaration (28), then for an element
// the index text (31 when a two-index array has no comma), each index (29) and the bounds (30),
// and last the value.
bool Affectation(Interpreter& in, std::string_view target, std::string_view value) {
  fast::StatementCache* c = fast::Statement_Cache(in);
  if (c && fast::Variable_Still_Found(in, *c, target)) return Assign_Found(in, *c, value);
  const TargetName t = Split_Target(target, IndexClose::Last);
  if (!t.Well_Formed || !VariableStore::Valid_Variable_Name(t.Name)) Erreur_Execution(in, Err::Illegal_Variable_Name);
  int32_t entry = 0;
  if (!in.vars.Find_Variable(t.Name, entry)) Erreur_Execution(in, Err::Not_Defined_Variable);
  const int32_t kind = in.vars.Entry_Kind(entry);
  if (c) {
    // Found once: the next time this line assigns, the name and its entry are taken from here.
    fast::Remember_Variable(in, *c, target, entry, kind);
    c->Index_Count = t.Index_Count;
    c->Indexes.assign(t.Indexes);
    c->First.assign(t.First);
    c->Second.assign(t.Second);
    if (t.Index_Count == 0 && kind == Kind_Text && fast::Try_Append(in, value, entry)) return true;
  }

  if (t.Index_Count == 0) {
    if (kind < Kind_Integer || kind > Kind_Real) return false;
    in.vars.Write_Scalar(entry, Evaluate_For_Kind(in, value, kind));
    return true;
  }
  if (kind >= Kind_Integer_1 && kind <= Kind_Real_1) {
    // One index: the whole text is its expression, commas included.
    int32_t i = Evaluate_Index(in, t.Indexes);
    if (!in.vars.Index_Valid(t.Name, i)) Erreur_Execution(in, Err::Array_Index_Overflow);
    in.vars.Write_Element(entry, i, Evaluate_For_Kind(in, value, kind));
    return true;
  }
  if (kind >= Kind_Integer_2 && kind <= Kind_Real_2) {
    if (t.Index_Count != 2) Erreur_Execution(in, Err::Bad_Index_Expression);
    int32_t i = Evaluate_Index(in, t.First);
    int32_t j = Evaluate_Index(in, t.Second);
    if (!in.vars.Index_Valid_2(t.Name, i, j)) Erreur_Execution(in, Err::Array_Index_Overflow);
    in.vars.Write_Element_2(entry, i, j, Evaluate_For_Kind(in, value, kind));
    return true;
  }
  return false;
}

}  // namespace vel
