// The make functions of each family of kinds, one file per family; the kind table of
// objects/qt/qt_components.cpp lists them.
#pragma once

#include <memory>

#include "objects/qt/qt_components.h"

namespace vel::families {

// objects/qt/qt_forms.cpp
std::unique_ptr<Component> Make_Form(QtComponents& owner, QWidget* form);
// objects/qt/qt_buttons.cpp
std::unique_ptr<Component> Make_Button(QtComponents& owner, QWidget* form);
std::unique_ptr<Component> Make_Check(QtComponents& owner, QWidget* form);
// Options exclude each other by sharing a parent widget, so the `form` passed here decides which
// group a new one joins.
std::unique_ptr<Component> Make_Option(QtComponents& owner, QWidget* form);
// objects/qt/qt_text_boxes.cpp
std::unique_ptr<Component> Make_Edit(QtComponents& owner, QWidget* form);
// The kind table pairs this with QPlainTextEdit; for such a source the sink raises Change through
// textChanged.
std::unique_ptr<Component> Make_Memo(QtComponents& owner, QWidget* form);
std::unique_ptr<Component> Make_Combo(QtComponents& owner, QWidget* form);
std::unique_ptr<Component> Make_Alpha(QtComponents& owner, QWidget* form);
// objects/qt/qt_lists.cpp
std::unique_ptr<Component> Make_List(QtComponents& owner, QWidget* form);
std::unique_ptr<Component> Make_Grid(QtComponents& owner, QWidget* form);
std::unique_ptr<Component> Make_DList(QtComponents& owner, QWidget* form);
// objects/qt/qt_containers.cpp
std::unique_ptr<Component> Make_Container(QtComponents& owner, QWidget* form);
// Gives the same group box object as Make_Container, so a change to one shows in both.
std::unique_ptr<Component> Make_Container_Option(QtComponents& owner, QWidget* form);
// The panel is a framed label, so its caption is the label's text and not a box title.
std::unique_ptr<Component> Make_Panel(QtComponents& owner, QWidget* form);
// objects/qt/qt_pictures.cpp
std::unique_ptr<Component> Make_Picture(QtComponents& owner, QWidget* form);
std::unique_ptr<Component> Make_Image(QtComponents& owner, QWidget* form);
// objects/qt/qt_bars.cpp
std::unique_ptr<Component> Make_Track_Bar(QtComponents& owner, QWidget* form);
// Starts horizontal with the range 0 to 100; Set_Vertical can turn it later.
std::unique_ptr<Component> Make_Scroll_Bar(QtComponents& owner, QWidget* form);
// Starts empty at 0 of 100 and hides the percentage text.
std::unique_ptr<Component> Make_Progress_Bar(QtComponents& owner, QWidget* form);
// The full 32-bit range contains 0, so the box keeps Qt's starting value of 0.
std::unique_ptr<Component> Make_Spin(QtComponents& owner, QWidget* form);
// objects/qt/qt_menus.cpp
std::unique_ptr<Component> Make_Main_Menu(QtComponents& owner, QWidget* form);
// A QAction is no widget: the sink connects its triggered signal to Click and installs no event
// filter on it.
std::unique_ptr<Component> Make_Sub_Menu(QtComponents& owner, QWidget* form);
// objects/qt/qt_windowless.cpp
std::unique_ptr<Component> Make_Open_Dialog(QtComponents& owner, QWidget* form);
std::unique_ptr<Component> Make_Save_Dialog(QtComponents& owner, QWidget* form);
// The sink handles a QTimer before anything else and connects only its timeout, as there are no
// mouse or key events to watch.
std::unique_ptr<Component> Make_Timer(QtComponents& owner, QWidget* form);
// objects/qt/qt_media.cpp
std::unique_ptr<Component> Make_Sound(QtComponents& owner, QWidget* form);
std::unique_ptr<Component> Make_Movie(QtComponents& owner, QWidget* form);
std::unique_ptr<Component> Make_Scene2D(QtComponents& owner, QWidget* form);
std::unique_ptr<Component> Make_Scene3D(QtComponents& owner, QWidget* form);
std::unique_ptr<Component> Make_HViewer(QtComponents& owner, QWidget* form);

}  // namespace vel::families
