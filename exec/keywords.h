// Statements are data: every subsystem lists its keywords in a table of rows
// {keyword, shape, handler}. The registry gathers the tables; the dispatcher recognises a
// line by the keyword form rule and fills the argument slots by the row's shape before
// calling the handler.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vel {

struct Interpreter;

enum class Shape {
  None,       // the line equals the keyword
  A1,         // Parametre[1] = the line as written after its first blank, trimmed
  A1U,        // Parametre[1] = the upper-cased line after its first blank, trimmed
  P2, P3, P4, P5,  // the line as written after its first blank, split into 2..5 parameters
  Condition,  // the handler reads its condition from Ligne_Ecrite (IF, WHILE, UNTIL)
  For_Form,   // FOR: parsed by the dispatcher
  Skip_Args,  // skipped at run time, takes arguments (DATA, "REM ", "' ")
  Skip_None,  // skipped at run time, no argument ("REM", "'")
};

// Whether rows of this shape are matched with a trailing blank.
constexpr bool Takes_Arguments(Shape s) { return s != Shape::None && s != Shape::Skip_None; }

using StatementFn = void (*)(Interpreter& in);

struct Keyword {
  std::string_view Name;      // upper case, without the trailing blank
  Shape Form;
  StatementFn Run;            // nullptr for the skipped shapes
  std::string_view Alias_Of;  // non-empty: shares the command code of that keyword
};

// One table per family.
std::span<const Keyword> Keywords_Control_Flow();   // exec/keywords_control.cpp
std::span<const Keyword> Keywords_Run_Control();    // exec/keywords_run.cpp
std::span<const Keyword> Keywords_Variables();      // eval/keywords_variables.cpp
std::span<const Keyword> Keywords_Text_Output();    // objects/keywords_print.cpp

// A recognised keyword row with its command code (1000 x length + ordinal among the keywords
// of that length; aliases take the code of the keyword they stand for).
struct KeywordEntry {
  const Keyword* Row;
  int32_t Code;
};

// Recognises the keyword of an upper-cased line by the form rule, longest keywords first.
// Returns nullptr when no keyword matches.
const KeywordEntry* Recognise_Keyword(std::string_view upper_line);

// Every registered entry, longest first (for tests and tools).
std::span<const KeywordEntry> All_Keywords();

}  // namespace vel
