// What every window object does the same way on any QWidget: colours, cursors, fonts and
// their Windows names, window state, border and stacking, geometry within safe bounds. The
// main window's component uses them too.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QWidget>
#include <cstdint>
#include <string>

#include "objects/component.h"

namespace vel {

// The colour of a colour value red + 256 x green + 65536 x blue.
QColor Colour_Of(int32_t rgb);

// Maps the Windows fonts programs name to their installed metric twins (Arial, Courier New,
// Times New Roman, MS Sans Serif): once per process.
void Install_Font_Substitutes();

// The widget's font with one change.
QFont With_Font_Name(QFont font, const std::string& name);
QFont With_Font_Size(QFont font, int32_t points);
QFont With_Font_Style(QFont font, FontStyle style, bool on);

void Apply_Cursor(QWidget& w, CursorShape shape);
void Apply_Window_State(QWidget& w, WindowState state);
// Changes the window frame, keeping the window's place, size and visibility.
void Apply_Border(QWidget& w, BorderStyle border);
void Bring_To_Front(QWidget& w);
void Send_To_Back(QWidget& w);

// The height of the menu bar attached at the top of a form's window (0 without one). The
// form's client area, where its controls sit and its drawing shows, starts below it.
int Menu_Band(const QWidget& form);
void Set_Menu_Band(QWidget& form, int height);

// Geometry as programs read it: the frame position of a window, its client size; a control's
// position counts from the top of its form's client area.
Geometry Geometry_Of(const QWidget& w);
// Sets it, with sizes held to 0..Max_Widget_Size and positions to +-Max_Widget_Position
// pixels: the window system takes no more, and a picture's bitmap follows its size.
void Apply_Geometry(QWidget& w, const Geometry& g);
inline constexpr int32_t Max_Widget_Size = 8192;
inline constexpr int32_t Max_Widget_Position = 30000;

// The native window id, making the widget native on the first request.
uint32_t Native_Id(QWidget& w);

}  // namespace vel
