// STUB: replaced by the argument splitters.
#include "exec/splitters.h"
#include "exec/interpreter.h"
namespace vel {
void Separe_Expression(Interpreter& in, std::string_view, int) { in.run.Erreur_Separation = true; }
Text Extract_Right_From(std::string_view t, int n) { return n >= 1 && static_cast<size_t>(n) <= t.size() ? Text(t.substr(static_cast<size_t>(n - 1))) : Text(); }
Text Left_Count(std::string_view t, int n) { return n <= 0 ? Text() : Text(t.substr(0, static_cast<size_t>(n))); }
Text Right_Count(std::string_view t, int n) { return n <= 0 ? Text() : static_cast<size_t>(n) >= t.size() ? Text(t) : Text(t.substr(t.size() - static_cast<size_t>(n))); }
Text ReverseString(std::string_view t) { return Text(t.rbegin(), t.rend()); }
bool Extrait_Gauche_DIM(Text&, Text&) { return false; }
bool Extrait_Gauche_READ(Text&, Text&) { return false; }
bool Extrait_Gauche_LABEL(Text&, Text&) { return false; }
bool Extrait_Gauche_PRINT(Text&, Text&, int&) { return false; }
int Position_Virgule_Entre_Parametres(std::string_view) { return 0; }
}  // namespace vel
