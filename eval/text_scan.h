// Text scanning helpers of the language side: the two top-level comma finders, the parts of
// a text by count or position, and the item splitter of DIM lists.
#pragma once

#include <string_view>

#include "eval/text.h"

namespace vel {

// Position (0-based) of the first comma at parenthesis depth 0, npos when none; double
// quotes are ordinary characters here (parameters, two-index element references).
size_t First_Comma_At_Depth_0(std::string_view text);
// Position (1-based) of the first comma outside quotes at parenthesis depth 0, or 0 (the
// arguments of a SUB call).
int Position_Virgule_Entre_Parametres(std::string_view text);

// The text from character n (1-based) to the end; empty when n is past the end.
Text Extract_Right_From(std::string_view text, int n);
Text Left_Count(std::string_view text, int n);
Text Right_Count(std::string_view text, int n);
Text ReverseString(std::string_view text);

// Removes and returns the first item of a comma list where one level of parentheses protects
// commas; item and rest trimmed; false when the list is empty.
bool Extrait_Gauche_DIM(Text& list, Text& item);

}  // namespace vel
