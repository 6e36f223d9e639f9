// Argument splitting helpers: the parameter splitter of the P2..P5 shapes, the list
// splitters of DIM, READ, LABEL and PRINT, and the comma finder of SUB calls.
#include "exec/splitters.h"

#include "exec/interpreter.h"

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

void Separe_Expression(Interpreter& in, std::string_view text, int n) {
  std::string_view rest = text;
  for (int k = 1; k < n; ++k) {
    size_t comma = First_Comma_At_Depth_0(rest);
    if (comma == std::string_view::npos) {
      in.run.Erreur_Separation = true;
      return;
    }
    in.run.Parametre[static_cast<size_t>(k)] = Text(rest.substr(0, comma));
    rest = rest.substr(comma + 1);
  }
  in.run.Parametre[static_cast<size_t>(n)] = Text(rest);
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

size_t Next_READ_Item(std::string_view list, size_t pos, std::string_view& item) {
  bool quoted = false;
  size_t i = pos;
  for (; i < list.size(); ++i) {
    char c = list[i];
    if (c == '"') quoted = !quoted;
    else if (c == ',' && !quoted) break;
  }
  item = list.substr(pos, i - pos);
  return i < list.size() ? i + 1 : list.size();
}

bool Extrait_Gauche_READ(Text& list, Text& item) {
  if (list.empty()) return false;
  std::string_view view;
  const size_t next = Next_READ_Item(list, 0, view);
  item = Text(view);
  list.erase(0, next);
  return true;
}

bool Next_LABEL_Name(std::string_view list, size_t& pos, std::string_view& item) {
  if (pos >= list.size() || Trim_View(list.substr(pos)).empty()) {
    pos = list.size();
    return false;
  }
  const size_t comma = list.find(',', pos);
  const size_t end = comma == std::string_view::npos ? list.size() : comma;
  item = Trim_View(list.substr(pos, end - pos));
  pos = comma == std::string_view::npos ? list.size() : comma + 1;
  return true;
}

bool Extrait_Gauche_LABEL(Text& list, Text& item) {
  size_t pos = 0;
  std::string_view view;
  if (!Next_LABEL_Name(list, pos, view)) {
    list.clear();
    return false;
  }
  item = Text(view);
  list.erase(0, pos);
  return true;
}

bool Extrait_Gauche_PRINT(Text& list, Text& item, int& separator) {
  separator = 0;
  if (list.empty()) return false;
  int depth = 0;
  bool quoted = false;
  size_t i = 0;
  for (; i < list.size(); ++i) {
    char c = list[i];
    if (c == '"') quoted = !quoted;
    else if (quoted) continue;
    else if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (depth == 0 && (c == ',' || c == ';')) {
      separator = c == ',' ? 1 : 2;
      break;
    }
  }
  item = list.substr(0, i);
  list = i < list.size() ? list.substr(i + 1) : Text();
  return true;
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

}  // namespace vel
