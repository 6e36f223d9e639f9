// STUB: replaced by the structure checks.
#include "host/structure_checks.h"
namespace vel {
void Controle_IF(Interpreter&) {}
void Controle_FOR(Interpreter&) {}
void Controle_WHILE(Interpreter&) {}
void Controle_REPEAT(Interpreter&) {}
void Controle_SELECT(Interpreter&) {}
void Controle_SUB(Interpreter&) {}
}  // namespace vel
