// The kinds of window objects: their codes in the object table, their keyword spellings,
// sets of kinds as bitmasks and the kind groups that statements accept.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace vel {

// Every kind once: C++ name, code stored in the object table, keyword spelling. Code 0 is
// the main window (never created; a free entry reads 0 too, which the liveness check tells
// apart). Codes 24, 25, 30, 31 and 33 to 35 are unused by any creation statement.
#define VEL_OBJECT_KINDS(X)                  \
  X(Form0, 0, "FORM0")                       \
  X(Scene3D, 1, "SCENE3D")                   \
  X(Button, 2, "BUTTON")                     \
  X(Edit, 3, "EDIT")                         \
  X(Memo, 4, "MEMO")                         \
  X(Combo, 5, "COMBO")                       \
  X(Alpha, 6, "ALPHA")                       \
  X(Form, 7, "FORM")                         \
  X(List, 8, "LIST")                         \
  X(Picture, 9, "PICTURE")                   \
  X(Check, 10, "CHECK")                      \
  X(Option, 11, "OPTION")                    \
  X(Main_Menu, 12, "MAIN_MENU")              \
  X(Sub_Menu, 13, "SUB_MENU")                \
  X(Sound, 14, "SOUND")                      \
  X(Movie, 15, "MOVIE")                      \
  X(Track_Bar, 16, "TRACK_BAR")              \
  X(Open_Dialog, 17, "OPEN_DIALOG")          \
  X(Save_Dialog, 18, "SAVE_DIALOG")          \
  X(Scroll_Bar, 19, "SCROLL_BAR")            \
  X(Progress_Bar, 20, "PROGRESS_BAR")        \
  X(Spin, 21, "SPIN")                        \
  X(Grid, 22, "GRID")                        \
  X(Container, 23, "CONTAINER")              \
  X(DList, 26, "DLIST")                      \
  X(Scene2D, 27, "SCENE2D")                  \
  X(Timer, 28, "TIMER")                      \
  X(Panel, 29, "PANEL")                      \
  X(Container_Option, 32, "CONTAINER_OPTION") \
  X(HViewer, 36, "HVIEWER")                  \
  X(Image, 41, "IMAGE")

enum class Kind : int32_t {
#define VEL_KIND_ENUM(name, code, keyword) name = code,
  VEL_OBJECT_KINDS(VEL_KIND_ENUM)
#undef VEL_KIND_ENUM
};

inline constexpr int32_t Highest_Kind_Code = 41;

constexpr int32_t Code_Of(Kind k) { return static_cast<int32_t>(k); }

// The keyword spelling of a kind ("TRACK_BAR"); "FORM0" for the main window.
constexpr std::string_view Kind_Name(Kind k) {
  switch (k) {
#define VEL_KIND_NAME(name, code, keyword) \
  case Kind::name:                         \
    return keyword;
    VEL_OBJECT_KINDS(VEL_KIND_NAME)
#undef VEL_KIND_NAME
  }
  return {};
}

// The kind that a table code stands for; none for an unused code.
constexpr std::optional<Kind> Kind_With_Code(int32_t code) {
  switch (code) {
#define VEL_KIND_CODE(name, value, keyword) \
  case value:                               \
    return Kind::name;
    VEL_OBJECT_KINDS(VEL_KIND_CODE)
#undef VEL_KIND_CODE
  }
  return std::nullopt;
}

// A set of kinds: bit c stands for the kind of code c.
class KindSet {
 public:
  constexpr KindSet() = default;
  constexpr KindSet(std::initializer_list<Kind> kinds) {
    for (Kind k : kinds) bits_ |= Bit(k);
  }

  constexpr bool Has(Kind k) const { return (bits_ & Bit(k)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr uint64_t Bits() const { return bits_; }

  constexpr KindSet operator|(KindSet o) const { return From_Bits(bits_ | o.bits_); }
  constexpr KindSet operator&(KindSet o) const { return From_Bits(bits_ & o.bits_); }
  // The kinds of this set that are not in `o`.
  constexpr KindSet operator-(KindSet o) const { return From_Bits(bits_ & ~o.bits_); }
  constexpr bool operator==(const KindSet&) const = default;

 private:
  static constexpr uint64_t Bit(Kind k) { return uint64_t{1} << Code_Of(k); }
  static constexpr KindSet From_Bits(uint64_t bits) {
    KindSet s;
    s.bits_ = bits;
    return s;
  }
  uint64_t bits_ = 0;
};
static_assert(Highest_Kind_Code < 64, "a KindSet holds one bit per kind code");

// Every kind, the main window included.
inline constexpr KindSet All_Kinds{
#define VEL_KIND_LIST(name, code, keyword) Kind::name,
    VEL_OBJECT_KINDS(VEL_KIND_LIST)
#undef VEL_KIND_LIST
};

// The kinds a program can create: all but the main window.
inline constexpr KindSet Created_Kinds = All_Kinds - KindSet{Kind::Form0};

// Kinds with a window of their own on screen.
inline constexpr KindSet Visual_Kinds{
    Kind::Scene3D,     Kind::Button,    Kind::Edit,  Kind::Memo,      Kind::Combo,      Kind::Alpha,
    Kind::Form,        Kind::List,      Kind::Picture, Kind::Check,   Kind::Option,     Kind::Movie,
    Kind::Track_Bar,   Kind::Scroll_Bar, Kind::Progress_Bar, Kind::Spin, Kind::Grid,    Kind::Container,
    Kind::Scene2D,     Kind::Panel,     Kind::Container_Option, Kind::HViewer,
};

// Kinds whose text has a font of its own (for a PICTURE: its drawing surface's font).
inline constexpr KindSet Font_Kinds{
    Kind::Button, Kind::Edit,  Kind::Memo, Kind::Combo,     Kind::Alpha, Kind::Form,  Kind::List,
    Kind::Picture, Kind::Check, Kind::Option, Kind::Spin,   Kind::Grid,  Kind::Container, Kind::Panel,
    Kind::Container_Option,
};

// The windows: the main window and separate top-level forms.
inline constexpr KindSet Form_Kinds{Kind::Form0, Kind::Form};

}  // namespace vel
