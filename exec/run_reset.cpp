// Sizing, reset and release of the run state: the initial capacities of every dynamic table,
// the complete reset before each run, and the release at TERMINATE.
#include "exec/run_reset.h"

#include "eval/fast/fast_path.h"
#include "exec/interpreter.h"
#include "exec/subsystem.h"

namespace vel {

namespace {

// Initial capacities; tables grow past them during a run and start small again at the next.
constexpr int32_t Block_Capacity = 40;   // IF, FOR, WHILE, REPEAT and SELECT blocks
constexpr int32_t Case_Capacity = 40;    // CASE lines per SELECT
constexpr int32_t Label_Capacity = 40;
constexpr int32_t Sub_Capacity = 5;
constexpr int32_t Return_Capacity = 5;

// Sizes a table to capacity + 1 entries (entries count from 1), keeping the entries that fit.
template <typename E>
void Size_Table(RunTable<E>& table, int32_t capacity) {
  table.Entries.resize(static_cast<size_t>(capacity) + 1);
  table.Capacity = capacity;
}

void Size_Case_Tables(RunState& run) {
  run.Case_Capacity = Case_Capacity;
  const size_t selects = static_cast<size_t>(run.Tableau_Select.Capacity) + 1;
  const size_t cases = static_cast<size_t>(Case_Capacity) + 1;
  for (auto* grid : {&run.Lignes_Case, &run.Valeurs_Case}) {
    grid->resize(selects);
    for (auto& row : *grid) row.resize(cases);
  }
}

void Reset_Event_State(EventState& events) {
  events.Execution_File = false;
  events.Queue_Count = 0;
  events.File_Evenements.clear();
  events.In_Statement = false;
  events.Pending_Labels.clear();
  events.Nesting_Overflow = false;
  events.Last_Click = events.Last_Double_Click = events.Last_Change = -1;
  events.Last_Key_Down = events.Last_Key_Up = -1;
}

void Reset_Key_State(EventState& events) {
  events.Key_Down_Code = events.Key_Down_Special = 0;
  events.Key_Up_Code = events.Key_Up_Special = 0;
  events.Texte_Touche.clear();
}

// Stops a trace left on without writing to it: the new run starts with the trace off.
void Close_Trace_Silently(ErrorState& err) {
  if (err.Fichier_Trace) std::fclose(err.Fichier_Trace);
  err.Fichier_Trace = nullptr;
  err.Trace_Active = false;
}

// Run flags, the statement scratch, the error trap, the trace and the SUB call state.
void Reset_Flags(Interpreter& in) {
  RunState& run = in.run;
  run.Arret = false;
  run.Erreur_Separation = false;
  run.Reexecuter = false;
  run.Code_Commande = 0;
  for (auto& p : run.Parametre) p.clear();
  ++in.fast->Run_Epoch;  // block entries the fast path kept belong to the run before
  in.eval.Evaluation_Failed = false;
  in.eval.Evaluation_Detail.clear();

  ErrorState& err = in.err;
  err.Piege_Actif = false;
  err.Numero_Erreur = 0;
  err.Ligne_Piege = 0;
  err.Message_Erreur.clear();
  err.Ligne_Erreur.clear();
  err.Last_Number = 0;
  err.Last_Was_Structure = false;
  err.Last_Composed.clear();
  err.Last_Line.clear();
  in.Message_Text.clear();
  Close_Trace_Silently(err);

  run.Dans_Sub = false;
  run.Noms_Sub.clear();
  run.Set_Sub_Courante({});
  run.Index_Sub = 0;
}

}  // namespace

void Dimensionne_Tableaux_Dynamiques(Interpreter& in) {
  RunState& run = in.run;
  Size_Table(run.Tableau_If, Block_Capacity);
  Size_Table(run.Tableau_Boucles_For, Block_Capacity);
  Size_Table(run.Tableau_While, Block_Capacity);
  Size_Table(run.Tableau_Repeat, Block_Capacity);
  Size_Table(run.Tableau_Select, Block_Capacity);
  Size_Case_Tables(run);
  Size_Table(run.Tableau_Labels, Label_Capacity);
  Size_Table(run.Tableau_Sub, Sub_Capacity);
  run.Capacite_Retour = Return_Capacity;
  run.Pile_Retour.resize(static_cast<size_t>(Return_Capacity) + 1);

  Each_Subsystem(in, &Subsystem::Size_Tables);
}

void Init_Analyseur_De_Ligne(Interpreter& in) {
  RunState& run = in.run;

  // What the previous run created goes first: 3D objects, sprites, window objects.
  Each_Subsystem(in, &Subsystem::Delete_At_Run_Start);

  Dimensionne_Tableaux_Dynamiques(in);
  run.Ligne_Courante = 0;
  in.Lines_Executed = 0;

  in.vars.Reset_Variables();
  run.Tableau_Labels.Clear();

  run.Profondeur_Retour = 0;
  run.Profondeur_Sub = 0;
  run.Dans_Evenement = false;
  in.eval.Clear();
  Reset_Event_State(in.events);

  Reset_Key_State(in.events);
  in.targets = Targets{};

  // The text output, the main window, the file names, the event sink, loaded libraries.
  Each_Subsystem(in, &Subsystem::Reset);

  Reset_Flags(in);
}

void Liberation_Tableaux_Dynamiques(Interpreter& in) {
  RunState& run = in.run;
  run.Tableau_If.Release();
  run.Tableau_Boucles_For.Release();
  run.Tableau_While.Release();
  run.Tableau_Repeat.Release();
  run.Tableau_Select.Release();
  run.Lignes_Case.clear();
  run.Valeurs_Case.clear();
  run.Case_Capacity = 0;
  run.Tableau_Sub.Release();
  run.Tableau_Labels.Release();
  run.Pile_Retour.clear();
  run.Capacite_Retour = 0;
  run.Profondeur_Retour = 0;
  in.vars.Release();
  Each_Subsystem(in, &Subsystem::Release);
}

Text Source_Line_Of(const RunState& run, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= run.Numeros_Lignes.size()) return "-1";
  return run.Numeros_Lignes[static_cast<size_t>(index)];
}

}  // namespace vel
