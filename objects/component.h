// What a window object's platform component offers the language, and the factory that gives
// the components. One interface for every kind: Qt widgets implement it, a recorder in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/kinds.h"

namespace vel {

class Scene3DView;  // scene3d/scene3d.h
class DrawingSurface;  // graphics2d/drawing_surface.h

// Position and size in pixels: in the parent window for controls, on the screen for forms.
struct Geometry {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  constexpr bool operator==(const Geometry&) const = default;
};

// Mouse cursor shapes, numbered as programs know them.
enum class CursorShape : int32_t {
  Default = 0,  // the kind's own: an I-beam over text boxes, the arrow elsewhere
  None = -1,
  Arrow = -2,
  Cross = -3,
  IBeam = -4,
  Hourglass = -11,
  No_Entry = -18,
  Help = -20,
  Pointing_Hand = -21,
};

// --- Media of SOUND and MOVIE objects ---
// What a subsystem binds to a SOUND or MOVIE component; the component owns it.
class ComponentMedia {
 public:
  virtual ~ComponentMedia() = default;
};
// One decoded movie picture: Width x Height pixels of 3 bytes (red, green, blue), rows top to
// bottom, held by whoever hands it over.
struct MoviePicture {
  int32_t Width = 0, Height = 0;
  const uint8_t* Rgb = nullptr;
};
// The decoded frames of a movie clip; never changed once made, so shown while shared.
class MovieFrames {
 public:
  virtual ~MovieFrames() = default;
  virtual int32_t Frame_Count() const = 0;
  virtual double Frames_Per_Second() const = 0;
  virtual MoviePicture Picture(int32_t k) const = 0;
};
// The frame a movie playing first..last over and over at `fps` shows `elapsed_ms` after it
// started.
inline int32_t Movie_Frame_At(int32_t first, int32_t last, double fps, int64_t elapsed_ms) {
  const int64_t span = static_cast<int64_t>(last) - first + 1;
  if (span <= 1 || elapsed_ms <= 0 || !(fps > 0)) return first;
  const auto shown = static_cast<int64_t>(static_cast<double>(elapsed_ms) * fps / 1000.0);
  return first + static_cast<int32_t>(shown % span);
}

enum class WindowState { Normal, Minimized, Maximized };
enum class BorderStyle { Sizeable, Tool_Window, None };
enum class ScrollBars { None, Horizontal, Vertical, Both };
enum class FontStyle { Bold, Italic, Underline, Strike };

// The component of one window object. Texts are Windows-1252 bytes; the component converts
// them at the widget boundary. Object 0, the interpreter's main window, is one too.
//
// The statements check the object's kind before they call a member, so a component is only
// asked what its kind supports; the members past the first group do nothing (or read 0) by
// default, and each kind overrides what it has. Colours are red + 256 x green + 65536 x blue.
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

  // Placement. Set_Parent shows the component inside `parent` (for a menu entry: adds it to
  // the entries of the menu bar or entry `parent`); Detach takes a menu entry out of its
  // holder. Set_Fill makes the component fill its parent's client area and follow its
  // resizes (false: it keeps its last geometry).
  virtual void Set_Parent(Component& parent) { (void)parent; }
  virtual void Detach() {}
  virtual Geometry Read_Geometry() { return {}; }
  virtual void Set_Geometry(const Geometry& g) { (void)g; }
  virtual void Set_Fill(bool on) { (void)on; }

  // State seen by the user.
  virtual void Set_Visible(bool on) { (void)on; }
  virtual bool Read_Visible() { return false; }
  virtual void Set_Enabled(bool on) { (void)on; }
  virtual bool Read_Enabled() { return false; }
  // The hint text; Set_Hint also turns the hint on, Set_Hint_Shown(false) off (text kept).
  virtual void Set_Hint(const std::string& text) { (void)text; }
  virtual void Set_Hint_Shown(bool on) { (void)on; }
  virtual void Set_Cursor(CursorShape shape) { (void)shape; }
  virtual void Set_Focus() {}

  // Texts: the caption (title, label, frame title) and the edited text (line ends CR LF).
  virtual std::string Read_Caption() { return {}; }
  virtual void Set_Text(const std::string& text) { (void)text; }
  virtual std::string Read_Text() { return {}; }

  // Colours and fonts. A PICTURE's colour covers its whole bitmap; its font is its drawing
  // surface's.
  virtual void Set_Colour(int32_t rgb) { (void)rgb; }
  virtual void Set_Font_Colour(int32_t rgb) { (void)rgb; }
  virtual void Set_Font_Name(const std::string& name) { (void)name; }
  virtual void Set_Font_Size(int32_t points) { (void)points; }
  virtual void Set_Font_Style(FontStyle style, bool on) { (void)style, (void)on; }
  // Height in pixels of a text in the object's font (Text_Width gives its width).
  virtual double Text_Height(const std::string& text) { (void)text; return 0; }

