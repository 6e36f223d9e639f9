// STUB: replaced by the run-state sizing and reset.
#include "exec/run_reset.h"
#include "exec/interpreter.h"
namespace vel {
void Dimensionne_Tableaux_Dynamiques(Interpreter&) {}
void Init_Analyseur_De_Ligne(Interpreter&) {}
void Liberation_Tableaux_Dynamiques(Interpreter&) {}
Text Source_Line_Of(const RunState& run, int32_t i) { return i >= 0 && static_cast<size_t>(i) < run.Numeros_Lignes.size() ? run.Numeros_Lignes[static_cast<size_t>(i)] : Text("-1"); }
}  // namespace vel
