// STUB: replaced by the statement dispatcher.
#include "exec/dispatcher.h"
#include "exec/interpreter.h"
namespace vel {
void Execute_Ligne(Interpreter&) {}
}  // namespace vel