  // Windows (the main window and forms).
  virtual void Set_Window_State(WindowState state) { (void)state; }
  virtual void Set_Border(BorderStyle border) { (void)border; }
  virtual void To_Foreground() {}
  virtual void To_Background() {}
  // The title the desktop's task list shows for the application (the main window only).
  virtual void Set_Application_Title(const std::string& title) { (void)title; }

  // Values of sliders, scroll bars, progress bars and number boxes, and their orientation.
  virtual void Set_Value(int32_t v) { (void)v; }
  virtual int32_t Read_Value() { return 0; }
  virtual void Set_Minimum(int32_t v) { (void)v; }
  virtual void Set_Maximum(int32_t v) { (void)v; }
  virtual void Set_Vertical(bool on) { (void)on; }
  virtual bool Read_Vertical() { return false; }

  // Kind-specific switches.
  virtual void Set_Checked(bool on) { (void)on; }
  virtual bool Read_Checked() { return false; }
  virtual void Set_Secret(bool on) { (void)on; }
  virtual void Set_Scroll_Bars(ScrollBars bars) { (void)bars; }
  virtual void Set_Stretch(bool on) { (void)on; }
  // A TIMER's period in milliseconds; 0 stops its ticks until another period is set.
  virtual void Set_Interval(int32_t ms) { (void)ms; }

  // Line and item lists (MEMO lines, COMBO and LIST items, DLIST texts), positions 0-based.
  // The statements check a position before they pass it: Insert_Item gets 0..count,
  // Delete_Item and Read_Item 0..count-1. Add_Item appends, or inserts at the sorted place
  // while the sorted switch is on; Insert_Item puts the text at the position it is given.
  // Clear_Items empties the list (a COMBO's edit text too). Add_Font_Names adds the names of
  // the installed font families as Add_Item does. Selected_Item is -1 when none is selected.
  virtual int32_t Item_Count() { return 0; }
  virtual std::string Read_Item(int32_t i) { (void)i; return {}; }
  virtual void Add_Item(const std::string& text) { (void)text; }
  virtual void Insert_Item(int32_t i, const std::string& text) { (void)i, (void)text; }
  virtual void Delete_Item(int32_t i) { (void)i; }
  virtual void Clear_Items() {}
  virtual void Set_Sorted(bool on) { (void)on; }
  virtual void Add_Font_Names() {}
  virtual int32_t Selected_Item() { return -1; }

  // Selection and caret of text boxes (EDIT, MEMO, COMBO, SPIN), in characters from the
  // start of the text; an empty selection is the caret.
  virtual void Set_Selection(int32_t start, int32_t length) { (void)start, (void)length; }
  virtual int32_t Read_Selection_Start() { return 0; }
  virtual std::string Read_Selection() { return {}; }

  // Grids (GRID), rows and columns 0-based and counting the fixed ones. Cells outside the
  // row and column counts keep their texts and show when the grid grows. Row_At and
  // Column_At give the row or column under a pixel of the grid, -1 outside every cell.
  virtual void Set_Grid_Rows(int32_t rows) { (void)rows; }
  virtual int32_t Read_Grid_Rows() { return 0; }
  virtual void Set_Grid_Columns(int32_t columns) { (void)columns; }
  virtual int32_t Read_Grid_Columns() { return 0; }
  virtual void Set_Fixed_Rows(int32_t rows) { (void)rows; }
  virtual void Set_Fixed_Columns(int32_t columns) { (void)columns; }
  virtual void Set_Default_Row_Height(int32_t h) { (void)h; }
  virtual void Set_Default_Column_Width(int32_t w) { (void)w; }
  virtual void Set_Row_Height(int32_t row, int32_t h) { (void)row, (void)h; }
  virtual void Set_Column_Width(int32_t column, int32_t w) { (void)column, (void)w; }
  virtual void Set_Fixed_Colour(int32_t rgb) { (void)rgb; }
  virtual void Set_Row_Sizing(bool on) { (void)on; }
  virtual void Set_Column_Sizing(bool on) { (void)on; }
  virtual void Set_Cell(int32_t row, int32_t column, const std::string& text) { (void)row, (void)column, (void)text; }
  virtual std::string Read_Cell(int32_t row, int32_t column) { (void)row, (void)column; return {}; }
  // Empties every cell of rows 0..rows-1 and columns 0..columns-1, inside the counts or not.
  virtual void Clear_Cells(int32_t rows, int32_t columns) { (void)rows, (void)columns; }
  virtual int32_t Row_At(int32_t y) { (void)y; return -1; }
  virtual int32_t Column_At(int32_t x) { (void)x; return -1; }

