// The 36 system entries of the variable table: one row per entry, in creation order, with its
// kind and the reader that computes its value each time a program reads it.
#pragma once

#include <span>
#include <string_view>

#include "eval/text.h"

namespace vel {

struct Interpreter;

enum class SystemKind { Text, Number };

struct SystemEntry {
  using TextReader = Text (*)(Interpreter&);
  using NumberReader = double (*)(Interpreter&);

  std::string_view Name;
  SystemKind Kind;
  TextReader Read_Text;      // set for a text entry
  NumberReader Read_Number;  // set for a numeric entry
  // Reading the entry changes state (INKEY$ empties the key buffer, the FILE_FIND entries move
  // the listing): a read cannot be skipped or repeated without changing what the program sees.
  bool Side_Effects;
};

inline constexpr int System_Entry_Count = 36;

// The rows in creation order: entry k of the table is row k - 1.
std::span<const SystemEntry, System_Entry_Count> System_Entries();
std::string_view System_Entry_Name(int index);  // 0..35

// The row named `upper_name`, or nullptr.
const SystemEntry* Find_System_Entry(std::string_view upper_name);

// true when `upper_name` is one of the text system entries; out receives its value.
bool System_Text(Interpreter& in, std::string_view upper_name, Text& out);
// true when `upper_name` is one of the numeric system entries; out receives its value.
bool System_Real(Interpreter& in, std::string_view upper_name, double& out);

}  // namespace vel
