// A component for tests: keeps every property that the statements set, so that the query
// functions read them back, and counts the components alive, without any widget.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objects/component.h"

namespace vel::test {

// Keeps a component's state in memory: the setters of RecordingComponent write into one
// RecordedProperties value and the readers answer from it, so a test can inspect a component or
// compare two with ==. Drawing does nothing, and text measures come from fixed sizes, which keeps
// results the same on any machine. Items, the selection and the HTML are held beside Props, so the
// comparison does not cover them. The selection is a range within Props.Text, clamped when it is
// set, so set the text first and the selection after it.
struct RecordedProperties {
  Geometry Place;
  bool Fill = false, Visible = true, Enabled = true;
  std::string Caption, Text, Hint;
  bool Hint_Shown = false;
  CursorShape Cursor = CursorShape::Default;
  int Focus_Count = 0;
  int32_t Colour = -1, Font_Colour = 0;  // -1: the kind's own colour
  std::string Font_Name;
  int32_t Font_Size = 8;
  bool Bold = false, Italic = false, Underline = false, Strike = false;
  WindowState State = WindowState::Normal;
  BorderStyle Border = BorderStyle::Sizeable;
  int Front_Count = 0, Back_Count = 0;
  std::string Application_Title;
  int32_t Value = 0, Minimum = 0, Maximum = 100;
  bool Vertical = false, Checked = false, Secret = false, Stretch = false;
  ScrollBars Bars = ScrollBars::None;
  Component* Parent = nullptr;  // what Set_Parent last placed it in
  bool Detached = false;
  uint32_t Handle = 0;
  bool operator==(const RecordedProperties&) const = default;
};

class RecordingComponent : public Component {
 public:
  // `alive` counts the recording components that exist; it must outlive them.
  RecordingComponent(Kind kind, int* alive) : Of(kind), alive_(alive) {
    // A null counter means that this component is not counted; RecordingDesktop passes null for
    // itself.
    if (alive_) ++*alive_;
  }
  ~RecordingComponent() override {
    if (alive_) --*alive_;
  }
  // A copy would share the counter without having raised it, and its destructor would then lower
  // the count once too often.
  RecordingComponent(const RecordingComponent&) = delete;
  RecordingComponent& operator=(const RecordingComponent&) = delete;

  Kind Of;
  RecordedProperties Props;

  void Show() override { Props.Visible = true; }
  // Puts back only the seven fields below; the others, such as Text, Enabled or Font_Size, keep
  // what the program last set. Colour -1 stands for the kind's own colour.
  void Reset_Main_Form(const std::string& caption) override {
    Props.Place = {0, 0, 600, 480};
    Props.Fill = false;
    Props.Border = BorderStyle::Sizeable;
    Props.Caption = caption;
    Props.Hint_Shown = false;
    Props.Colour = -1;
    Props.Font_Name = "Courier New";
  }
  void Set_Caption(const std::string& caption) override { Props.Caption = caption; }
  void Draw_Text(int, int, const std::string&, bool) override {}
  // Eight units for each byte, so "HELLO" is 40 wide whatever the font name, size or style.
  double Text_Width(const std::string& text) override { return 8.0 * static_cast<double>(text.size()); }
  void Clear_Surface() override {}

