// The component of object 0: the language's view of the main window TForm1, its caption and
// the text drawn on its surface, with the unattended copy of that text to standard output.
#pragma once

#include <QString>
#include <memory>

#include "objects/component.h"

namespace vel {

class TForm1;
class DrawingSurface;

class Form0Component : public Component {
 public:
  Form0Component(TForm1& form, bool unattended);
  ~Form0Component() override;

  void Show() override;
  void Reset_Main_Form(const std::string& caption) override;
  // The title of the window; in editor mode the editor is told the new title ("-3/" + it).
  void Set_Caption(const std::string& caption) override;
  void Draw_Text(int x, int y, const std::string& text, bool end_line) override;
  double Text_Width(const std::string& text) override;
  void Clear_Surface() override;

  // What the property statements and query functions do with FORM0: the main window's
  // geometry, state, hint, cursor, focus, title, colours, font, frame and handle.
  Geometry Read_Geometry() override;
  void Set_Geometry(const Geometry& g) override;
  void Set_Visible(bool on) override;
  bool Read_Visible() override;
  void Set_Enabled(bool on) override;
  bool Read_Enabled() override;
  void Set_Hint(const std::string& text) override;
  void Set_Hint_Shown(bool on) override;
  void Set_Cursor(CursorShape shape) override;
  // Takes the focus from every control of the main window and gives it to the window, so
  // that typed keys reach FORM0.
  void Set_Focus() override;
  std::string Read_Caption() override;
  void Set_Colour(int32_t rgb) override;
  void Set_Font_Colour(int32_t rgb) override;
  void Set_Font_Name(const std::string& name) override;
  void Set_Font_Size(int32_t points) override;
  void Set_Font_Style(FontStyle style, bool on) override;
  double Text_Height(const std::string& text) override;
  void Set_Window_State(WindowState state) override;
  void Set_Border(BorderStyle border) override;
  void To_Foreground() override;
  void To_Background() override;
  void Set_Application_Title(const std::string& title) override;
  uint32_t Native_Handle() override;
  // The window's backing image, shown over its background colour, as the 2D statements'
  // drawing surface.
  DrawingSurface* Surface() override;

 private:
  TForm1& form_;
  bool unattended_;
  QString hint_;
  std::unique_ptr<DrawingSurface> drawing_;
};

}  // namespace vel
