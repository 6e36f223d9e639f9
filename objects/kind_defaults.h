// What each kind of object gets when it is created: its default geometry, how it is placed
// (in the command-target form, as a window of its own, under the main window, nowhere), and
// the kind groups that PARENT and DELETE follow.
#pragma once

#include <optional>

#include "objects/component.h"
#include "objects/kinds.h"

namespace vel {

// Where a new object of a kind is placed, and what its parent field becomes.
enum class Placement : uint8_t {
  In_Form,      // owned by the command-target form; a window shows inside it
  Top_Level,    // FORM: owned by the command-target form, a separate window of its own
  Main_Window,  // TIMER: owned by the main window whatever the command target; parent -1
  Nowhere,      // DLIST, IMAGE: no owner; parent -1
};

struct KindDefaults {
  Kind Of;
  Placement Place;
  std::optional<Geometry> Size;  // left 0, top 0 and the default width and height
};

// One row per kind a program creates, in code order.
inline constexpr KindDefaults Kind_Defaults[] = {
    {Kind::Scene3D, Placement::In_Form, Geometry{0, 0, 200, 200}},
    {Kind::Button, Placement::In_Form, Geometry{0, 0, 75, 25}},
    {Kind::Edit, Placement::In_Form, Geometry{0, 0, 121, 21}},
    {Kind::Memo, Placement::In_Form, Geometry{0, 0, 185, 89}},
    {Kind::Combo, Placement::In_Form, Geometry{0, 0, 145, 21}},
    {Kind::Alpha, Placement::In_Form, Geometry{0, 0, 65, 17}},
    {Kind::Form, Placement::Top_Level, Geometry{0, 0, 320, 240}},
    {Kind::List, Placement::In_Form, Geometry{0, 0, 121, 97}},
    {Kind::Picture, Placement::In_Form, Geometry{0, 0, 105, 105}},
    {Kind::Check, Placement::In_Form, Geometry{0, 0, 97, 17}},
    {Kind::Option, Placement::In_Form, Geometry{0, 0, 113, 17}},
    {Kind::Main_Menu, Placement::In_Form, std::nullopt},
    {Kind::Sub_Menu, Placement::In_Form, std::nullopt},
    {Kind::Sound, Placement::In_Form, std::nullopt},
    {Kind::Movie, Placement::In_Form, Geometry{0, 0, 100, 80}},
    {Kind::Track_Bar, Placement::In_Form, Geometry{0, 0, 150, 45}},
    {Kind::Open_Dialog, Placement::In_Form, std::nullopt},
    {Kind::Save_Dialog, Placement::In_Form, std::nullopt},
    {Kind::Scroll_Bar, Placement::In_Form, Geometry{0, 0, 121, 17}},
    {Kind::Progress_Bar, Placement::In_Form, Geometry{0, 0, 150, 17}},
    {Kind::Spin, Placement::In_Form, Geometry{0, 0, 121, 22}},
    {Kind::Grid, Placement::In_Form, Geometry{0, 0, 320, 120}},
    {Kind::Container, Placement::In_Form, Geometry{0, 0, 185, 105}},
    {Kind::DList, Placement::Nowhere, std::nullopt},
    {Kind::Scene2D, Placement::In_Form, Geometry{0, 0, 200, 200}},
    {Kind::Timer, Placement::Main_Window, std::nullopt},
    {Kind::Panel, Placement::In_Form, Geometry{0, 0, 185, 105}},
    {Kind::Container_Option, Placement::In_Form, Geometry{0, 0, 185, 105}},
    {Kind::HViewer, Placement::In_Form, Geometry{0, 0, 185, 105}},
    {Kind::Image, Placement::Nowhere, std::nullopt},
};

constexpr const KindDefaults& Defaults_Of(Kind k) {
  for (const KindDefaults& d : Kind_Defaults)
    if (d.Of == k) return d;
  return Kind_Defaults[0];  // not reached for a created kind
}

static_assert([] {
  KindSet seen;
  for (const KindDefaults& d : Kind_Defaults) seen = seen | KindSet{d.Of};
  return seen == Created_Kinds;
}(), "every created kind has its defaults, once");

// Kinds PARENT refuses to move (error 50), the main window among them.
inline constexpr KindSet Unparentable_Kinds{Kind::Form0, Kind::Form, Kind::Main_Menu, Kind::Open_Dialog,
                                            Kind::Save_Dialog, Kind::DList};
// Kinds PARENT accepts but leaves where they are, reporting nothing.
inline constexpr KindSet Unlinked_Kinds{Kind::Timer, Kind::Image};
// The fathers that can hold a window of another kind.
inline constexpr KindSet Window_Fathers{Kind::Form0, Kind::Form, Kind::Container, Kind::Panel};
// The fathers of an option button: the radio group too.
inline constexpr KindSet Option_Fathers = Window_Fathers | KindSet{Kind::Container_Option};
// The fathers of a menu entry: a menu bar or another entry.
inline constexpr KindSet Menu_Entry_Fathers{Kind::Main_Menu, Kind::Sub_Menu};
// The fathers of a SOUND: windows only.
inline constexpr KindSet Sound_Fathers{Kind::Form0, Kind::Form};

// The kinds whose objects hold other objects: deleting one deletes its children first.
inline constexpr KindSet Holder_Kinds{Kind::Form, Kind::Container, Kind::Panel, Kind::Container_Option};

// The fathers PARENT accepts for a child of kind k.
constexpr KindSet Fathers_Of(Kind k) {
  switch (k) {
    case Kind::Option: return Option_Fathers;
    case Kind::Sub_Menu: return Menu_Entry_Fathers;
    case Kind::Sound: return Sound_Fathers;
    default: return Window_Fathers;
  }
}

}  // namespace vel
