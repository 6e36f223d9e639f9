// Property statements of content and appearance, as rows: caption and text, colours, fonts,
// values of sliders and bars with their orientation, the kind-specific switches, and
// APPLICATION_TITLE.
#include <utility>

#include "exec/arguments.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "objects/property_runner.h"
#include "objects/window_objects.h"

namespace vel {

namespace {

// Sets what objects show: their text, colours, fonts, values and switches. Most rows pass one
// checked value to the component, but Colour also clears forms and lets messages run, and
// Orientation may resize a progress bar before turning it. APPLICATION_TITLE names no object, so
// it bypasses the property runner and is appended to the generated keywords as a statement of its
// own.
Component& Part(const PropertyCall& c) { return Component_Of(c.In, c.Number); }

// Shares no kind with Text_Kinds: CAPTION on an EDIT and TEXT on a BUTTON both give error 50.
constexpr KindSet Caption_Kinds{Kind::Button, Kind::Alpha,     Kind::Form,  Kind::Check,
                                Kind::Option, Kind::Sub_Menu,  Kind::Container, Kind::Panel,
                                Kind::Container_Option, Kind::Form0};
constexpr KindSet Text_Kinds{Kind::Edit, Kind::Memo, Kind::Combo};
// COLOR has no silent kinds, so a kind missing here, such as Button, gives error 50.
constexpr KindSet Colour_Kinds{Kind::Scene3D, Kind::Edit,    Kind::Memo,  Kind::Combo,     Kind::Alpha,
                               Kind::Form,    Kind::List,    Kind::Picture, Kind::Check,   Kind::Option,
                               Kind::Movie,   Kind::Spin,    Kind::Grid,  Kind::Container, Kind::Scene2D,
                               Kind::Panel,   Kind::Container_Option, Kind::Form0};
constexpr KindSet Fonted_Kinds = Font_Kinds | KindSet{Kind::Form0};
// Must not overlap Fonted_Kinds, or the row check fails the build. Scene2D therefore takes COLOR
// but quietly ignores FONT_COLOR.
constexpr KindSet Font_Silent{Kind::Scene2D, Kind::Timer, Kind::HViewer, Kind::Image};
constexpr KindSet Value_Kinds{Kind::Track_Bar, Kind::Scroll_Bar, Kind::Progress_Bar, Kind::Spin};
// Spin is left out: it takes POSITION, MIN and MAX, but HORIZONTAL or VERTICAL on it gives error
// 50.
constexpr KindSet Oriented_Kinds{Kind::Track_Bar, Kind::Scroll_Bar, Kind::Progress_Bar};
constexpr KindSet Mark_Kinds{Kind::Check, Kind::Option, Kind::Sub_Menu};
constexpr KindSet Bar_Kinds{Kind::Memo, Kind::Grid};
constexpr KindSet Stretch_Kinds{Kind::Picture, Kind::Scene2D};

constexpr PropertyRow Plain(std::string_view name, KindSet accepts, KindSet silent, ApplyFn apply) {
  return {.Name = name, .Shape = ArgShape::A1, .Accepts = accepts, .Silent = silent, .Apply = apply};
}
// The range travels with the value argument and is tested before rounding: FONT_SIZE 0.6 gives
// error 73, although it would round to 1.
constexpr PropertyRow With_Value(std::string_view name, ValueArg v, KindSet accepts, KindSet silent, ApplyFn apply) {
  return {.Name = name, .Shape = ArgShape::P2, .Values = {v}, .Accepts = accepts, .Silent = silent, .Apply = apply};
}
// COLOR and FONT_COLOR: the object must exist before its colour is read.
constexpr PropertyRow With_Colour(std::string_view name, KindSet accepts, KindSet silent, ApplyFn apply) {
  // With a red of 300, a missing object gives error 51 and not 75. The kind is still tested last,
  // so COLOR on a live BUTTON with that red gives 75 and not 50.
  return {.Name = name,
          .Shape = ArgShape::P4,
          .Values = {Colour_Value, Colour_Value, Colour_Value},
          .Accepts = accepts,
          .Silent = silent,
          .Apply = apply,
          .Checks = Order::Existence_Then_Values};
}

// The runner has held each part to 0 to 255, so none spills into the next one's byte: 255, 128, 0
// gives 255 + 256 * 128 = 33023.
int32_t Colour_Of(const PropertyCall& c) { return Rgb(c.Int(0), c.Int(1), c.Int(2)); }

// The background colour; the change shows at once. A form repaints its whole window with
// it, which clears what was drawn on the form.
void Colour(const PropertyCall& c) {
  Component& part = Part(c);
  part.Set_Colour(Colour_Of(c));
  if (c.Of == Kind::Form0 || c.Of == Kind::Form) part.Clear_Surface();
  // Kept last because an object may go while messages run; the reference `part` must not be used
  // after this call.
  Let_Messages_Run(c.In);
}

// Both the style and its on or off state are fixed while compiling, so each FONT_ row gets a
// function that needs no value argument.
template <FontStyle S, bool On>
constexpr ApplyFn Style = [](const PropertyCall& c) {
  Part(c).Set_Font_Style(S, On);
};

template <ScrollBars B>
constexpr ApplyFn Bars = [](const PropertyCall& c) {
  Part(c).Set_Scroll_Bars(B);
};

// A progress bar turned across swaps its width and height first; sliders and scroll bars
// keep their size.
template <bool Vertical>
constexpr ApplyFn Orientation = [](const PropertyCall& c) {
  Component& p = Part(c);
  if (c.Of == Kind::Progress_Bar) {
    // Without this test a repeated statement would swap the size back. VERTICAL on a horizontal
    // bar of 150 by 20 makes it 20 by 150, and a second VERTICAL leaves it so.
    if (p.Read_Vertical() == Vertical) return;
    Geometry g = p.Read_Geometry();
    std::swap(g.Width, g.Height);
    // Left and Top go back as they were read, so the bar turns about its top left corner.
    p.Set_Geometry(g);
  }
  // Sliders and scroll bars come straight here, with no test of their present orientation.
  p.Set_Vertical(Vertical);
};

// Apart from the font rows, the silent sets are empty, so a kind that is not accepted gives error
// 50. Str(0) and Int(0) are the first value after the object number, and a row must declare the
// matching value type for them to be filled.
constexpr PropertyRow Rows[] = {
    With_Value("CAPTION", Text_Value, Caption_Kinds, {}, [](const PropertyCall& c) { Part(c).Set_Caption(c.Str(0)); }),
    With_Value("TEXT", Text_Value, Text_Kinds, {}, [](const PropertyCall& c) { Part(c).Set_Text(c.Str(0)); }),

    With_Colour("COLOR", Colour_Kinds, {}, Colour),
    With_Colour("FONT_COLOR", Fonted_Kinds, Font_Silent,
                [](const PropertyCall& c) { Part(c).Set_Font_Colour(Colour_Of(c)); }),
    With_Value("FONT_NAME", Text_Value, Fonted_Kinds, Font_Silent,
               [](const PropertyCall& c) { Part(c).Set_Font_Name(c.Str(0)); }),
    With_Value("FONT_SIZE", Size_Value, Fonted_Kinds, Font_Silent,
               [](const PropertyCall& c) { Part(c).Set_Font_Size(c.Int(0)); }),
    Plain("FONT_BOLD", Fonted_Kinds, Font_Silent, Style<FontStyle::Bold, true>),
    Plain("FONT_BOLD_OFF", Fonted_Kinds, Font_Silent, Style<FontStyle::Bold, false>),
    Plain("FONT_ITALIC", Fonted_Kinds, Font_Silent, Style<FontStyle::Italic, true>),
    Plain("FONT_ITALIC_OFF", Fonted_Kinds, Font_Silent, Style<FontStyle::Italic, false>),
    Plain("FONT_UNDERLINE", Fonted_Kinds, Font_Silent, Style<FontStyle::Underline, true>),
    Plain("FONT_UNDERLINE_OFF", Fonted_Kinds, Font_Silent, Style<FontStyle::Underline, false>),
    Plain("FONT_STRIKE", Fonted_Kinds, Font_Silent, Style<FontStyle::Strike, true>),
    Plain("FONT_STRIKE_OFF", Fonted_Kinds, Font_Silent, Style<FontStyle::Strike, false>),

    With_Value("POSITION", Number_Value, Value_Kinds, {}, [](const PropertyCall& c) { Part(c).Set_Value(c.Int(0)); }),
    With_Value("MIN", Number_Value, Value_Kinds, {}, [](const PropertyCall& c) { Part(c).Set_Minimum(c.Int(0)); }),
    With_Value("MAX", Number_Value, Value_Kinds, {}, [](const PropertyCall& c) { Part(c).Set_Maximum(c.Int(0)); }),
    Plain("HORIZONTAL", Oriented_Kinds, {}, Orientation<false>),
    Plain("VERTICAL", Oriented_Kinds, {}, Orientation<true>),

    Plain("MARK_ON", Mark_Kinds, {}, [](const PropertyCall& c) { Part(c).Set_Checked(true); }),
    Plain("MARK_OFF", Mark_Kinds, {}, [](const PropertyCall& c) { Part(c).Set_Checked(false); }),
    Plain("SECRET_ON", {Kind::Edit}, {}, [](const PropertyCall& c) { Part(c).Set_Secret(true); }),
    Plain("SECRET_OFF", {Kind::Edit}, {}, [](const PropertyCall& c) { Part(c).Set_Secret(false); }),
    Plain("BAR_NONE", Bar_Kinds, {}, Bars<ScrollBars::None>),
    Plain("BAR_HORIZONTAL", Bar_Kinds, {}, Bars<ScrollBars::Horizontal>),
    Plain("BAR_VERTICAL", Bar_Kinds, {}, Bars<ScrollBars::Vertical>),
    Plain("BAR_BOTH", Bar_Kinds, {}, Bars<ScrollBars::Both>),
    Plain("STRETCH_ON", Stretch_Kinds, {}, [](const PropertyCall& c) { Part(c).Set_Stretch(true); }),
    Plain("STRETCH_OFF", Stretch_Kinds, {}, [](const PropertyCall& c) { Part(c).Set_Stretch(false); }),
};

// Kept apart from the final table because one keyword that is not a property row has yet to be
// added.
constexpr auto Property_Rows = Property_Keywords<Rows, Window_Objects>();

// APPLICATION_TITLE text: the name the desktop's task list shows for the interpreter.
void Instruction_APPLICATION_TITLE(Interpreter& in) {
  // The text is the first argument here, whereas property statements have the object number in
  // Parametre[1] and their values from Parametre[2] on.
  in.components.Main_Form().Set_Application_Title(Text_Argument(in, in.run.Parametre[1]));
}

// Built while compiling, with one slot more than the property rows: for N rows the loop fills 0 to
// N - 1 and the title takes slot N. Another statement of this sort needs a larger size as well as
// its own assignment, since back() reaches only the last slot.
constexpr auto Keyword_Rows = [] {
  std::array<Keyword, std::size(Property_Rows) + 1> all{};
  for (size_t i = 0; i < std::size(Property_Rows); ++i) all[i] = Property_Rows[i];
  all.back() = {"APPLICATION_TITLE", ArgShape::A1, Instruction_APPLICATION_TITLE, {}};
  return all;
}();

}  // namespace

// Returns the joined table, not Property_Rows, which would leave APPLICATION_TITLE out.
std::span<const Keyword> Keywords_Properties_Text() { return Keyword_Rows; }

}  // namespace vel
