// The DIM and FREE statements, and the declaration of the items of DIM and DIM_LOCAL lists:
// NAME, NAME(n) or NAME(n,m), each checked and created in turn, left to right.
#include <algorithm>
#include <span>

#include "eval/number_format.h"
#include "eval/text_scan.h"
#include "eval/variable_store.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "exec/keywords.h"

namespace vel {

namespace {

// A bound: a numeric expression rounded half to even. The store takes bounds of 0 or more.
int32_t Evaluate_Bound(Interpreter& in, std::string_view text) {
  double v = Number_Argument(in, Trim(text));
  int32_t bound = Round_To_Int32(v);
  if (v < 0 || bound < 0) Erreur_Execution(in, Err::Bad_Array_Size);
  return bound;
}

// Whether a composed local name is one of the current SUB's parameters.
bool Is_Parameter(const Interpreter& in, std::string_view local_name) {
  const auto& subs = in.run.Tableau_Sub.Entries;
  if (in.run.Index_Sub < 1 || static_cast<size_t>(in.run.Index_Sub) >= subs.size()) return false;
  const auto& params = subs[static_cast<size_t>(in.run.Index_Sub)].Param_Names;
  return std::find(params.begin(), params.end(), local_name) != params.end();
}

void Declare_Item(Interpreter& in, const Text& item, bool local) {
  VariableStore& vars = in.vars;
  const bool array = Ends_With(item, ")");
  const size_t open = item.find('(');
  if (array && open == Text::npos) Erreur_Execution(in, Err::Illegal_Variable_Name);
  // The name is everything before the first "(", blanks included, so "A (10)" is refused.
  const Text name = Upper(array ? std::string_view(item).substr(0, open) : std::string_view(item));
  if (!VariableStore::Valid_Variable_Name(name)) Erreur_Execution(in, Err::Illegal_Variable_Name);
  int32_t existing = 0;
  if (local ? vars.Find_Local_Variable(name, existing) : vars.Find_Variable(name, existing))
    Erreur_Execution(in, Err::Name_Already_Defined);
  const int32_t type = Element_Type_Of(name);
  const Text stored = local ? in.run.Sub_Courante + "!" + name : name;

  if (!array) {
    if (local && Is_Parameter(in, stored)) Erreur_Execution(in, Err::Variable_Is_Parameter);
    if (!vars.Create_Scalar(stored, type)) Erreur_Execution(in, Err::Too_Many_Variables);
    return;
  }

  const size_t close = item.find(')', open);
  const Text bounds = Trim(std::string_view(item).substr(open + 1, close - open - 1));
  const auto commas = std::count(bounds.begin(), bounds.end(), ',');
  if (commas >= 2) Erreur_Execution(in, Err::Too_Many_Dimensions);
  const int32_t kind = type + (commas == 1 ? Kind_Integer_2 - 1 : Kind_Integer_1 - 1);
  if (!local && VariableStore::Is_Function_Name(name, kind)) Erreur_Execution(in, Err::Name_Is_Function);
  const size_t comma = bounds.find(',');
  const int32_t n = Evaluate_Bound(in, std::string_view(bounds).substr(0, comma));
  const int32_t m = commas == 1 ? Evaluate_Bound(in, std::string_view(bounds).substr(comma + 1)) : 0;
  if (!vars.Create_Array(stored, kind, n, m)) Erreur_Execution(in, Err::Array_Capacity_Exceeded);
}

void Instruction_DIM(Interpreter& in) { Declare_Variables(in, in.run.Parametre[1], false); }

void Instruction_FREE(Interpreter& in) {
  VariableReference ref = in.vars.Resolve_Variable_Reference(in.run.Parametre[1]);
  if (!ref.Ok) Erreur_Execution(in, Err::Not_Defined_Variable);
  in.vars.Free_Variable(ref.Entry);
}

}  // namespace

void Declare_Variables(Interpreter& in, std::string_view list, bool local) {
  if (local && !in.run.Dans_Sub) Erreur_Execution(in, Err::Dim_Local_Without_Sub);
  Text rest(list), item;
  while (Extrait_Gauche_DIM(rest, item)) Declare_Item(in, item, local);
}

namespace {

constexpr Keyword Rows[] = {
    {"DIM", ArgShape::A1U, Instruction_DIM, {}},
    {"FREE", ArgShape::A1, Instruction_FREE, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Declarations() { return Rows; }

}  // namespace vel
