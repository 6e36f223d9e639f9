// Argument splitting helpers: the parameter splitter of the P2..P5 shapes and the list
// splitters of READ, LABEL and PRINT.
#include "exec/splitters.h"

#include "exec/interpreter.h"

namespace vel {

// Cuts argument text at separators, each splitter with its own rule for which ones count.
// Separe_Expression fills a fixed number of slots and sets Erreur_Separation when a comma is
// missing, keeping the slots already written. The READ and LABEL scanners step a position through
// an unchanged list; their Extrait_Gauche forms wrap them and shorten the caller's text instead.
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
  // The last slot takes all that remains, further commas included.
  in.run.Parametre[static_cast<size_t>(n)] = Text(rest);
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
  // From 0, the list "x,y",B gives "x,y" with its quotes and returns 6.
  return i < list.size() ? i + 1 : list.size();
}

bool Extrait_Gauche_READ(Text& list, Text& item) {
  if (list.empty()) return false;
  std::string_view view;
  const size_t next = Next_READ_Item(list, 0, view);
  // The view points into list, so it is copied before the erase.
  item = Text(view);
  list.erase(0, next);
  return true;
}

bool Next_LABEL_Name(std::string_view list, size_t& pos, std::string_view& item) {
  // A blank rest ends the list, but "A,,B" still yields an empty name in the middle.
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

// For A(1,2);B the item is A(1,2), separator is 2 and list becomes B. Separator 0 means the text
// ran out.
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

}  // namespace vel
