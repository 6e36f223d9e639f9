// PRINT with and without a list, the print position statements, MESSAGE, DISPLAY and CLS on
// the main window.
#include "objects/text_output.h"

#include "eval/evaluator.h"
#include "exec/arguments.h"
#include "exec/event_seam.h"
#include "exec/interpreter.h"
#include "exec/keywords.h"
#include "exec/splitters.h"
#include "graphics2d/graphics2d.h"
#include "objects/print.h"

namespace vel {

namespace {

constexpr const char* Message_Caption = "VELTRIANE";

// A comma between items appends five blanks to the rest of the list; they only trail the next
// item, so a comma and a semicolon print the same.
constexpr const char* Comma_Blanks = "     ";

Text Print_Item(Interpreter& in, const Text& item) {
  if (Is_Text_Item(item)) {
    Text value = Text_Argument(in, item);
    return value;
  }
  Number_Argument(in, item);
  return Result_Text(in);
}

double Coordinate(Interpreter& in, const Text& text) {
  double v = Number_Argument(in, text);
  return v;
}

}  // namespace

// Text items: more than one character, and either a leading double quote, or no leading digit
// and a "$" reached from the second character on before any "%" or any character other than
// a letter, digit or underscore. Everything else, every one-character item included, is
// numeric: A$ and LEFT$(A$,2) are texts, X+A$ is a number.
bool Is_Text_Item(std::string_view item) {
  if (item.size() <= 1) return false;
  if (item[0] == '"') return true;
  if (Is_Digit(static_cast<unsigned char>(item[0]))) return false;
  for (size_t i = 1; i < item.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(item[i]);
    if (c == '$') return true;
    if (!Is_Letter(c) && !Is_Digit(c) && c != '_') return false;
  }
  return false;
}

void Instruction_PRINT_Alone(Interpreter& in) { Imprime(in, "", false); }

// The items are joined without separation and printed as one text once every item evaluated;
// a list ending with a semicolon keeps the print position on the line. An empty item (two
// separators in a row, a trailing comma) prints nothing.
void Instruction_PRINT(Interpreter& in) {
  Text list = in.run.Parametre[1];
  Text output;
  bool stay = false;
  for (;;) {
    list = Trim_Left(list);
    Text item;
    int separator = 0;
    if (list.empty() || !Extrait_Gauche_PRINT(list, item, separator)) break;
    if (separator == 1) list += Comma_Blanks;
    item = Trim(item);
    if (!item.empty()) output += Print_Item(in, item);
    if (separator == 0) break;
    if (separator == 2 && Trim(list).empty()) {
      stay = true;
      break;
    }
  }
  Imprime(in, output, stay);
}

// Both coordinates evaluate before either is set.
void Instruction_PRINT_LOCATE(Interpreter& in) {
  double x = Coordinate(in, in.run.Parametre[1]);
  double y = Coordinate(in, in.run.Parametre[2]);
  in.print.X = x;
  in.print.Y = y;
}

void Instruction_PRINT_X_LOCATE(Interpreter& in) { in.print.X = Coordinate(in, in.run.Parametre[1]); }

void Instruction_PRINT_Y_LOCATE(Interpreter& in) { in.print.Y = Coordinate(in, in.run.Parametre[1]); }

// Modal: the run waits until the box is closed.
void Instruction_MESSAGE(Interpreter& in) {
  Text text = Text_Argument(in, in.run.Parametre[1]);
  in.desktop.Message_Box(BoxIcon::None, BoxButtons::Ok, Message_Caption, text);
}

void Instruction_DISPLAY(Interpreter& in) { Let_Messages_Run(in); }

// Clears the 2D target and puts the print position back at the top left (2D_CLEAR).
void Instruction_CLS(Interpreter& in) { Clear_2D_Target(in); }

namespace {

constexpr Keyword Rows[] = {
    {"PRINT", ArgShape::None, Instruction_PRINT_Alone, {}},
    {"PRINT", ArgShape::A1, Instruction_PRINT, {}},
    {"PRINT_LOCATE", ArgShape::P2, Instruction_PRINT_LOCATE, {}},
    {"PRINT_X_LOCATE", ArgShape::A1, Instruction_PRINT_X_LOCATE, {}},
    {"PRINT_Y_LOCATE", ArgShape::A1, Instruction_PRINT_Y_LOCATE, {}},
    {"MESSAGE", ArgShape::A1, Instruction_MESSAGE, {}},
    {"DISPLAY", ArgShape::None, Instruction_DISPLAY, {}},
    {"CLS", ArgShape::None, Instruction_CLS, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Text_Output() { return Rows; }

}  // namespace vel
