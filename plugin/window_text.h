// Setting the text of a caller's window known only by its handle: what the plug-in's reports
// write into.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

namespace navlet {

// The widget of this process whose native window id is `handle`, or null (0, or not ours).
QWidget* Find_Window(std::uint32_t handle);

// Sets the window's text as its kind shows it: an edit line's, a memo's or a button's text,
// a label's, otherwise the window title. A handle that is not ours is ignored.
void Set_Window_Text(std::uint32_t handle, const QString& text);

}  // namespace navlet