  // File dialogs (OPEN_DIALOG, SAVE_DIALOG): the filter in description|pattern pairs, the
  // directory the dialog opens in (a system path), and the dialog shown until the user
  // answers: true with the chosen file's system path, false when cancelled.
  virtual void Set_Filter(const std::string& filter) { (void)filter; }
  virtual void Set_Start_Directory(const std::string& path) { (void)path; }
  virtual bool Ask_File_Name(std::string& path) { (void)path; return false; }

  // The native window id (made native on this first request), and the id of the drawing
  // canvas; 0 when the component has no window.
  virtual uint32_t Native_Handle() { return 0; }
  virtual uint32_t Canvas_Handle() { return Native_Handle(); }

  // The 3D view of a SCENE3D, on which the 3D subsystem shows the scene; null elsewhere.
  virtual Scene3DView* View3D() { return nullptr; }
  // The picture the 2D statements draw on and read (FORM0, FORM, PICTURE), the buffer of an
  // IMAGE, the scene of a SCENE2D; null for the other kinds.
  virtual DrawingSurface* Surface() { return nullptr; }

  // --- Object contents from and to files, and the clipboard on objects ---
  // All lines or items at once, in order (FILE_SAVE), and lines appended as Add_Item appends
  // each (FILE_LOAD, FILE_ADD; a sorted list puts each at its sorted place). A kind may
  // override them to do the whole list in one step.
  virtual std::vector<std::string> Read_Lines() {
    std::vector<std::string> lines;
    const int32_t count = Item_Count();
    for (int32_t i = 0; i < count; ++i) lines.push_back(Read_Item(i));
    return lines;
  }
  virtual void Add_Lines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) Add_Item(line);
  }
  // MEMO: the selected text replaced by `text` (line ends CR LF, CR or LF); with an empty
  // selection `text` goes in at the caret. The caret ends after it.
  virtual void Replace_Selection(const std::string& text) { (void)text; }
  // HVIEWER: shows the HTML document `html` (the bytes of the file at system path `path`,
  // whose directory holds the pictures and pages it names relatively). False when the kind
  // shows no HTML.
  virtual bool Show_Html(const std::string& html, const std::string& path) {
    (void)html, (void)path;
    return false;
  }

  // --- Media of SOUND and MOVIE objects ---
  // The media a subsystem binds to the component (a SOUND's open file, a MOVIE's clip). It
  // lives exactly as long as the component, or until another replaces it: deleting the object
  // (DELETE, its form deleted, the deletions at run start) stops it and frees it at once.
  void Attach_Media(std::unique_ptr<ComponentMedia> media) { media_ = std::move(media); }
  ComponentMedia* Media() const { return media_.get(); }
  // MOVIE: shows one decoded picture in place of the one shown (a copy is kept).
  virtual void Show_Movie_Frame(const MoviePicture& picture) { (void)picture; }
  // MOVIE: shows frames first..last (inclusive, valid indexes of `frames`) over and over at
  // the clip's frame rate while window messages run, from `first` at once, until Stop_Movie,
  // the next Play_Movie or the component's end; the last frame shown stays.
  virtual void Play_Movie(std::shared_ptr<const MovieFrames> frames, int32_t first, int32_t last) {
    (void)frames, (void)first, (void)last;
  }
  virtual void Stop_Movie() {}

 private:
  std::unique_ptr<ComponentMedia> media_;
};

// Gives the language the components of its window objects.
class ComponentFactory {
 public:
  virtual ~ComponentFactory() = default;
  // Object 0: the main window, which exists for the whole life of the interpreter.
  virtual Component& Main_Form() = 0;
  // A new component of `kind` with its kind's platform defaults, owned by `form` (the main
  // window or a FORM's component). Every kind with a window but FORM shows inside `form`; a
  // FORM is a separate top-level window; menus and dialogs only belong to it; DLIST and
  // IMAGE ignore it. Never null. Destroying the component frees its platform parts.
  virtual std::unique_ptr<Component> Create(Kind kind, Component& form) = 0;
  // Frees at once the platform parts that destroyed components left for later (widgets may
  // be in the middle of delivering an event when their object is deleted). Called only
  // where no event of the program's objects is being delivered.
  virtual void Collect_Deleted() {}
};

}  // namespace vel
