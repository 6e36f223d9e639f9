// Dialog-box built-in functions: the message boxes that answer 1 / 2 / 0 and the input box.
// The desktop keeps window messages running while a box is open; events that arrive then are
// recorded and act after the statement.
#include "eval/builtin_args.h"

namespace vel::builtins {

namespace {

using Args = std::span<const Text>;

// One row per box kind: its icon and the caption that names it.
struct BoxKind {
  BoxIcon Icon;
  const char* Caption;
};
constexpr BoxKind Confirmation{BoxIcon::Question, "Confirmation"};
constexpr BoxKind Error_Box{BoxIcon::Error, "Error"};
constexpr BoxKind Information{BoxIcon::Information, "Information"};
constexpr BoxKind Warning{BoxIcon::Warning, "Warning"};

// OK: 1 when closed with OK. Yes/No: 1 for Yes, 2 for No. Any other way of closing gives 0.
template <const BoxKind& Kind, BoxButtons Buttons>
bool Message(Interpreter& in, Args a, FunctionResult& out) {
  BoxAnswer answer = in.desktop.Message_Box(Kind.Icon, Buttons, Kind.Caption, a[0]);
  int result = 0;
  if (Buttons == BoxButtons::Ok && answer == BoxAnswer::Ok) result = 1;
  if (Buttons == BoxButtons::YesNo) result = answer == BoxAnswer::Yes ? 1 : answer == BoxAnswer::No ? 2 : 0;
  return Integer_Result(out, result);
}

// The text of an input box: what was entered after OK, the default text after Cancel.
bool Ask(Interpreter& in, Args a, Text& text) {
  if (in.desktop.Input_Box(a[0], a[1], a[2], text)) return true;
  text = a[2];
  return false;
}

// MESSAGE_INPUT answers 1 / 0 and leaves the text for MESSAGE_TEXT$.
bool Message_Input(Interpreter& in, Args a, FunctionResult& out) {
  Text text;
  bool ok = Ask(in, a, text);
  in.Message_Text = std::move(text);
  return Logical_Result(out, ok);
}

bool Message_Input_Text(Interpreter& in, Args a, FunctionResult& out) {
  Text text;
  Ask(in, a, text);
  return Text_Result(out, std::move(text));
}

constexpr Builtin kRows[] = {
    {"MESSAGE_CONFIRMATION_OK", "F(T)", Message<Confirmation, BoxButtons::Ok>, With_Side_Effects},
    {"MESSAGE_CONFIRMATION_YES_NO", "F(T)", Message<Confirmation, BoxButtons::YesNo>, With_Side_Effects},
    {"MESSAGE_ERROR_OK", "F(T)", Message<Error_Box, BoxButtons::Ok>, With_Side_Effects},
    {"MESSAGE_ERROR_YES_NO", "F(T)", Message<Error_Box, BoxButtons::YesNo>, With_Side_Effects},
    {"MESSAGE_INFORMATION_OK", "F(T)", Message<Information, BoxButtons::Ok>, With_Side_Effects},
    {"MESSAGE_INFORMATION_YES_NO", "F(T)", Message<Information, BoxButtons::YesNo>, With_Side_Effects},
    {"MESSAGE_WARNING_OK", "F(T)", Message<Warning, BoxButtons::Ok>, With_Side_Effects},
    {"MESSAGE_WARNING_YES_NO", "F(T)", Message<Warning, BoxButtons::YesNo>, With_Side_Effects},
    {"MESSAGE_INPUT", "F(T,T,T)", Message_Input, With_Side_Effects},
    {"MESSAGE_INPUT$", "W(T,T,T)", Message_Input_Text, With_Side_Effects},
};

}  // namespace

std::span<const Builtin> Dialog_Builtins() { return kRows; }

}  // namespace vel::builtins
