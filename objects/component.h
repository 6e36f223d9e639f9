// What a window object's platform component offers the language, and the factory that gives
// the components. One interface for every kind: Qt widgets implement it, a recorder in tests.
#pragma once

#include <string>

namespace vel {

// The component of one window object. Texts are Windows-1252 bytes; the component converts
// them at the widget boundary. Object 0, the interpreter's main window, is one too.
class Component {
 public:
  virtual ~Component() = default;

  virtual void Show() = 0;
  // Run-start state of the main window: no alignment, 600 x 480 at 0,0, sizeable border, the
  // given caption, hints off, button-face colour; its drawing surface gets the font
  // "Courier New" and a black pen of width 1.
  virtual void Reset_Main_Form(const std::string& caption) = 0;
  virtual void Set_Caption(const std::string& caption) = 0;
  // Draws text with its top-left corner at x, y on the drawing surface. end_line tells that
  // the print position moves to the next line after it (unattended runs copy FORM0's text to
  // standard output and write a line feed then).
  virtual void Draw_Text(int x, int y, const std::string& text, bool end_line) = 0;
  // Width in pixels of a text in the drawing font.
  virtual double Text_Width(const std::string& text) = 0;
  // Clears what was drawn on the drawing surface.
  virtual void Clear_Surface() = 0;
};

// Gives the language the components of its window objects.
class ComponentFactory {
 public:
  virtual ~ComponentFactory() = default;
  // Object 0: the main window, which exists for the whole life of the interpreter.
  virtual Component& Main_Form() = 0;
};

}  // namespace vel
