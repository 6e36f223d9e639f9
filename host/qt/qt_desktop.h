// The desktop of the interpreter on Qt: boxes, clipboard, screen, keys, timing, pending
// messages, the editor link and termination, with the unattended variants.
#pragma once

#include <QElapsedTimer>

#include "exec/desktop.h"

namespace vel {

class TForm1;

// Unattended mode opens no box: Message_Box answers Yes or Ok and Input_Box takes its default
// text.
class QtDesktop : public Desktop {
 public:
  QtDesktop(TForm1& form, bool unattended);

  void Process_Messages() override;
  bool Messages_Pending() override;
  void Sleep_Ms(int ms) override;
  uint64_t Tick_Ms() override;
  // Has a different origin from Tick_Ms, which counts from construction, so never subtract one
  // from the other.
  uint64_t Coarse_Tick_Ms() override;
  BoxAnswer Message_Box(BoxIcon icon, BoxButtons buttons, const std::string& caption,
                        const std::string& text) override;
  // On cancel, returns false and leaves text as it was.
  bool Input_Box(const std::string& title, const std::string& prompt,
                 const std::string& default_text, std::string& text) override;
  std::string Clipboard_Text() override;
  void Set_Clipboard_Text(const std::string& text) override;
  // On false, picture is left untouched.
  bool Clipboard_Picture(DesktopPicture& picture) override;
  void Set_Clipboard_Picture(const DesktopPicture& picture) override;
  int Screen_Width() override;
  int Screen_Height() override;
  int Scan_Code() override;
  uint32_t Find_Top_Level_Window(const std::string& title) override;
  std::string Short_Date() override;
  std::string Long_Time() override;
  void Send_To_Editor(const std::string& text) override;
  // The first request wins: after a startup failure asks for 1, a later request for 0 is ignored.
  void Request_Terminate(int exit_status) override;
  bool Terminate_Requested() const override { return terminate_requested_; }
  bool Unattended() const override { return unattended_; }
  // False marks the end of input, yet line may still hold text: a final "abc" without a newline
  // gives false and "abc".
  bool Read_Input_Line(std::string& line) override;
  void Write_Error_Stream(const std::string& text) override;

  int Exit_Status() const { return exit_status_; }

 private:
  TForm1& form_;
  bool unattended_;
  bool terminate_requested_ = false;
  int exit_status_ = 0;
  QElapsedTimer clock_;
};

}  // namespace vel
