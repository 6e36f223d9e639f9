// Argument splitting helpers shared by every statement.
#pragma once

#include <string_view>

#include "eval/text.h"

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

// Position (0-based) of the first comma at parenthesis depth 0, npos when none; double
// quotes are ordinary characters here (parameters, two-index element references).
size_t First_Comma_At_Depth_0(std::string_view text);

// The text from character n (1-based) to the end; empty when n is past the end.
Text Extract_Right_From(std::string_view text, int n);
Text Left_Count(std::string_view text, int n);
Text Right_Count(std::string_view text, int n);
Text ReverseString(std::string_view text);

// Removes and returns the first item of a comma list where one level of parentheses protects
// commas; item and rest trimmed; false when the list is empty.
bool Extrait_Gauche_DIM(Text& list, Text& item);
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
// Position (1-based) of the first comma outside quotes at parenthesis depth 0, or 0.
int Position_Virgule_Entre_Parametres(std::string_view text);

}  // namespace vel
