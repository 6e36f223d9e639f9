// What the language needs of the desktop, and nothing more.
// The interpreter core (eval/, exec/, host/ without qt/) never touches a widget: message and
// input boxes, the main window's text surface, the clipboard, the screen, timing and pending
// message processing all go through this interface. host/qt implements it with Qt; tests
// implement it with a recorder.
#pragma once

#include <cstdint>
#include <string>

namespace vel {

enum class BoxIcon { None, Information, Warning, Error, Question };
enum class BoxButtons { Ok, YesNo, OkCancel };
enum class BoxAnswer { None = 0, Ok = 1, Yes = 2, No = 3, Cancel = 4 };

class Desktop {
 public:
  virtual ~Desktop() = default;

  // "Let pending window messages run": painting, timers, events, the editor link.
  virtual void Process_Messages() = 0;
  virtual void Sleep_Ms(int ms) = 0;
  // Milliseconds from an arbitrary origin, monotonic.
  virtual uint64_t Tick_Ms() = 0;

  // Modal boxes. Texts are Windows-1252 bytes. In unattended mode a box writes its text and a
  // line feed to standard error and takes its affirmative answer (Ok or Yes).
  virtual BoxAnswer Message_Box(BoxIcon icon, BoxButtons buttons, const std::string& caption,
                                const std::string& text) = 0;
  // Returns true for OK (text holds the entry), false for Cancel. Unattended: the prompt goes
  // to standard error and the default is taken.
  virtual bool Input_Box(const std::string& title, const std::string& prompt,
                         const std::string& default_text, std::string& text) = 0;

  // The main window FORM0 and its drawing surface.
  virtual void Show_Main_Window() = 0;
  // Run-start state of the main window: no alignment, 600 x 480 at 0,0, sizeable border,
  // the given caption, hints off, button-face colour, font "Courier New", black pen width 1.
  virtual void Reset_Main_Window(const std::string& caption) = 0;
  virtual void Set_Main_Caption(const std::string& caption) = 0;
  // Draws text with its top-left corner at x, y on FORM0's surface. In unattended mode the
  // text also goes to standard output; end_line tells that the print position moves to the
  // next line after it (a line feed is written then).
  virtual void Draw_Main_Text(int x, int y, const std::string& text, bool end_line) = 0;
  // Width in pixels of a text in the main window's drawing font.
  virtual double Main_Text_Width(const std::string& text) = 0;
  // Clears what was drawn on FORM0.
  virtual void Clear_Main_Surface() = 0;

  virtual std::string Clipboard_Text() = 0;
  virtual int Screen_Width() = 0;
  virtual int Screen_Height() = 0;
  // Highest virtual-key code (0..255) whose asynchronous state is not zero, 0 when none.
  virtual int Scan_Code() = 0;
  // Native handle of the top-level window titled exactly `title`, 0 when none.
  virtual uint32_t Find_Top_Level_Window(const std::string& title) = 0;

  // Current date and time in the user's short date and long time formats.
  virtual std::string Short_Date() = 0;
  virtual std::string Long_Time() = 0;

  // Editor link: best effort, silently lost when no editor listens.
  virtual void Send_To_Editor(const std::string& text) = 0;

  // Asks the application to end as soon as control returns to its message loop.
  virtual void Request_Terminate(int exit_status) = 0;
  virtual bool Terminate_Requested() const = 0;

  virtual bool Unattended() const = 0;
  // Writes an untrapped error's stand-alone message to standard error (unattended mode).
  virtual void Write_Error_Stream(const std::string& text) = 0;
};

}  // namespace vel
