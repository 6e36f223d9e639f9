// Property statements of placement and behaviour, as rows: visibility, enabled state, hints,
// cursors, focus, position and size, FULL_SPACE, and the window state, border and stacking of
// forms. The runner checks each row's arguments and kinds; each apply is one component call.
#include "exec/interpreter.h"
#include "objects/property_runner.h"
#include "objects/window_objects.h"

namespace vel {

namespace {

// Binds placement and behaviour keywords to captureless functions that act on one component, so
// the table holds what differs between the statements. Property_Keywords turns that table into
// dispatcher rows while compiling; at run time Run_Property fills a PropertyCall and calls the
// row's function, which reaches its component through Part. The functions test neither existence
// nor kind themselves: they rely on the runner having done both. Nothing here keeps state between
// statements.
Component& Part(const PropertyCall& c) { return Component_Of(c.In, c.Number); }

constexpr KindSet Form0{Kind::Form0};
// Used as a silent set: the statement on an image ends with no effect and no error, while a kind
// in neither set of its row gives error 50.
constexpr KindSet Image_Only{Kind::Image};
// A timer is silent only in the rows that use this set: HINT on a timer does nothing, but SHOW or
// LEFT on it gives error 50.
constexpr KindSet Timer_And_Image{Kind::Timer, Kind::Image};
// Form0 has to be named, since the main window is refused unless a row accepts it.
constexpr KindSet Shown_Kinds = Visual_Kinds | KindSet{Kind::Sub_Menu} | Form0;
constexpr KindSet Placed_Kinds = Visual_Kinds | Form0;
// HViewer must stay out of this list because SET_FOCUS has it as silent, and a kind in both sets
// fails the Well_Formed assertion.
constexpr KindSet Focus_Kinds{Kind::Button,     Kind::Edit,         Kind::Memo,  Kind::Combo,     Kind::Form,
                              Kind::List,       Kind::Check,        Kind::Option, Kind::Movie,    Kind::Track_Bar,
                              Kind::Scroll_Bar, Kind::Progress_Bar, Kind::Spin,  Kind::Grid,      Kind::Container,
                              Kind::Scene2D,    Kind::Panel,        Kind::Container_Option, Kind::Form0};

constexpr PropertyRow Plain(std::string_view name, KindSet accepts, KindSet silent, ApplyFn apply) {
  return {.Name = name, .Shape = ArgShape::A1, .Accepts = accepts, .Silent = silent, .Apply = apply};
}
// Number_Value has no range, so zero and negative numbers reach the apply function; 2.5 arrives as
// 2, rounded half to even.
constexpr PropertyRow With_Number(std::string_view name, KindSet accepts, KindSet silent, ApplyFn apply) {
  return {.Name = name, .Shape = ArgShape::P2, .Values = {Number_Value}, .Accepts = accepts, .Silent = silent,
          .Apply = apply};
}

// The shape is a template argument because ApplyFn is a plain function pointer, which a lambda
// with captures could not become.
template <CursorShape S>
constexpr ApplyFn Cursor = [](const PropertyCall& c) {
  Part(c).Set_Cursor(S);
};

// LEFT, TOP, WIDTH and HEIGHT end any FULL_SPACE alignment, then set one edge or size.
template <int32_t Geometry::*Field>
constexpr ApplyFn Edge = [](const PropertyCall& c) {
  Component& p = Part(c);
  p.Set_Fill(false);
  // Read only after the fill is off, then written back whole with one field changed. LEFT 40 on an
  // object at 10,20 sized 100 by 50 gives 40,20 and the same size, so its right edge moves too.
  Geometry g = p.Read_Geometry();
  g.*Field = c.Int(0);
  p.Set_Geometry(g);
};

template <WindowState S>
constexpr ApplyFn State = [](const PropertyCall& c) {
  Part(c).Set_Window_State(S);
};

template <BorderStyle B>
constexpr ApplyFn Border = [](const PropertyCall& c) {
  Part(c).Set_Border(B);
};

// Must stay constexpr with captureless functions, since the table is a template argument below.
// The rows for forms have an empty silent set, so a kind outside Form_Kinds gives error 50.
constexpr PropertyRow Rows[] = {
    Plain("SHOW", Shown_Kinds, Image_Only, [](const PropertyCall& c) { Part(c).Set_Visible(true); }),
    Plain("HIDE", Shown_Kinds, Image_Only, [](const PropertyCall& c) { Part(c).Set_Visible(false); }),
    Plain("ACTIVE", Shown_Kinds, Timer_And_Image, [](const PropertyCall& c) { Part(c).Set_Enabled(true); }),
    Plain("INACTIVE", Shown_Kinds, Timer_And_Image, [](const PropertyCall& c) { Part(c).Set_Enabled(false); }),
    {.Name = "HINT",
     .Shape = ArgShape::P2,
     .Values = {Text_Value},
     .Accepts = Placed_Kinds,
     .Silent = Timer_And_Image,
     .Apply = [](const PropertyCall& c) { Part(c).Set_Hint(c.Str(0)); }},
    Plain("HINT_HIDE", Placed_Kinds, Timer_And_Image, [](const PropertyCall& c) { Part(c).Set_Hint_Shown(false); }),
    Plain("CURSOR_DEFAULT", Placed_Kinds, Timer_And_Image, Cursor<CursorShape::Default>),
    Plain("CURSOR_ARROW", Placed_Kinds, Timer_And_Image, Cursor<CursorShape::Arrow>),
    Plain("CURSOR_CROSS", Placed_Kinds, Timer_And_Image, Cursor<CursorShape::Cross>),
    Plain("CURSOR_BEAM", Placed_Kinds, Timer_And_Image, Cursor<CursorShape::IBeam>),
    Plain("CURSOR_HOURGLASS", Placed_Kinds, Timer_And_Image, Cursor<CursorShape::Hourglass>),
    Plain("CURSOR_NOPARKING", Placed_Kinds, Timer_And_Image, Cursor<CursorShape::No_Entry>),
    Plain("CURSOR_HELP", Placed_Kinds, Timer_And_Image, Cursor<CursorShape::Help>),
    Plain("CURSOR_POINT", Placed_Kinds, Timer_And_Image, Cursor<CursorShape::Pointing_Hand>),
    Plain("CURSOR_HIDE", Placed_Kinds, Timer_And_Image, Cursor<CursorShape::None>),
    Plain("SET_FOCUS", Focus_Kinds, {Kind::HViewer}, [](const PropertyCall& c) { Part(c).Set_Focus(); }),

    With_Number("LEFT", Placed_Kinds, Image_Only, Edge<&Geometry::Left>),
    With_Number("TOP", Placed_Kinds, Image_Only, Edge<&Geometry::Top>),
    With_Number("WIDTH", Placed_Kinds, Image_Only, Edge<&Geometry::Width>),
    With_Number("HEIGHT", Placed_Kinds, Image_Only, Edge<&Geometry::Height>),
    Plain("FULL_SPACE", Placed_Kinds, Timer_And_Image, [](const PropertyCall& c) { Part(c).Set_Fill(true); }),

    Plain("MINIMIZE", Form_Kinds, {}, State<WindowState::Minimized>),
    Plain("MAXIMIZE", Form_Kinds, {}, State<WindowState::Maximized>),
    Plain("NORMAL", Form_Kinds, {}, State<WindowState::Normal>),
    Plain("BORDER_NORMAL", Form_Kinds, {}, Border<BorderStyle::Sizeable>),
    Plain("BORDER_SMALL", Form_Kinds, {}, Border<BorderStyle::Tool_Window>),
    Plain("BORDER_HIDE", Form_Kinds, {}, Border<BorderStyle::None>),
    Plain("TO_FOREGROUND", Form_Kinds, {}, [](const PropertyCall& c) { Part(c).To_Foreground(); }),
    Plain("TO_BACKGROUND", Form_Kinds, {}, [](const PropertyCall& c) { Part(c).To_Background(); }),
};

// Makes one statement function per row, in table order; a malformed row stops the build here.
constexpr auto Keyword_Rows = Property_Keywords<Rows, Window_Objects>();

}  // namespace

// The span points at a constant of static lifetime, so it stays valid after the call.
std::span<const Keyword> Keywords_Properties() { return Keyword_Rows; }

}  // namespace vel
