// Compiled forms of the statements that loops run most: a value assigned to a scalar, a
// number to an element, READ, RESTORE, FOR, NEXT, WHILE, END_WHILE, UNTIL, IF, ELSE, GOTO,
// GOSUB, RETURN, a SUB call made again and END_SUB, run from what the line found the first
// time; the run loop's way for a kept line; and the statement caches that the statements
// themselves keep.
//
// Each form does what its statement does in the common case and declines everything else
// before it has changed anything: a variable not found or of another kind, a block table entry
// without partner, an expression without a numeric plan. The dispatcher then runs the line the
// usual way, which raises the statement's error where there is one. What a form keeps is
// checked before use: the variable's entry and cell against the table generation and the SUB
// scope, the block entry against the run (the tables are rebuilt at each run start), the plan
// against the plans' epoch.
#include <cstdint>
#include <new>

#include "eval/fast/plan.h"
#include "eval/number_format.h"
#include "eval/target_name.h"
#include "eval/variable_store.h"
#include "exec/arguments.h"
#include "exec/control_flow.h"
#include "exec/data_read.h"
#include "exec/dispatcher.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "exec/keywords.h"
#include "exec/labels.h"
#include "exec/sub_calls.h"

namespace vel::fast {

namespace {

using Form = FastLine::Form;

// Setups that find nothing to compile before a line is left to the usual way for good.
constexpr uint8_t Max_Setup_Failures = 8;

Form Form_Of(const LineRecognition& line) {
  const auto* entry = static_cast<const KeywordEntry*>(line.Entry);
  if (!entry) {
    // A line without keyword or "=" that ends with ")" is a SUB call (a label ends with ":").
    if (line.Equals == Text::npos) return !line.Upper.empty() && line.Upper.back() == ')' ? Form::Call : Form::None;
    return !line.Target.empty() && line.Target.back() == ')' ? Form::Assign_Element : Form::Assign;
  }
  const auto run = entry->Row->Run;
  if (run == Instruction_FOR) return Form::For;
  if (run == Instruction_NEXT) return Form::Next;
  if (run == Instruction_READ) return Form::Read;
  if (run == Instruction_RESTORE) return Form::Restore;
  if (run == Instruction_END_SUB) return Form::End_Sub;
  if (run == Instruction_WHILE) return Form::While;
  if (run == Instruction_END_WHILE) return Form::End_While;
  if (run == Instruction_UNTIL) return Form::Until;
  if (run == Instruction_IF) return line.Parametre[2].empty() ? Form::If_Block : Form::If_Then;
  if (run == Instruction_ELSE) return Form::Else;
  if (run == Instruction_GOTO) return Form::Goto;
  if (run == Instruction_GOSUB) return Form::Gosub;
  if (run == Instruction_RETURN) return Form::Return;
  if (run == Instruction_END_IF || run == Instruction_END_SELECT || run == Instruction_REPEAT) return Form::Mark;
  return Form::None;
}

[[gnu::always_inline]] inline bool Scope_Unchanged(const Interpreter& in, FastLine& c) {
  if (in.fast->Fault == Planted_Fault::Statement_Cache_Stale && c.Generation != 0) return true;
  return c.Generation == in.vars.Generation() && Same_Sub_Scope(in.run, c.Dans_Sub, c.Sub, c.Sub_Serial);
}

// The scalar `name` as the statement finds it; false when it is none (the usual way reports).
// A text scalar is found when `text` allows it; it has no number cell.
bool Find_Scalar(Interpreter& in, FastLine& c, std::string_view name, bool text = false) {
  int32_t entry = 0;
  if (!in.vars.Find_Variable(name, entry)) return false;
  const int32_t kind = in.vars.Entry_Kind(entry);
  void* cell = kind == Kind_Integer ? static_cast<void*>(in.vars.Integer_Cell(entry))
               : kind == Kind_Real  ? static_cast<void*>(in.vars.Real_Cell(entry))
                                    : nullptr;
  if (!cell && !(text && kind == Kind_Text)) return false;
  c.Entry = entry;
  c.Var_Kind = kind;
  c.Cell = cell;
  c.Generation = in.vars.Generation();
  c.Dans_Sub = in.run.Dans_Sub;
  if (c.Dans_Sub) c.Sub = in.run.Sub_Courante;
  else c.Sub.clear();
  c.Sub_Serial = in.run.Sub_Serial;
  return true;
}

// The numeric plan of the text, kept since it was built and checked by the usual way.
bool Find_Numeric_Plan(FastState& f, FastLine& c, Mode mode, std::string_view text) {
  if (c.P && c.Plan_Epoch == f.Plan_Epoch) return c.P->Numeric;
  Plan* p = Find_Plan(f, mode, text);
  if (!p || !p->Numeric) return false;
  c.P = p;
  c.Plan_Epoch = f.Plan_Epoch;
  return true;
}

// The value of an assignment: the line as written after its "=".
std::string_view Assigned_Value(const LineRecognition& line) {
  return std::string_view(line.Written).substr(line.Equals + 1);
}

// The same for an assignment's value, whose text is found only when the plan is not kept.
[[gnu::always_inline]] inline bool Find_Numeric_Plan(FastState& f, FastLine& c, Mode mode, const LineRecognition& line) {
  if (c.P && c.Plan_Epoch == f.Plan_Epoch) return c.P->Numeric;
  return Find_Numeric_Plan(f, c, mode, Assigned_Value(line));
}

// The first entry of a block table whose field is this line (0 when none; a partner field
// never matches line 0), kept for the run.
template <typename E>
int32_t Block_Of(Interpreter& in, FastLine& c, const RunTable<E>& table, int32_t E::*field, bool partner) {
  if (c.Run == in.fast->Run_Epoch && c.Block != 0) return c.Block;
  const int32_t line = in.run.Ligne_Courante;
  int32_t n = 0;
  if (!(partner && line == 0))
    for (int32_t k = 1; k <= table.Count && n == 0; ++k)
      if (table.Entries[static_cast<size_t>(k)].*field == line) n = k;
  c.Block = n;
  c.Run = in.fast->Run_Epoch;
  return n;
}

// A condition from its numeric plan; false in `ok` when the plan cannot answer.
bool Condition(Interpreter& in, FastLine& c, std::string_view text, bool& ok) {
  ok = Find_Numeric_Plan(*in.fast, c, Mode::Logical, text) && Replay_Numeric_Plan(in, *c.P, 'L');
  return ok && c.P->Truths[static_cast<size_t>(c.P->Final)] != 0;
}

// An index as the assignment evaluates it, from the index text's numeric plan.
bool Index_Value(Interpreter& in, Plan* p, int32_t& out) {
  if (!p || !Replay_Numeric_Plan(in, *p, 'N')) return false;
  out = Round_To_Int32(p->Nums[static_cast<size_t>(p->Final)]);
  return true;
}

// NAME(i) = value and NAME(i, j) = value on a numeric array: the indexes, their bounds, the
// value, in the statement's order; any failure is left to the usual way.
bool Assign_Element(Interpreter& in, LineRecognition& line, FastLine& c) {
  FastState& f = *in.fast;
  if (!Scope_Unchanged(in, c)) {
    const TargetName t = Split_Target(line.Target, IndexClose::Last);
    int32_t entry = 0;
    if (!t.Well_Formed || !VariableStore::Valid_Variable_Name(t.Name) || !in.vars.Find_Variable(t.Name, entry))
      return false;
    const int32_t kind = in.vars.Entry_Kind(entry);
    const bool one = kind == Kind_Integer_1 || kind == Kind_Real_1;
    const bool two = kind == Kind_Integer_2 || kind == Kind_Real_2;
    if (!(one || (two && t.Index_Count == 2))) return false;
    c.Entry = entry;
    c.Var_Kind = kind;
    c.Array = in.vars.Array_Cells(entry);
    c.Index_Count = one ? 1 : 2;
    c.First.assign(one ? t.Indexes : t.First);
    c.Second.assign(one ? std::string_view() : t.Second);
    c.Index_Epoch = 0;
    c.Generation = in.vars.Generation();
    c.Dans_Sub = in.run.Dans_Sub;
    if (c.Dans_Sub) c.Sub = in.run.Sub_Courante;
    else c.Sub.clear();
    c.Sub_Serial = in.run.Sub_Serial;
  }
  if (c.Index_Epoch != f.Plan_Epoch) {
    c.P_First = Find_Plan(f, Mode::Number, c.First);
    c.P_Second = c.Index_Count == 2 ? Find_Plan(f, Mode::Number, c.Second) : nullptr;
    if (!c.P_First || !c.P_First->Numeric || (c.Index_Count == 2 && (!c.P_Second || !c.P_Second->Numeric))) return false;
    c.Index_Epoch = f.Plan_Epoch;
  }
  int32_t i = 0, j = 0;
  if (!Index_Value(in, c.P_First, i)) return false;
  if (c.Index_Count == 2 && !Index_Value(in, c.P_Second, j)) return false;
  const int64_t cell = c.Array.Cell(i, j);
  if (cell < 0 || c.Array.Type == 0) return false;  // out of bounds: error 30 the usual way
  if (!Find_Numeric_Plan(f, c, Mode::Number, line) || !Replay_Numeric_Plan(in, *c.P, 'N')) return false;
  const double x = c.P->Nums[static_cast<size_t>(c.P->Final)];
  if (c.Array.Type == Kind_Integer) static_cast<int32_t*>(c.Array.Base)[cell] = Round_To_Int32(x);
  else static_cast<double*>(c.Array.Base)[cell] = x;
  return true;
}

[[gnu::always_inline]] inline bool Assign(Interpreter& in, LineRecognition& line, FastLine& c) {
  if (!Scope_Unchanged(in, c)) {
    if (line.Target.find('(') != Text::npos || !VariableStore::Valid_Variable_Name(line.Target)) {
      c.Kind = Form::None;
      return false;
    }
    if (!Find_Scalar(in, c, line.Target, true)) return false;
  }
  if (c.Var_Kind == Kind_Text) {
    // A text: grown in place when the value is this text joined with more, else from the
    // value's kept plan; the usual way evaluates (and builds the plan) otherwise.
    const std::string_view value = Assigned_Value(line);
    if (Try_Append(in, value, c.Entry, &c.Text_Plan)) return true;
    std::string_view out;
    if (!Try_Kept_Text(in, value, out, &c.Text_Plan)) return false;
    in.vars.Write_Text(c.Entry, out);
    return true;
  }
  if (!Find_Numeric_Plan(*in.fast, c, Mode::Number, line) || !Replay_Numeric_Plan(in, *c.P, 'N')) return false;
  const double x = c.P->Nums[static_cast<size_t>(c.P->Final)];
  if (c.Var_Kind == Kind_Integer) *static_cast<int32_t*>(c.Cell) = Round_To_Int32(x);
  else *static_cast<double*>(c.Cell) = x;
  return true;
}

[[gnu::always_inline]] inline bool Next(Interpreter& in, LineRecognition& line, FastLine& c) {
  RunState& run = in.run;
  const Text& name = line.Parametre[1];
  if (run.Ligne_Courante == 0) return false;
  if (!Scope_Unchanged(in, c) && !Find_Scalar(in, c, name)) return false;
  const int32_t n = Block_Of(in, c, run.Tableau_Boucles_For, &ForEntry::Next_Line, false);
  if (n == 0) return false;
  const ForEntry& e = run.Tableau_Boucles_For.Entries[static_cast<size_t>(n)];
  if (e.Kind != c.Var_Kind) return false;
  if (c.Name_Run != in.fast->Run_Epoch) {
    if (e.Variable != name) return false;
    c.Name_Run = in.fast->Run_Epoch;
  }
  bool again;
  if (e.Kind == Kind_Integer) {
    // As NEXT: the sum in 64 bits for the test, the low 32 bits kept.
    int32_t* cell = static_cast<int32_t*>(c.Cell);
    const int64_t v = static_cast<int64_t>(*cell) + Round_To_Int32(e.Step);
    *cell = static_cast<int32_t>(static_cast<uint32_t>(v));
    again = e.Step > 0 ? static_cast<double>(v) <= e.End_Value : static_cast<double>(v) >= e.End_Value;
  } else {
    double* cell = static_cast<double*>(c.Cell);
    const double v = *cell + e.Step;
    *cell = v;
    again = e.Step > 0 ? v <= e.End_Value : v >= e.End_Value;
  }
  if (again) run.Ligne_Courante = e.For_Line;
  return true;
}

// True when the plan reads the variable of `entry` (its bindings are those just checked).
bool Reads_Entry(const Plan& p, int32_t entry) {
  for (const Binding& b : p.Names)
    if (b.Entry == entry && (b.Kind == Kind_Integer || b.Kind == Kind_Real)) return true;
  return false;
}

// FOR variable = start TO end STEP step: the three values from their numeric plans, then the
// variable and the loop's entry set as FOR sets them. FOR writes the variable before it
// evaluates the end and the step, so a line whose end or step reads the variable is left to
// the usual way; the evaluations have no side effects, so declining after them changes
// nothing.
bool For(Interpreter& in, LineRecognition& line, FastLine& c) {
  RunState& run = in.run;
  FastState& f = *in.fast;
  if (!Scope_Unchanged(in, c) && !Find_Scalar(in, c, line.Parametre[1])) return false;
  const int32_t n = Block_Of(in, c, run.Tableau_Boucles_For, &ForEntry::For_Line, false);
  if (n == 0) return false;
  if (c.Index_Epoch != f.Plan_Epoch || c.Plan_Epoch != f.Plan_Epoch) {
    c.P = Find_Plan(f, Mode::Number, line.Parametre[2]);
    c.P_First = Find_Plan(f, Mode::Number, line.Parametre[3]);
    c.P_Second = Find_Plan(f, Mode::Number, line.Parametre[4]);
    if (!c.P || !c.P->Numeric || !c.P_First || !c.P_First->Numeric || !c.P_Second || !c.P_Second->Numeric) return false;
    c.Index_Epoch = c.Plan_Epoch = f.Plan_Epoch;
  }
  if (!Replay_Numeric_Plan(in, *c.P, 'N') || !Replay_Numeric_Plan(in, *c.P_First, 'N') ||
      !Replay_Numeric_Plan(in, *c.P_Second, 'N'))
    return false;
  if (Reads_Entry(*c.P_First, c.Entry) || Reads_Entry(*c.P_Second, c.Entry)) return false;
  const double start = c.P->Nums[static_cast<size_t>(c.P->Final)];
  if (c.Var_Kind == Kind_Integer) *static_cast<int32_t*>(c.Cell) = Round_To_Int32(start);
  else *static_cast<double*>(c.Cell) = start;
  ForEntry& e = run.Tableau_Boucles_For.Entries[static_cast<size_t>(n)];
  // Only this line's FOR writes its entry's name, always the same text: once a run.
  if (c.Name_Run != f.Run_Epoch) {
    e.Variable = line.Parametre[1];
    c.Name_Run = f.Run_Epoch;
  }
  e.Kind = c.Var_Kind;
  e.End_Value = c.P_First->Nums[static_cast<size_t>(c.P_First->Final)];
  e.Step = c.P_Second->Nums[static_cast<size_t>(c.P_Second->Final)];
  return true;
}

// WHILE and UNTIL let messages run before they test; once they have, the statement is
// finished here whatever the plan can do, the usual way's evaluation answering for it.
bool Loop_Test(Interpreter& in, LineRecognition& line, FastLine& c, bool is_while) {
  RunState& run = in.run;
  const std::string_view condition = line.Parametre[1];
  if (!Find_Numeric_Plan(*in.fast, c, Mode::Logical, condition)) return false;
  const int32_t n = is_while ? Block_Of(in, c, run.Tableau_While, &WhileEntry::While_Line, false)
                             : Block_Of(in, c, run.Tableau_Repeat, &RepeatEntry::Until_Line, true);
  if (n == 0) return false;
  if (is_while && run.Tableau_While.Entries[static_cast<size_t>(n)].End_While_Line == 0) return false;
  Let_Messages_Run_Soon(in);
  bool ok = false;
  bool holds = Condition(in, c, condition, ok);
  if (!ok) holds = Logical_Argument(in, condition);
  if (holds) return true;
  run.Ligne_Courante = is_while ? run.Tableau_While.Entries[static_cast<size_t>(n)].End_While_Line
                                : run.Tableau_Repeat.Entries[static_cast<size_t>(n)].Repeat_Line;
  return true;
}

[[gnu::always_inline]] inline bool End_While(Interpreter& in, FastLine& c) {
  RunState& run = in.run;
  const int32_t n = Block_Of(in, c, run.Tableau_While, &WhileEntry::End_While_Line, true);
  if (n == 0) return false;
  run.Ligne_Courante = run.Tableau_While.Entries[static_cast<size_t>(n)].While_Line - 1;
  return true;
}

[[gnu::always_inline]] inline bool If(Interpreter& in, LineRecognition& line, FastLine& c, bool block) {
  RunState& run = in.run;
  int32_t n = 0;
  if (block) {
    n = Block_Of(in, c, run.Tableau_If, &IfEntry::If_Line, false);
    if (n == 0 || run.Tableau_If.Entries[static_cast<size_t>(n)].End_If_Line == 0) return false;
  }
  bool ok = false;
  const bool holds = Condition(in, c, line.Parametre[1], ok);
  if (!ok) return false;
  if (!block) {
    if (holds) {
      run.Reexecuter = true;
      run.Texte_Ligne = line.Parametre[2];
    }
    return true;
  }
  if (holds) return true;
  const IfEntry& e = run.Tableau_If.Entries[static_cast<size_t>(n)];
  run.Ligne_Courante = e.Else_Line != 0 ? e.Else_Line : e.End_If_Line;
  return true;
}

[[gnu::always_inline]] inline bool Else(Interpreter& in, FastLine& c) {
  RunState& run = in.run;
  const int32_t n = Block_Of(in, c, run.Tableau_If, &IfEntry::Else_Line, true);
  if (n == 0 || run.Tableau_If.Entries[static_cast<size_t>(n)].End_If_Line == 0) return false;
  run.Ligne_Courante = run.Tableau_If.Entries[static_cast<size_t>(n)].End_If_Line;
  return true;
}

// GOTO and GOSUB: a label once found keeps its line for the run (labels are only added, and
// the first one of a name is the one found).
[[gnu::always_inline]] inline bool Jump(Interpreter& in, LineRecognition& line, FastLine& c, bool gosub) {
  RunState& run = in.run;
  if (c.Run != in.fast->Run_Epoch) {
    int32_t target = 0;
    if (!Is_Label(run, line.Parametre[1], target)) return false;
    c.Block = target;
    c.Run = in.fast->Run_Epoch;
  }
  if (gosub && !Empile_Retour(run, run.Ligne_Courante)) return false;
  run.Ligne_Courante = c.Block;
  return true;
}

[[gnu::always_inline]] inline bool Return(Interpreter& in) {
  RunState& run = in.run;
  if (run.Profondeur_Retour <= 0) return false;
  run.Ligne_Courante = run.Pile_Retour[static_cast<size_t>(run.Profondeur_Retour)];
  --run.Profondeur_Retour;
  return true;
}

}  // namespace

StatementCache* Statement_Cache(Interpreter& in) {
  FastState& f = *in.fast;
  if (!f.Enabled || f.Current_Line < 0 || static_cast<size_t>(f.Current_Line) >= f.Lines.size()) return nullptr;
  return &f.Lines[static_cast<size_t>(f.Current_Line)].Cache[f.Current_Part];
}

bool Variable_Still_Found(const Interpreter& in, const StatementCache& c, std::string_view name) {
  if (c.Generation == 0 || c.Name != name) return false;
  if (in.fast->Fault == Planted_Fault::Statement_Cache_Stale) return true;
  return c.Generation == in.vars.Generation() && c.Dans_Sub == in.run.Dans_Sub &&
         (!c.Dans_Sub || c.Sub_Serial == in.run.Sub_Serial || c.Sub == in.run.Sub_Courante);
}

void Remember_Variable(const Interpreter& in, StatementCache& c, std::string_view name, int32_t entry, int32_t kind) {
  c.Name.assign(name);
  c.Entry = entry;
  c.Kind = kind;
  c.Generation = in.vars.Generation();
  c.Dans_Sub = in.run.Dans_Sub;
  if (c.Dans_Sub) c.Sub = in.run.Sub_Courante;
  else c.Sub.clear();
  c.Sub_Serial = in.run.Sub_Serial;
}

int32_t Remembered_Block(const Interpreter& in) {
  const FastState& f = *in.fast;
  if (!f.Enabled || f.Current_Line < 0 || static_cast<size_t>(f.Current_Line) >= f.Lines.size()) return 0;
  const StatementCache& c = f.Lines[static_cast<size_t>(f.Current_Line)].Cache[f.Current_Part];
  return c.Block_Run == f.Run_Epoch ? c.Block_Entry : 0;
}

void Remember_Block(Interpreter& in, int32_t entry) {
  if (StatementCache* c = Statement_Cache(in)) {
    c->Block_Run = in.fast->Run_Epoch;
    c->Block_Entry = entry;
  }
}

namespace {

[[gnu::always_inline]] inline bool Run_Form(Interpreter& in, LineRecognition& line) {
  FastLine& c = line.Compiled;
  if (c.Kind == Form::None) return false;
  if (c.Kind == Form::Unknown) c.Kind = Form_Of(line);
  bool done = false;
  switch (c.Kind) {
    case Form::Assign: done = Assign(in, line, c); break;
    case Form::Assign_Element: done = Assign_Element(in, line, c); break;
    case Form::Read:
      // READ finds a name without indexes as the other statements do.
      done = (Scope_Unchanged(in, c) ||
              (VariableStore::Valid_Variable_Name(line.Parametre[1]) && Find_Scalar(in, c, line.Parametre[1], true))) &&
             Read_Kept(in, c.Entry, c.Var_Kind);
      break;
    case Form::Restore: done = Restore_Kept(in); break;
    case Form::Call: done = Call_Kept(in, line.Written); break;
    case Form::End_Sub:
      // END_SUB reads no argument: the statement itself, which raises its own error.
      Instruction_END_SUB(in);
      done = true;
      break;
    case Form::For: done = For(in, line, c); break;
    case Form::Next: done = Next(in, line, c); break;
    case Form::While: done = Loop_Test(in, line, c, true); break;
    case Form::Until: done = Loop_Test(in, line, c, false); break;
    case Form::End_While: done = End_While(in, c); break;
    case Form::If_Block: done = If(in, line, c, true); break;
    case Form::If_Then: done = If(in, line, c, false); break;
    case Form::Else: done = Else(in, c); break;
    case Form::Goto: done = Jump(in, line, c, false); break;
    case Form::Gosub: done = Jump(in, line, c, true); break;
    case Form::Return: done = Return(in); break;
    case Form::Mark: done = true; break;
    case Form::Unknown: case Form::None: break;
  }
  // A READ declines while its items have no kept plan yet (the first pass over the DATA pool)
  // and at the end of each DATA line: its declines are no sign that it never runs compiled.
  if (!done && c.Kind != Form::None && c.Kind != Form::Read && ++c.Failures >= Max_Setup_Failures) c.Kind = Form::None;
  if (done) c.Failures = 0;
  return done;
}

}  // namespace

bool Run_Kept_Line(Interpreter& in, LineRecognition& line) { return Run_Form(in, line); }

void Execute_Kept_Line(Interpreter& in, LineRecognition& kept) {
  Run_Statement(in, [&] {
    RunState& run = in.run;
    FastState& f = *in.fast;
    f.Current_Line = run.Ligne_Courante;
    f.Current_Part = 0;
    run.Code_Commande = kept.Code;
    run.Erreur_Separation = false;
    if (!Run_Form(in, kept)) Run_Kept_Usual(in, kept, true);
  });
}

}  // namespace vel::fast
