// What the file statements share: the file-number checks in their fixed order, opening a name
// as a regular file, closing and flushing, and storing what was read into a variable.
#pragma once

#include <cstdint>
#include <string_view>

#include "eval/text.h"
#include "eval/variable_store.h"
#include "services/files/files_state.h"

namespace vel {

struct Interpreter;

// A file number: evaluated (error 55), then rounded half to even.
double File_Number_Value(Interpreter& in, std::string_view text);

// The number of a statement that opens: 55, then below 1 (78).
int32_t Number_To_Open(Interpreter& in, std::string_view text);
// The number of a statement on an open file: 55, then below 1 or above the table's highest
// number (78). The real value is checked, then rounded.
int32_t Number_In_Table(Interpreter& in, std::string_view text, int32_t highest);

// How a name is opened. Every way refuses what is not a regular file (a directory, a
// device, a pipe, a dangling link): such a name fails as a missing file does.
enum class OpenWay {
  Read,         // existing file, from its start
  Write,        // created, or emptied
  Append,       // created when missing, written after its last byte
  Update,       // existing file written in place, created empty when missing
};
// The descriptor, or -1 when the name cannot be opened that way.
int Open_Regular(std::string_view program_name, OpenWay way);

// Reads a whole regular file named by the program into `bytes`; false when it is no file or
// cannot be read.
bool Read_Regular_File(std::string_view program_name, std::string& bytes);

// Whether `program_name` names a regular file (links followed).
bool Is_Regular_File(std::string_view program_name);

// Flushes and closes a text channel and frees its number; false when data could not be
// written.
bool Close_Text(TextChannel& c);
bool Close_Binary(BinaryChannel& c);

// Stores a text read from a file into the variable `ref` names: a text variable as read, an
// integer or real variable converted from decimal (error 48 when it does not convert, the
// variable unchanged).
void Store_Read_Text(Interpreter& in, const VariableReference& ref, const Text& value);

// A variable reference written in an argument: resolved (error 28 when it does not resolve).
VariableReference Variable_Argument(Interpreter& in, std::string_view text);

// The element type of a variable kind: 1 integer, 2 text, 3 real.
int32_t Element_Type_Of_Kind(int32_t kind);

}  // namespace vel
