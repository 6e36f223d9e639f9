// STUB: replaced by the text output on the print target.
#include "objects/print.h"
#include "exec/interpreter.h"
namespace vel {
void Imprime(Interpreter&, std::string_view, bool) {}
void ClearPrint(Interpreter& in) { in.print.X = 0; in.print.Y = 0; }
}  // namespace vel
