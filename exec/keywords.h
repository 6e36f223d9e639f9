// Statements are data: every family file ends with its table of rows {keyword, shape,
// handler}. The registry gathers the tables; the dispatcher recognises a line by the keyword
// form rule and fills the argument slots by the row's shape before calling the handler.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vel {

struct Interpreter;

// How the dispatcher turns the rest of a line into argument texts. "After the keyword" means
// after the keyword and its one blank.
enum class ArgShape {
  None,       // the line equals the keyword
  A1,         // Parametre[1] = the line as written after the keyword, trimmed
  A1U,        // Parametre[1] = the upper-cased line after the keyword, trimmed
  Raw_Upper,  // Parametre[1] = the upper-cased line after the keyword, untrimmed (GOTO, GOSUB)
  P2, P3, P4, P5,  // the line as written after the keyword, split into 2..5 parameters
  Condition,  // Parametre[1] = the line as written after the keyword, untrimmed (WHILE, UNTIL)
  // IF. Block form: as Condition. Single-line form, when the upper-cased line has " THEN ":
  // Parametre[1] = the line as written between "IF " and " THEN ", untrimmed, and
  // Parametre[2] = the line as written after " THEN ", trimmed. A prepared line is trimmed,
  // so a statement always follows " THEN ": Parametre[2] is empty in the block form only.
  If_Form,
  For_Form,   // FOR v = a TO b [STEP c]: Parametre[1..4] = v, a, b, c (c "1" when absent)
  Skip_Args,  // skipped at run time, takes arguments (DATA, "REM ", "' ")
  Skip_None,  // skipped at run time, no argument ("REM", "'")
};

// Whether rows of this shape are matched with a trailing blank.
constexpr bool Takes_Arguments(ArgShape s) { return s != ArgShape::None && s != ArgShape::Skip_None; }

using StatementFn = void (*)(Interpreter& in);

struct Keyword {
  std::string_view Name;      // upper case, without the trailing blank
  ArgShape Shape;
  StatementFn Run;            // nullptr for the skipped shapes
  std::string_view Alias_Of;  // non-empty: shares the command code of that keyword
};

// One table per family of the language core, at the bottom of the file that holds the
// family's handlers. The other subsystems declare theirs in their own headers; the registry
// (exec/subsystem.h) lists them all.
std::span<const Keyword> Keywords_Control_Flow();  // exec/control_flow.cpp: IF ELSE WHILE REPEAT SELECT CASE EXIT_*
std::span<const Keyword> Keywords_Loops();         // exec/loops.cpp: FOR NEXT
std::span<const Keyword> Keywords_Labels();        // exec/labels.cpp: LABEL GOTO GOSUB RETURN
std::span<const Keyword> Keywords_Data_Read();     // exec/data_read.cpp: DATA READ RESTORE
std::span<const Keyword> Keywords_Run_Control();   // exec/run_control.cpp: END STOP TERMINATE PAUSE WAIT QOX TEST*
std::span<const Keyword> Keywords_Sub_Calls();     // exec/sub_calls.cpp: END_SUB EXIT_SUB DIM_LOCAL
std::span<const Keyword> Keywords_Trap_Trace();    // exec/trap_trace.cpp: ON/OFF_ERROR_GOTO ERROR_* TRACE_*
std::span<const Keyword> Keywords_Comments();      // exec/dispatcher.cpp: REM and '
std::span<const Keyword> Keywords_Declarations();  // eval/declarations.cpp: DIM FREE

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
