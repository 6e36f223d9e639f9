// STUB: replaced by error raising and delivery.
#include "host/errors.h"
#include "exec/interpreter.h"
namespace vel {
Text Runtime_Message(int32_t, Language) { return {}; }
Text Structure_Message(int32_t, Language) { return {}; }
void Erreur_Execution(Interpreter& in, int32_t n) { in.err.Last_Number = n; in.run.Arret = true; throw StatementAbort{}; }
void Erreur_Structure(Interpreter& in, int32_t n) { in.err.Last_Number = n; in.run.Arret = true; throw StatementAbort{}; }
void Affiche_Erreur(Interpreter&, const Text&, const Text&) {}
void Ecrit_Trace(Interpreter&, std::string_view) {}
void Ferme_Trace(Interpreter&, bool) {}
}  // namespace vel
