// What the language needs of the desktop, and nothing more: the process-wide services.
// The interpreter core (eval/, exec/, host/ without qt/) never touches a widget: message and
// input boxes, the clipboard, the screen, keys, timing and pending message processing go
// through this interface; the windows of the program, the main window among them, through
// their components (objects/component.h). host/qt implements it with Qt; tests implement it
// with a recorder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vel {

enum class BoxIcon { None, Information, Warning, Error, Question };
enum class BoxButtons { Ok, YesNo, OkCancel };
enum class BoxAnswer { None = 0, Ok = 1, Yes = 2, No = 3, Cancel = 4 };

// A picture the desktop exchanges: Width x Height opaque pixels 0xRRGGBB (the high byte
// ignored), rows from the top.
struct DesktopPicture {
  int32_t Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // "Let pending window messages run": painting, timers, events, the editor link.
  virtual void Process_Messages() = 0;
  // Whether the window system is known to hold messages now; false when it cannot tell.
  // Statements that let messages run skip the processing for a few milliseconds otherwise.
  virtual bool Messages_Pending() = 0;
  virtual void Sleep_Ms(int ms) = 0;
  // Milliseconds from an arbitrary origin, monotonic.
  virtual uint64_t Tick_Ms() = 0;
  // A clock that may run a few milliseconds behind and costs less to read, for deciding when
  // messages run next; its origin is its own.
  virtual uint64_t Coarse_Tick_Ms() { return Tick_Ms(); }

  // Modal boxes. Texts are Windows-1252 bytes. In unattended mode a box writes its text and a
  // line feed to standard error and takes its affirmative answer (Ok or Yes).
  virtual BoxAnswer Message_Box(BoxIcon icon, BoxButtons buttons, const std::string& caption,
                                const std::string& text) = 0;
  // Returns true for OK (text holds the entry), false for Cancel. Unattended: the prompt goes
  // to standard error and the default is taken.
  virtual bool Input_Box(const std::string& title, const std::string& prompt,
                         const std::string& default_text, std::string& text) = 0;

  virtual std::string Clipboard_Text() = 0;
  // Puts a text on the clipboard (Windows-1252 bytes).
  virtual void Set_Clipboard_Text(const std::string& text) = 0;
  // --- The picture clipboard (CLIPBOARD_COPY and CLIPBOARD_PASTE of pictures) ---
  // The picture the clipboard holds; false when it holds none (or one too large to take).
  // Putting a picture there replaces the text, as putting a text replaces the picture. A
  // desktop without a picture clipboard holds none and drops what it is given.
  virtual bool Clipboard_Picture(DesktopPicture& picture) { (void)picture; return false; }
  virtual void Set_Clipboard_Picture(const DesktopPicture& picture) { (void)picture; }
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
  // Unattended: one line of standard input as Windows-1252, without its line end; false at
  // the end of input (the line then holds what came before it, usually nothing).
  virtual bool Read_Input_Line(std::string& line) = 0;
  // Writes an untrapped error's stand-alone message to standard error (unattended mode).
  virtual void Write_Error_Stream(const std::string& text) = 0;
};

}  // namespace vel
