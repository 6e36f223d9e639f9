// SUB calls and returns. Parameters and locals are ordinary store variables named
// SUBNAME!NAME; a call assigns the parameters, pushes the calling line on Pile_Sub and jumps
// to the SUB line, END_SUB frees the locals and comes back.
#include "exec/sub_calls.h"

#include <algorithm>
#include <vector>

#include "eval/fast/fast_path.h"
#include "eval/text_scan.h"
#include "exec/assignment.h"
#include "exec/interpreter.h"
#include "exec/keywords.h"

namespace vel {

namespace {

// The last Tableau_Sub entry named `name`, 0 when none.
int32_t Find_Sub(const RunState& run, std::string_view name) {
  const auto& subs = run.Tableau_Sub;
  for (int32_t k = subs.Count; k >= 1; --k)
    if (static_cast<size_t>(k) < subs.Entries.size() && subs.Entries[static_cast<size_t>(k)].Name == name)
      return k;
  return 0;
}

// Element type of parameter p: the kind the structure check recorded, else the name's rule.
int32_t Parameter_Kind(const SubEntry& sub, int32_t p) {
  size_t k = static_cast<size_t>(p);
  if (k < sub.Param_Kinds.size() && sub.Param_Kinds[k] != 0) return sub.Param_Kinds[k];
  return k < sub.Param_Names.size() ? Element_Type_Of(sub.Param_Names[k]) : Kind_Real;
}

void Enter_Sub(Interpreter& in, int32_t index, const std::vector<StoreValue>& values, fast::StatementCache* c);

bool Is_Parameter(const SubEntry& sub, std::string_view name) {
  for (int32_t p = 1; p <= sub.Param_Count && static_cast<size_t>(p) < sub.Param_Names.size(); ++p)
    if (sub.Param_Names[static_cast<size_t>(p)] == name) return true;
  return false;
}

}  // namespace

void Appel_Sub(Interpreter& in, std::string_view line) {
  RunState& run = in.run;
  // A call line that ran before in this run: its SUB and its argument texts are known, and
  // so are the checks of its name and of its parameter count.
  fast::StatementCache* c = fast::Statement_Cache(in);
  if (c && c->Call_Run == in.fast->Run_Epoch && c->Call_Line == line) {
    const SubEntry& sub = run.Tableau_Sub.Entries[static_cast<size_t>(c->Call_Index)];
    // The line's own place for the values: no evaluation in between calls a SUB.
    std::vector<StoreValue>& values = c->Values;
    values.clear();
    for (int32_t p = 1; p <= sub.Param_Count; ++p)
      values.push_back(Evaluate_For_Kind(in, c->Arguments[static_cast<size_t>(p - 1)], Parameter_Kind(sub, p)));
    return Enter_Sub(in, c->Call_Index, values, c);
  }
  size_t open = line.find('(');
  if (line.empty() || line.back() != ')' || open == std::string_view::npos)
    Erreur_Execution(in, Err::Bad_Expression);
  Text name = Upper(line.substr(0, open));
  if (!VariableStore::Valid_Variable_Name(name)) Erreur_Execution(in, Err::Bad_Sub_Name);
  int32_t index = Find_Sub(run, name);
  if (index == 0) Erreur_Execution(in, Err::Unknown_Sub);
  const SubEntry& sub = run.Tableau_Sub.Entries[static_cast<size_t>(index)];

  // Every argument is evaluated before any parameter changes, so an argument that names a
  // parameter of the same SUB (a recursive call) still reads the caller's value, and a
  // failing call changes nothing.
  std::vector<StoreValue> values;
  std::vector<std::string_view> arguments;
  std::string_view rest = line.substr(open + 1, line.size() - open - 2);
  for (int32_t p = 1; p <= sub.Param_Count; ++p) {
    int comma = Position_Virgule_Entre_Parametres(rest);
    bool last = p == sub.Param_Count;
    if (last != (comma == 0)) Erreur_Execution(in, Err::Bad_Sub_Parameter_Count);
    std::string_view argument = last ? rest : rest.substr(0, static_cast<size_t>(comma - 1));
    values.push_back(Evaluate_For_Kind(in, argument, Parameter_Kind(sub, p)));
    arguments.push_back(argument);
    if (!last) rest = rest.substr(static_cast<size_t>(comma));
  }
  if (c) {
    c->Call_Line.assign(line);
    c->Call_Run = in.fast->Run_Epoch;
    c->Call_Index = index;
    c->Arguments.assign(arguments.begin(), arguments.end());
  }
  Enter_Sub(in, index, values, c);
}

bool Call_Kept(Interpreter& in, std::string_view line) {
  RunState& run = in.run;
  fast::StatementCache* c = fast::Statement_Cache(in);
  if (!c || c->Call_Run != in.fast->Run_Epoch || c->Call_Line != line) return false;
  const SubEntry& sub = run.Tableau_Sub.Entries[static_cast<size_t>(c->Call_Index)];
  const size_t count = static_cast<size_t>(std::max(sub.Param_Count, 0));
  if (run.Profondeur_Sub >= RunState::Max_Sub_Depth || !fast::Variable_Still_Found(in, *c, c->Call_Line) ||
      c->Parameter_Entries.size() != count)
    return false;
  // Numeric plans have no side effects: a call that declines after some of its arguments is
  // evaluated again from the start the usual way, with the same values.
  c->Argument_Plans.resize(count);
  std::vector<StoreValue>& values = c->Values;
  values.clear();
  for (int32_t p = 1; p <= sub.Param_Count; ++p) {
    const int32_t kind = Parameter_Kind(sub, p);
    double x = 0;
    if ((kind - 1) % 3 + 1 == Kind_Text ||
        !fast::Try_Kept_Number(in, c->Arguments[static_cast<size_t>(p - 1)], x, &c->Argument_Plans[static_cast<size_t>(p - 1)]))
      return false;
    values.push_back(Number_For_Kind(x, kind));
  }
  Enter_Sub(in, c->Call_Index, values, c);
  return true;
}

namespace {

// The call itself, once every argument has its value: the parameters take them, the calling
// line goes on Pile_Sub and the run continues at the SUB line.
void Enter_Sub(Interpreter& in, int32_t index, const std::vector<StoreValue>& values, fast::StatementCache* c) {
  RunState& run = in.run;
  const SubEntry& sub = run.Tableau_Sub.Entries[static_cast<size_t>(index)];
  // Pile_Sub holds 1000 calls; a deeper nesting (a SUB calling itself without end) is the
  // same failure as too deep a GOSUB nesting.
  if (run.Profondeur_Sub >= RunState::Max_Sub_Depth) Erreur_Structure(in, StructErr::Too_Much_Nesting);

  // The parameters' entries as this line found them last, while the table and the caller's
  // scope are the same (the call line names one SUB for the run).
  const bool kept = c && fast::Variable_Still_Found(in, *c, c->Call_Line) &&
                    c->Parameter_Entries.size() == static_cast<size_t>(std::max(sub.Param_Count, 0));
  std::vector<int32_t> found;
  if (!kept) {
    for (int32_t p = 1; p <= sub.Param_Count; ++p) {
      int32_t entry = 0;
      size_t k = static_cast<size_t>(p);
      if (k >= sub.Param_Names.size() || !in.vars.Find_Variable(sub.Param_Names[k], entry))
        Erreur_Execution(in, Err::Not_Defined_Variable);  // the program freed the parameter's variable
      found.push_back(entry);
    }
    if (c) {
      fast::Remember_Variable(in, *c, c->Call_Line, 0, 0);
      c->Parameter_Entries = found;
    }
  }
  const std::vector<int32_t>& entries = kept ? c->Parameter_Entries : found;
  for (size_t k = 0; k < entries.size(); ++k) in.vars.Write_Scalar(entries[k], values[k]);

  run.Dans_Sub = true;
  run.Index_Sub = index;
  run.Set_Sub_Courante(sub.Name);
  ++run.Profondeur_Sub;
  run.Pile_Sub[static_cast<size_t>(run.Profondeur_Sub)] = run.Ligne_Courante;
  run.Noms_Sub.push_back(sub.Name);
  run.Ligne_Courante = sub.Sub_Line;
}

}  // namespace

void Instruction_END_SUB(Interpreter& in) {
  RunState& run = in.run;
  if (!run.Dans_Sub || run.Profondeur_Sub <= 0) Erreur_Execution(in, Err::End_Sub_Without_Call);

  // Free the locals of the SUB being left; from the last entry down, so that the entries
  // still to be examined keep their numbers.
  const SubEntry* sub = run.Index_Sub >= 1 && static_cast<size_t>(run.Index_Sub) < run.Tableau_Sub.Entries.size()
                            ? &run.Tableau_Sub.Entries[static_cast<size_t>(run.Index_Sub)]
                            : nullptr;
  // This line left this SUB before with nothing to free, and no entry has been declared or
  // freed since: there is nothing to free now either.
  fast::StatementCache* c = fast::Statement_Cache(in);
  const uint64_t generation = in.vars.Generation();
  if (!(c && c->Generation == generation && c->Entry == run.Index_Sub && c->Name == run.Sub_Courante)) {
    bool freed = false;
    const Text prefix = run.Sub_Courante + "!";
    for (int32_t e = in.vars.Count(); e >= 1; --e) {
      const std::string_view name = in.vars.Entry_Name_View(e);
      if (Starts_With(name, prefix) && !(sub && Is_Parameter(*sub, name))) {
        in.vars.Free_Variable(e);
        freed = true;
      }
    }
    if (c && !freed) {
      c->Name = run.Sub_Courante;
      c->Entry = run.Index_Sub;
      c->Generation = generation;
    }
  }

  run.Ligne_Courante = run.Pile_Sub[static_cast<size_t>(run.Profondeur_Sub)];
  --run.Profondeur_Sub;
  if (!run.Noms_Sub.empty()) run.Noms_Sub.pop_back();
  if (run.Profondeur_Sub == 0 || run.Noms_Sub.empty()) {
    run.Dans_Sub = false;
    return;
  }
  run.Set_Sub_Courante(run.Noms_Sub.back());
  run.Index_Sub = Find_Sub(run, run.Sub_Courante);
}

void Instruction_DIM_LOCAL(Interpreter& in) {
  if (!in.run.Dans_Sub) Erreur_Execution(in, Err::Dim_Local_Without_Sub);
  Declare_Variables(in, in.run.Parametre[1], true);
}

namespace {

constexpr Keyword Rows[] = {
    {"END_SUB", ArgShape::None, Instruction_END_SUB, {}},
    {"EXIT_SUB", ArgShape::None, Instruction_END_SUB, "END_SUB"},
    {"DIM_LOCAL", ArgShape::A1U, Instruction_DIM_LOCAL, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Sub_Calls() { return Rows; }

}  // namespace vel
