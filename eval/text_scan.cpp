// Text scanning helpers: top-level commas, parts of a text by count, DIM list items. They
// need no interpreter, so the evaluator and the statements share them.
#include "eval/text_scan.h"

namespace vel {

size_t First_Comma_At_Depth_0(std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (c == ',' && depth == 0) return i;
  }
  return std::string_view::npos;
}

int Position_Virgule_Entre_Parametres(std::string_view text) {
  int depth = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') quoted = !quoted;
    else if (quoted) continue;
    else if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (c == ',' && depth == 0) return static_cast<int>(i) + 1;
  }
  return 0;
}

Text Extract_Right_From(std::string_view text, int n) {
  if (n < 1) n = 1;
  if (static_cast<size_t>(n) > text.size()) return Text();
  return Text(text.substr(static_cast<size_t>(n - 1)));
}

Text Left_Count(std::string_view text, int n) {
  if (n <= 0) return Text();
  return Text(text.substr(0, static_cast<size_t>(n)));
}

Text Right_Count(std::string_view text, int n) {
  if (n <= 0) return Text();
  if (static_cast<size_t>(n) >= text.size()) return Text(text);
  return Text(text.substr(text.size() - static_cast<size_t>(n)));
}

Text ReverseString(std::string_view text) { return Text(text.rbegin(), text.rend()); }

bool Extrait_Gauche_DIM(Text& list, Text& item) {
  list = Trim(list);
  if (list.empty()) return false;
  // One level of protection: an opening parenthesis starts it, the next closing one ends it,
  // whatever lies between.
  bool protected_part = false;
  size_t i = 0;
  for (; i < list.size(); ++i) {
    char c = list[i];
    if (c == '(') protected_part = true;
    else if (c == ')') protected_part = false;
    else if (c == ',' && !protected_part) break;
  }
  item = Trim(std::string_view(list).substr(0, i));
  list = i < list.size() ? Trim(std::string_view(list).substr(i + 1)) : Text();
  return true;
}

}  // namespace vel
