// The structure checks run before the first line: they count the opening and closing lines of
// each kind of block, pair them, and fill the tables that the control-flow statements read.
//
// Every check looks at lines trimmed and upper-cased, so block keywords may be written in any
// case. Pairing is the same scan for every kind: forward from the opening line, depth 0, an
// opening line of the same kind nests, a closing line at depth 0 is the partner. The checks
// move Ligne_Courante over the lines they examine, so that a run-time error raised here names
// the source line under examination; on success Ligne_Courante is left as it was found.
#include "host/structure_checks.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <limits>

#include "eval/number_format.h"
#include "eval/variable_store.h"
#include "exec/interpreter.h"
#include "exec/splitters.h"

namespace vel {

namespace {

enum class Role { Other, Opening, Middle, Closing };

using Classifier = Role (*)(const Text& line);

Text Line_For_Check(const Interpreter& in, int32_t i) {
  return Upper(Trim(in.run.Lignes[static_cast<size_t>(i)]));
}

int32_t Line_Count(const Interpreter& in) { return static_cast<int32_t>(in.run.Lignes.size()); }

// A block IF never contains THEN: any IF line with THEN is the single-line form.
Role Classify_If(const Text& s) {
  if (s.size() < 4) return Role::Other;
  if (Starts_With(s, "IF ") && s.find("THEN") == Text::npos) return Role::Opening;
  if (s == "ELSE") return Role::Middle;
  if (s == "END_IF") return Role::Closing;
  return Role::Other;
}

// A NEXT without a variable is not a closing line.
Role Classify_For(const Text& s) {
  if (s.size() < 6) return Role::Other;
  if (Starts_With(s, "FOR ")) return Role::Opening;
  if (Starts_With(s, "NEXT ")) return Role::Closing;
  return Role::Other;
}

Role Classify_While(const Text& s) {
  if (s.size() < 4) return Role::Other;
  if (Starts_With(s, "WHILE ")) return Role::Opening;
  if (s == "END_WHILE") return Role::Closing;
  return Role::Other;
}

Role Classify_Repeat(const Text& s) {
  if (s.size() < 4) return Role::Other;
  if (s == "REPEAT") return Role::Opening;
  if (Starts_With(s, "UNTIL ")) return Role::Closing;
  return Role::Other;
}

Role Classify_Select(const Text& s) {
  if (s.size() < 4) return Role::Other;
  if (Starts_With(s, "SELECT ")) return Role::Opening;
  if (Starts_With(s, "CASE ")) return Role::Middle;
  if (s == "END_SELECT") return Role::Closing;
  return Role::Other;
}

// The role of every line for one kind of block, computed once per check, and the counts.
struct Roles {
  std::vector<Role> Of;
  int32_t Opening = 0, Middle = 0, Closing = 0;
};

Roles Classify_All(const Interpreter& in, Classifier classify) {
  Roles r;
  r.Of.reserve(in.run.Lignes.size());
  for (int32_t i = 0; i < Line_Count(in); ++i) {
    Role role = classify(Line_For_Check(in, i));
    r.Of.push_back(role);
    r.Opening += role == Role::Opening;
    r.Middle += role == Role::Middle;
    r.Closing += role == Role::Closing;
  }
  return r;
}

// The pairing scan from an opening line. Middle lines met at depth 0 go to on_middle.
// Returns the partner line, 0 when the program ends first.
int32_t Pair(const Roles& roles, int32_t opening, const std::function<void(int32_t line)>& on_middle = {}) {
  int32_t depth = 0;
  for (size_t i = static_cast<size_t>(opening) + 1; i < roles.Of.size(); ++i) {
    switch (roles.Of[i]) {
      case Role::Opening: ++depth; break;
      case Role::Closing:
        if (depth == 0) return static_cast<int32_t>(i);
        --depth;
        break;
      case Role::Middle:
        if (depth == 0 && on_middle) on_middle(static_cast<int32_t>(i));
        break;
      case Role::Other: break;
    }
  }
  return 0;
}

// Restores the scanning position when a check ends without error; after an error the
// position stays on the line that raised it.
struct Position_Keeper {
  Interpreter& in;
  int32_t saved;
  int pending = std::uncaught_exceptions();
  explicit Position_Keeper(Interpreter& i) : in(i), saved(i.run.Ligne_Courante) {}
  Position_Keeper(const Position_Keeper&) = delete;
  Position_Keeper& operator=(const Position_Keeper&) = delete;
  ~Position_Keeper() {
    if (std::uncaught_exceptions() == pending) in.run.Ligne_Courante = saved;
  }
};

// Makes Lignes_Case / Valeurs_Case hold select entry s and case number k, growing each
// dimension by the rule of the run tables (capacity becomes n, room for n + 2 entries).
void Case_At_Grow(RunState& run, int32_t s, int32_t k) {
  bool wider = k >= run.Case_Capacity;
  if (wider) run.Case_Capacity = k;
  size_t rows = static_cast<size_t>(s) + 2;
  size_t cols = static_cast<size_t>(run.Case_Capacity) + 2;
  for (auto* table : {&run.Lignes_Case, &run.Valeurs_Case}) {
    size_t old_rows = table->size();
    if (old_rows < rows) table->resize(rows);
    for (size_t r = wider ? 0 : old_rows; r < table->size(); ++r)
      if ((*table)[r].size() < cols) (*table)[r].resize(cols, 0);
  }
}

void Clear_Case_Tables(RunState& run) {
  for (auto* table : {&run.Lignes_Case, &run.Valeurs_Case})
    for (auto& row : *table) std::fill(row.begin(), row.end(), 0);
}

// Simple openings: every opening line gets an entry in program order and its partner.
template <typename E>
void Pair_All(Interpreter& in, RunTable<E>& table, const Roles& roles, int32_t E::*open, int32_t E::*close) {
  for (int32_t i = 0; i < Line_Count(in); ++i) {
    if (roles.Of[static_cast<size_t>(i)] != Role::Opening) continue;
    in.run.Ligne_Courante = i;
    int32_t n = table.Count + 1;
    E& e = table.At_Grow(n);
    table.Count = n;
    e.*open = i;
    e.*close = Pair(roles, i);
  }
}

// Most parameters a SUB may declare.
constexpr int32_t Max_Sub_Parameters = 255;

}  // namespace

void Controle_IF(Interpreter& in) {
  Position_Keeper keep(in);
  auto& table = in.run.Tableau_If;
  table.Clear();
  Roles c = Classify_All(in, Classify_If);
  if (c.Opening < c.Closing) Erreur_Structure(in, StructErr::More_End_If_Than_If);
  if (c.Closing < c.Opening) Erreur_Structure(in, StructErr::More_If_Than_End_If);
  if (c.Opening < c.Middle) Erreur_Structure(in, StructErr::More_Else_Than_If);
  if (c.Closing < c.Middle) Erreur_Structure(in, StructErr::More_Else_Than_End_If);

  for (int32_t i = 0; i < Line_Count(in); ++i) {
    if (c.Of[static_cast<size_t>(i)] != Role::Opening) continue;
    in.run.Ligne_Courante = i;
    int32_t n = table.Count + 1;
    table.At_Grow(n);
    table.Count = n;
    int32_t else_line = 0;
    int32_t end_line = Pair(c, i, [&](int32_t line) { else_line = line; });
    IfEntry& e = table.Entries[static_cast<size_t>(n)];
    e.If_Line = i;
    e.Else_Line = else_line;
    e.End_If_Line = end_line;
  }
}

void Controle_FOR(Interpreter& in) {
  Position_Keeper keep(in);
  auto& table = in.run.Tableau_Boucles_For;
  table.Clear();
  Roles c = Classify_All(in, Classify_For);
  if (c.Opening < c.Closing) Erreur_Structure(in, StructErr::More_Next_Than_For);
  if (c.Closing < c.Opening) Erreur_Structure(in, StructErr::More_For_Than_Next);
  Pair_All(in, table, c, &ForEntry::For_Line, &ForEntry::Next_Line);
}

void Controle_WHILE(Interpreter& in) {
  Position_Keeper keep(in);
  auto& table = in.run.Tableau_While;
  table.Clear();
  Roles c = Classify_All(in, Classify_While);
  if (c.Opening < c.Closing) Erreur_Structure(in, StructErr::More_End_While_Than_While);
  if (c.Closing < c.Opening) Erreur_Structure(in, StructErr::More_While_Than_End_While);
  Pair_All(in, table, c, &WhileEntry::While_Line, &WhileEntry::End_While_Line);
}

// REPEAT pairs first and compares the counts afterwards.
void Controle_REPEAT(Interpreter& in) {
  Position_Keeper keep(in);
  auto& table = in.run.Tableau_Repeat;
  table.Clear();
  Roles c = Classify_All(in, Classify_Repeat);
  Pair_All(in, table, c, &RepeatEntry::Repeat_Line, &RepeatEntry::Until_Line);
  if (c.Opening < c.Closing) Erreur_Structure(in, StructErr::More_Until_Than_Repeat);
  if (c.Closing < c.Opening) Erreur_Structure(in, StructErr::More_Repeat_Than_Until);
}

void Controle_SELECT(Interpreter& in) {
  Position_Keeper keep(in);
  auto& run = in.run;
  auto& table = run.Tableau_Select;
  table.Clear();
  Clear_Case_Tables(run);
  Roles c = Classify_All(in, Classify_Select);
  if (c.Opening < c.Closing) Erreur_Structure(in, StructErr::More_End_Select_Than_Select);
  if (c.Closing < c.Opening) Erreur_Structure(in, StructErr::More_Select_Than_End_Select);

  for (int32_t i = 0; i < Line_Count(in); ++i) {
    if (c.Of[static_cast<size_t>(i)] != Role::Opening) continue;
    run.Ligne_Courante = i;
    int32_t s = table.Count + 1;
    table.At_Grow(s);
    table.Count = s;
    Case_At_Grow(run, s, 0);
    table.Entries[static_cast<size_t>(s)].Select_Line = i;
    int32_t end_line = Pair(c, i, [&](int32_t line) {
      SelectEntry& e = table.Entries[static_cast<size_t>(s)];
      int32_t k = e.Case_Count + 1;
      Case_At_Grow(run, s, k);
      auto& lines = run.Lignes_Case[static_cast<size_t>(s)];
      auto& values = run.Valeurs_Case[static_cast<size_t>(s)];
      lines[static_cast<size_t>(k)] = line;
      // The value is an integer constant from the 6th character on; it must fit the 32-bit
      // value that SELECT compares it with.
      int64_t v = 0;
      Text value_text = Extract_Right_From(Line_For_Check(in, line), 6);
      if (!Parse_Whole(value_text, v) || v < std::numeric_limits<int32_t>::min() ||
          v > std::numeric_limits<int32_t>::max())
        Erreur_Structure(in, StructErr::Bad_Case_Value);
      values[static_cast<size_t>(k)] = static_cast<int32_t>(v);
      e.Case_Count = k;
      for (int32_t j = 1; j < k; ++j)
        if (values[static_cast<size_t>(j)] == values[static_cast<size_t>(k)])
          Erreur_Structure(in, StructErr::Case_Value_Twice);
    });
    table.Entries[static_cast<size_t>(s)].End_Select_Line = end_line;
  }
}

void Controle_SUB(Interpreter& in) {
  Position_Keeper keep(in);
  auto& run = in.run;
  auto& table = run.Tableau_Sub;
  table.Clear();
  int32_t closed = 0;

  for (int32_t i = 0; i < Line_Count(in); ++i) {
    run.Ligne_Courante = i;
    Text s = Line_For_Check(in, i);
    if (s.size() < 5 || !Starts_With(s, "SUB ")) continue;
    int32_t n = table.Count + 1;
    table.At_Grow(n);
    table.Count = n;
    SubEntry& e = table.Entries[static_cast<size_t>(n)];
    e.Sub_Line = i;

    Text t = Trim(s.substr(4));
    size_t open = t.find('(');
    if (open == Text::npos) Erreur_Execution(in, Err::Bad_Sub_Parameter);
    Text name = t.substr(0, open);
    if (!VariableStore::Valid_Variable_Name(name)) Erreur_Execution(in, Err::Bad_Sub_Name);
    for (int32_t j = 1; j < n; ++j)
      if (table.Entries[static_cast<size_t>(j)].Name == name) Erreur_Execution(in, Err::Sub_Name_Already_Used);
    e.Name = name;
    if (!Ends_With(t, ")")) Erreur_Execution(in, Err::Bad_Expression);

    // Parameters are ordinary variables named SUBNAME!PARAM, declared for the whole run.
    Text list = t.substr(open + 1, t.size() - open - 2);
    e.Param_Names.assign(1, Text());
    e.Param_Kinds.assign(1, 0);
    Text p;
    while (Extrait_Gauche_DIM(list, p)) {
      if (Ends_With(p, ")")) Erreur_Execution(in, Err::Bad_Sub_Parameter);
      if (!VariableStore::Valid_Variable_Name(p)) Erreur_Execution(in, Err::Illegal_Variable_Name);
      Text composed = name + "!" + p;
      int32_t existing = 0;
      if (in.vars.Find_Variable(composed, existing)) Erreur_Execution(in, Err::Name_Already_Defined);
      int32_t kind = Element_Type_Of(p);
      if (VariableStore::Is_Function_Name(p, kind)) Erreur_Execution(in, Err::Name_Is_Function);
      if (e.Param_Count >= Max_Sub_Parameters) Erreur_Execution(in, Err::Bad_Sub_Parameter);
      if (!in.vars.Create_Scalar(composed, kind)) Erreur_Execution(in, Err::Too_Many_Variables);
      e.Param_Names.push_back(composed);
      e.Param_Kinds.push_back(kind);
      e.Param_Count += 1;
    }

    for (int32_t j = i + 1; j < Line_Count(in); ++j) {
      if (Line_For_Check(in, j) == "END_SUB") {
        e.End_Sub_Line = j;
        ++closed;
        break;
      }
    }
  }
  if (closed < table.Count) Erreur_Structure(in, StructErr::More_Sub_Than_End_Sub);
}

}  // namespace vel
