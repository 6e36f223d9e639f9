// INPUT: the prompt, the answer typed on the main window (a line of standard input when the
// interpreter runs unattended), its echo, and the store into the variable of the program.
#include "objects/input.h"
#include "objects/window_objects.h"

#include "eval/text.h"
#include "exec/assignment.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "exec/stop_request.h"
#include "objects/print.h"

namespace vel {

namespace {

constexpr char Enter = '\r';

struct InputArgument {
  bool Has_Prompt = false;
  Text Prompt;
  Text Reference;  // upper case
};

// "prompt";reference or reference alone. The prompt keeps its letter case: the statement takes
// its argument as written and upper-cases only the variable reference.
InputArgument Parse_Input(Interpreter& in, const Text& written) {
  InputArgument a;
  const Text arg = Trim_Left(written);
  if (arg.size() < 2 || arg[0] != '"') {
    a.Reference = Upper(arg);
    return a;
  }
  size_t close = Text::npos, semicolon = Text::npos;
  for (size_t i = 1; i < arg.size(); ++i) {
    if (arg[i] == '"') {
      if (close != Text::npos) Erreur_Execution(in, Err::Bad_Expression);
      close = i;
    } else if (arg[i] == ';') {
      semicolon = i;
    }
  }
  if (close == Text::npos || semicolon == Text::npos || semicolon < close) Erreur_Execution(in, Err::Bad_Expression);
  a.Has_Prompt = true;
  a.Prompt = arg.substr(1, close - 1);
  a.Reference = Upper(Trim_Left(std::string_view(arg).substr(semicolon + 1)));
  return a;
}

// One typed character: kept in the answer and echoed when echo is on; false for Enter.
bool Take_Character(Interpreter& in, char c, Text& answer) {
  if (c == Enter) return false;
  answer += c;
  if (in.print.Input_Visible) Imprime(in, std::string_view(&c, 1), true);
  return true;
}

// Reads the answer on the main window: the characters typed until Enter, while pending
// messages run. Unattended, the characters are those of one line of standard input. False
// when no more input can come (end of input, the interpreter ending): the answer so far is
// taken and the statement does not ask again.
bool Read_On_Main_Window(Interpreter& in, Text& answer) {
  bool more = true;
  if (in.desktop.Unattended()) {
    Text line;
    more = in.desktop.Read_Input_Line(line);
    for (char c : line)
      if (!Take_Character(in, c, answer)) break;
  } else {
    for (;;) {
      Let_Messages_Run(in);
      if (in.desktop.Terminate_Requested() || Stop_Signal() != 0) {
        more = false;
        break;
      }
      if (in.events.Texte_Touche.empty()) {
        in.desktop.Sleep_Ms(5);
        continue;
      }
      const char c = in.events.Texte_Touche[0];
      in.events.Texte_Touche.clear();
      if (!Take_Character(in, c, answer)) break;
    }
  }
  Imprime(in, "", false);
  return more;
}

void Store_Answer(Interpreter& in, const VariableReference& ref, const Text& answer) {
  const StoreValue v = Evaluate_For_Kind(in, answer, ref.Kind);
  if (ref.Kind >= Kind_Integer_2) in.vars.Write_Element_2(ref.Entry, ref.I, ref.J, v);
  else if (ref.Kind >= Kind_Integer_1) in.vars.Write_Element(ref.Entry, ref.I, v);
  else in.vars.Write_Scalar(ref.Entry, v);
}

}  // namespace

void Instruction_INPUT(Interpreter& in) {
  const InputArgument a = Parse_Input(in, in.run.Parametre[1]);
  const VariableReference ref = in.vars.Resolve_Variable_Reference(a.Reference);
  if (!ref.Ok) Erreur_Execution(in, Err::Not_Defined_Variable);

  // An EDIT or COMBO source gives its current text at once; a FORM source reads nothing (and
  // is not asked again, which would wait for ever).
  const int32_t source = in.targets.Input;
  const bool main_window = source == 0;
  const bool text_box = !main_window && Objects_Of(in).Is_Live(source) &&
                        (Objects_Of(in).Kind_Of(source) == Kind::Edit || Objects_Of(in).Kind_Of(source) == Kind::Combo);
  if (text_box) Component_Of(in, source).Set_Focus();
  Text answer;
  bool done = false;
  while (answer.empty() && !done) {
    done = !in.print.Input_Redo || !main_window;
    if (a.Has_Prompt) Imprime(in, in.print.Input_Mark ? a.Prompt + "?" : a.Prompt, true);
    else if (in.print.Input_Mark) Imprime(in, "?", true);
    in.events.Texte_Touche.clear();
    if (text_box) answer = Component_Of(in, source).Read_Text();
    else if (main_window && !Read_On_Main_Window(in, answer)) done = true;
  }
  if (!answer.empty()) Store_Answer(in, ref, answer);
}

namespace {

void Instruction_INPUT_MARK_ON(Interpreter& in) { in.print.Input_Mark = true; }
void Instruction_INPUT_MARK_OFF(Interpreter& in) { in.print.Input_Mark = false; }
void Instruction_INPUT_REDO_ON(Interpreter& in) { in.print.Input_Redo = true; }
void Instruction_INPUT_REDO_OFF(Interpreter& in) { in.print.Input_Redo = false; }
void Instruction_INPUT_VISIBLE_ON(Interpreter& in) { in.print.Input_Visible = true; }
void Instruction_INPUT_VISIBLE_OFF(Interpreter& in) { in.print.Input_Visible = false; }

constexpr Keyword Rows[] = {
    {"INPUT", ArgShape::A1, Instruction_INPUT, {}},
    {"INPUT_MARK_ON", ArgShape::None, Instruction_INPUT_MARK_ON, {}},
    {"INPUT_MARK_OFF", ArgShape::None, Instruction_INPUT_MARK_OFF, {}},
    {"INPUT_REDO_ON", ArgShape::None, Instruction_INPUT_REDO_ON, {}},
    {"INPUT_REDO_OFF", ArgShape::None, Instruction_INPUT_REDO_OFF, {}},
    {"INPUT_VISIBLE_ON", ArgShape::None, Instruction_INPUT_VISIBLE_ON, {}},
    {"INPUT_VISIBLE_OFF", ArgShape::None, Instruction_INPUT_VISIBLE_OFF, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Input() { return Rows; }

}  // namespace vel