  // Parent is a plain pointer that owns nothing. Detached tells a component that was taken out of
  // its parent from one that was never placed, since both have a null Parent.
  void Set_Parent(Component& parent) override {
    Props.Parent = &parent;
    Props.Detached = false;
  }
  void Detach() override {
    Props.Parent = nullptr;
    Props.Detached = true;
  }
  Geometry Read_Geometry() override { return Props.Place; }
  void Set_Geometry(const Geometry& g) override { Props.Place = g; }
  void Set_Fill(bool on) override { Props.Fill = on; }
  void Set_Visible(bool on) override { Props.Visible = on; }
  bool Read_Visible() override { return Props.Visible; }
  void Set_Enabled(bool on) override { Props.Enabled = on; }
  bool Read_Enabled() override { return Props.Enabled; }
  // Giving a hint also turns its display on, so a Set_Hint_Shown(false) must come after this call
  // to have an effect.
  void Set_Hint(const std::string& text) override {
    Props.Hint = text;
    Props.Hint_Shown = true;
  }
  void Set_Hint_Shown(bool on) override { Props.Hint_Shown = on; }
  void Set_Cursor(CursorShape shape) override { Props.Cursor = shape; }
  // Counts the requests instead of keeping a state, so a test can tell one call from two;
  // To_Foreground and To_Background do the same.
  void Set_Focus() override { ++Props.Focus_Count; }
  std::string Read_Caption() override { return Props.Caption; }
  void Set_Text(const std::string& text) override { Props.Text = text; }
  std::string Read_Text() override { return Props.Text; }
  void Set_Colour(int32_t rgb) override { Props.Colour = rgb; }
  void Set_Font_Colour(int32_t rgb) override { Props.Font_Colour = rgb; }
  void Set_Font_Name(const std::string& name) override { Props.Font_Name = name; }
  void Set_Font_Size(int32_t points) override { Props.Font_Size = points; }
  void Set_Font_Style(FontStyle style, bool on) override {
    // The style's numeric value is the index, so value 2 writes Underline. The array must keep the
    // order of the enumerators, and a style with a value above 3 needs its own flag here.
    bool* flags[] = {&Props.Bold, &Props.Italic, &Props.Underline, &Props.Strike};
    *flags[static_cast<int>(style)] = on;
  }
  double Text_Height(const std::string&) override { return 16; }
  void Set_Window_State(WindowState state) override { Props.State = state; }
  void Set_Border(BorderStyle border) override { Props.Border = border; }
  void To_Foreground() override { ++Props.Front_Count; }
  void To_Background() override { ++Props.Back_Count; }
  void Set_Application_Title(const std::string& title) override { Props.Application_Title = title; }
  void Set_Value(int32_t v) override { Props.Value = v; }
  int32_t Read_Value() override { return Props.Value; }
  void Set_Minimum(int32_t v) override { Props.Minimum = v; }
  void Set_Maximum(int32_t v) override { Props.Maximum = v; }
  void Set_Vertical(bool on) override { Props.Vertical = on; }
  bool Read_Vertical() override { return Props.Vertical; }
  void Set_Checked(bool on) override { Props.Checked = on; }
  bool Read_Checked() override { return Props.Checked; }
  void Set_Secret(bool on) override { Props.Secret = on; }
  void Set_Scroll_Bars(ScrollBars bars) override { Props.Bars = bars; }
  void Set_Stretch(bool on) override { Props.Stretch = on; }
  uint32_t Native_Handle() override { return Props.Handle; }

  // Lines and items, the selection of the text (Props.Text) and the HTML shown: enough for
  // the file and clipboard statements to run on recording components.
  std::vector<std::string> Items;
  int32_t Selection_Start = 0, Selection_Length = 0;
  std::string Html, Html_Path;
  int32_t Item_Count() override { return static_cast<int32_t>(Items.size()); }
  // An index outside the list throws std::out_of_range.
  std::string Read_Item(int32_t i) override { return Items.at(static_cast<size_t>(i)); }
  void Add_Item(const std::string& text) override { Items.push_back(text); }
  // Unlike Read_Item, this does not check the index: i must lie between 0 and Items.size(), where
  // the size itself appends.
  void Insert_Item(int32_t i, const std::string& text) override { Items.insert(Items.begin() + i, text); }
  // Here i must name an existing item, from 0 to Items.size() - 1.
  void Delete_Item(int32_t i) override { Items.erase(Items.begin() + i); }
  void Clear_Items() override { Items.clear(); }
  // The start is clamped first because the room left for the length depends on it. With a text of
  // 10 bytes, start 7 and length 5 give 7 and 3, while start 12 gives 10 and an empty selection.
  void Set_Selection(int32_t start, int32_t length) override {
    const auto size = static_cast<int32_t>(Props.Text.size());
    Selection_Start = start < 0 ? 0 : start > size ? size : start;
    Selection_Length = length < 0 ? 0 : length > size - Selection_Start ? size - Selection_Start : length;
  }
  int32_t Read_Selection_Start() override { return Selection_Start; }
  std::string Read_Selection() override {
    return Props.Text.substr(static_cast<size_t>(Selection_Start), static_cast<size_t>(Selection_Length));
  }
  // Leaves an empty selection just after the new text, so repeated calls insert one after the
  // other. In "abcdef" with start 2 and length 3, "XY" gives "abXYf" and start 4.
  void Replace_Selection(const std::string& text) override {
    Props.Text.replace(static_cast<size_t>(Selection_Start), static_cast<size_t>(Selection_Length), text);
    Selection_Start += static_cast<int32_t>(text.size());
    Selection_Length = 0;
  }
  bool Show_Html(const std::string& html, const std::string& path) override {
    // Other kinds refuse and keep Html and Html_Path as they were.
    if (Of != Kind::HViewer) return false;
    Html = html;
    Html_Path = path;
    return true;
  }

 private:
  int* alive_;
};

}  // namespace vel::test
