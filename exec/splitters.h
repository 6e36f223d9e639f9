// Argument splitting helpers shared by every statement: the parameter splitter of the P2..P5
// shapes and the list splitters of READ, LABEL and PRINT.
#pragma once

#include <string_view>

#include "eval/text.h"
#include "eval/text_scan.h"  // the comma finders, text parts and DIM items its callers share

namespace vel {

struct Interpreter;

// Split at the first comma at parenthesis depth 0 into 2..5 parameters (the last takes the
// remainder); double quotes do not protect commas. Fills Parametre[1..n] or sets
// Erreur_Separation.
void Separe_Expression(Interpreter& in, std::string_view text, int n);
inline void Separe_Expression2(Interpreter& in, std::string_view t) { Separe_Expression(in, t, 2); }
inline void Separe_Expression3(Interpreter& in, std::string_view t) { Separe_Expression(in, t, 3); }
inline void Separe_Expression4(Interpreter& in, std::string_view t) { Separe_Expression(in, t, 4); }
inline void Separe_Expression5(Interpreter& in, std::string_view t) { Separe_Expression(in, t, 5); }

// First item of a DATA text; commas inside double quotes do not separate. Items not trimmed.
bool Extrait_Gauche_READ(Text& list, Text& item);
// The same without copying: the item that starts at `pos`, and the position after its comma
// (the size of the list after the last item).
size_t Next_READ_Item(std::string_view list, size_t pos, std::string_view& item);
// First name of a comma list, trimmed.
bool Extrait_Gauche_LABEL(Text& list, Text& item);
// The same without copying: the name that starts at `pos`; `pos` moves past its comma. False
// (and `pos` at the end) when only blanks are left.
bool Next_LABEL_Name(std::string_view list, size_t& pos, std::string_view& item);
// First item of a PRINT list, ended by a comma or semicolon outside parentheses and quotes;
// separator: 1 comma, 2 semicolon, 0 none.
bool Extrait_Gauche_PRINT(Text& list, Text& item, int& separator);

}  // namespace vel
