// The clipboard statements: CLIPBOARD_STRING_COPY, and CLIPBOARD_CUT, CLIPBOARD_COPY and
// CLIPBOARD_PASTE on memos (their selected text), pictures and images (their bitmap). The text
// is read back through the system entry CLIPBOARD_STRING_PASTE$.
#include <array>
#include <iterator>

#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "graphics2d/graphics2d.h"
#include "objects/property_runner.h"
#include "objects/window_objects.h"
#include "services/external/external_state.h"

namespace vel {

namespace {

void Instruction_CLIPBOARD_STRING_COPY(Interpreter& in) {
  in.desktop.Set_Clipboard_Text(Text_Argument(in, in.run.Parametre[1]));
}

Component& Part(const PropertyCall& c) { return Component_Of(c.In, c.Number); }

// An empty selection copies nothing: the clipboard keeps what it held.
void Copy_Selection(const PropertyCall& c) {
  const std::string selected = Part(c).Read_Selection();
  if (!selected.empty()) c.In.desktop.Set_Clipboard_Text(selected);
}

void Cut(const PropertyCall& c) {
  const std::string selected = Part(c).Read_Selection();
  if (selected.empty()) return;
  c.In.desktop.Set_Clipboard_Text(selected);
  Part(c).Replace_Selection({});
}

void Copy(const PropertyCall& c) {
  if (c.Of == Kind::Memo) return Copy_Selection(c);
  DesktopPicture picture;
  if (Read_Object_Picture(c.In, c.Number, picture)) c.In.desktop.Set_Clipboard_Picture(picture);
}

// A memo takes the clipboard's text (nothing when it holds none); a picture or an image takes
// its picture, and stays as it was when it holds none.
void Paste(const PropertyCall& c) {
  if (c.Of == Kind::Memo) {
    const std::string text = c.In.desktop.Clipboard_Text();
    if (!text.empty()) Part(c).Replace_Selection(text);
    return;
  }
  DesktopPicture picture;
  if (c.In.desktop.Clipboard_Picture(picture)) Replace_Object_Picture(c.In, c.Number, picture);
}

constexpr KindSet Copy_Paste_Kinds{Kind::Memo, Kind::Picture, Kind::Image};

constexpr PropertyRow Object_Rows[] = {
    {.Name = "CLIPBOARD_CUT", .Shape = ArgShape::A1, .Accepts = {Kind::Memo}, .Apply = Cut},
    {.Name = "CLIPBOARD_COPY", .Shape = ArgShape::A1, .Accepts = Copy_Paste_Kinds, .Apply = Copy},
    {.Name = "CLIPBOARD_PASTE", .Shape = ArgShape::A1, .Accepts = Copy_Paste_Kinds, .Apply = Paste},
};
constexpr auto Object_Keywords = Property_Keywords<Object_Rows, Window_Objects>();

constexpr Keyword String_Rows[] = {
    {"CLIPBOARD_STRING_COPY", ArgShape::A1, Instruction_CLIPBOARD_STRING_COPY, {}},
};

// Both tables as one.
constexpr auto Rows = [] {
  std::array<Keyword, std::size(String_Rows) + std::size(Object_Keywords)> all{};
  size_t k = 0;
  for (const Keyword& row : String_Rows) all[k++] = row;
  for (const Keyword& row : Object_Keywords) all[k++] = row;
  return all;
}();

}  // namespace

std::span<const Keyword> Keywords_Clipboard() { return Rows; }

}  // namespace vel
