// STUB: replaced by the run pipeline.
#include "host/pipeline.h"
#include "exec/interpreter.h"
namespace vel {
void Lance_Programme(Interpreter&) {}
void Execute_Programme(Interpreter&) {}
void Supprime_REM(std::vector<Text>&) {}
void Supprime_Apostrophe(std::vector<Text>&) {}
void Prepare_Lignes(Interpreter&) {}
bool Separe_Instructions(Text&, Text&) { return false; }
void Cherche_Premier_DATA(Interpreter&) {}
}  // namespace vel
