// The component of object 0: the language's view of the main window TForm1, its caption and
// the text drawn on its surface, with the unattended copy of that text to standard output.
#pragma once

#include "objects/component.h"

namespace vel {

class TForm1;

class Form0Component : public Component {
 public:
  Form0Component(TForm1& form, bool unattended) : form_(form), unattended_(unattended) {}

  void Show() override;
  void Reset_Main_Form(const std::string& caption) override;
  // The title of the window; in editor mode the editor is told the new title ("-3/" + it).
  void Set_Caption(const std::string& caption) override;
  void Draw_Text(int x, int y, const std::string& text, bool end_line) override;
  double Text_Width(const std::string& text) override;
  void Clear_Surface() override;

 private:
  TForm1& form_;
  bool unattended_;
};

}  // namespace vel
