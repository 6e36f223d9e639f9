// A desktop for tests: records every box, every printed text and every editor notification,
// answers boxes with scripted or affirmative answers, and never shows anything.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "exec/desktop.h"
#include "objects/component.h"
#include "tests/support/recording_component.h"

namespace vel::test {

struct RecordedBox {
  BoxIcon Icon;
  BoxButtons Buttons;
  std::string Caption;
  std::string Text;
};

// Also the component factory, and the component of the main window: what PRINT draws on
// FORM0 lands in Output. The objects a program creates get recording components.
class RecordingDesktop : public Desktop, public ComponentFactory, public RecordingComponent {
 public:
  RecordingDesktop() : RecordingComponent(Kind::Form0, nullptr) {}

  // Answers for the next boxes; empty: the affirmative answer (Ok / Yes).
  std::deque<BoxAnswer> Scripted_Answers;
  // Answers for the next input boxes: {ok, text}; empty: OK with the default text.
  std::deque<std::pair<bool, std::string>> Scripted_Inputs;

  std::vector<RecordedBox> Boxes;
  std::vector<std::string> Input_Prompts;
  std::string Output;                 // what PRINT on FORM0 wrote, lines ended by '\n'
  std::vector<std::string> Editor_Texts;
  std::string Error_Stream;
  std::string Caption;
  std::string Clipboard;
  int Process_Count = 0;
  int Terminate_Status = -1;          // -1: not requested
  int Main_Shown = 0;
  int Main_Resets = 0;
  int Surface_Clears = 0;
  uint64_t Clock_Ms = 0;              // advanced by Sleep_Ms and Process_Messages
  std::string Date_Text = "22/12/2026";
  std::string Time_Text = "01:02:03";

  void Process_Messages() override { ++Process_Count; Clock_Ms += 1; }
  // Messages count as pending unless a test says otherwise, so every call processes them.
  bool Pending_Messages = true;
  bool Messages_Pending() override { return Pending_Messages; }
  void Sleep_Ms(int ms) override { Clock_Ms += static_cast<uint64_t>(ms > 0 ? ms : 0); }
  uint64_t Tick_Ms() override { return Clock_Ms; }
  BoxAnswer Message_Box(BoxIcon icon, BoxButtons buttons, const std::string& caption,
                        const std::string& text) override;
  bool Input_Box(const std::string& title, const std::string& prompt, const std::string& def,
                 std::string& text) override;
  Component& Main_Form() override { return *this; }
  int Components_Alive = 0;           // recording components of created objects
  std::unique_ptr<Component> Create(Kind kind, Component& form) override {
    auto part = std::make_unique<RecordingComponent>(kind, &Components_Alive);
    part->Props.Parent = &form;
    part->Props.Handle = 1000 + static_cast<uint32_t>(++Components_Created);
    return part;
  }
  int Components_Created = 0;
  void Show() override { ++Main_Shown; }
  void Reset_Main_Form(const std::string& caption) override {
    ++Main_Resets;
    Caption = caption;
    RecordingComponent::Reset_Main_Form(caption);
  }
  void Set_Caption(const std::string& caption) override { Caption = caption; Props.Caption = caption; }
  void Draw_Text(int, int, const std::string& text, bool end_line) override {
    Output += text;
    if (end_line) Output += '\n';
  }
  double Text_Width(const std::string& text) override { return 8.0 * static_cast<double>(text.size()); }
  void Clear_Surface() override { ++Surface_Clears; }
  std::string Clipboard_Text() override { return Clipboard; }
  // One clipboard: a text replaces the picture, a picture the text.
  void Set_Clipboard_Text(const std::string& text) override {
    Clipboard = text;
    Has_Clipboard_Picture = false;
  }
  bool Has_Clipboard_Picture = false;
  DesktopPicture Clipboard_Picture_Held;
  bool Clipboard_Picture(DesktopPicture& picture) override {
    if (Has_Clipboard_Picture) picture = Clipboard_Picture_Held;
    return Has_Clipboard_Picture;
  }
  void Set_Clipboard_Picture(const DesktopPicture& picture) override {
    Clipboard.clear();
    Clipboard_Picture_Held = picture;
    Has_Clipboard_Picture = true;
  }
  int Screen_Width() override { return 1024; }
  int Screen_Height() override { return 768; }
  int Scan_Code() override { return 0; }
  uint32_t Find_Top_Level_Window(const std::string&) override { return 0; }
  std::string Short_Date() override { return Date_Text; }
  std::string Long_Time() override { return Time_Text; }
  void Send_To_Editor(const std::string& text) override { Editor_Texts.push_back(text); }
  void Request_Terminate(int status) override { if (Terminate_Status < 0) Terminate_Status = status; }
  bool Terminate_Requested() const override { return Terminate_Status >= 0; }
  bool Unattended() const override { return true; }
  // Lines standard input gives INPUT, in order; none left: the end of input.
  std::deque<std::string> Input_Lines;
  bool Read_Input_Line(std::string& line) override {
    line.clear();
    if (Input_Lines.empty()) return false;
    line = std::move(Input_Lines.front());
    Input_Lines.pop_front();
    return true;
  }
  void Write_Error_Stream(const std::string& text) override { Error_Stream += text; }
};

}  // namespace vel::test
