// Values of the 36 system entries of the variable table, computed when they are read.
#pragma once

#include <string_view>

#include "eval/text.h"

namespace vel {

struct Interpreter;

// The 36 names in their creation order.
std::string_view System_Entry_Name(int index);  // 0..35
inline constexpr int System_Entry_Count = 36;

// true when `upper_name` is one of the nine text system entries; out receives its value.
bool System_Text(Interpreter& in, std::string_view upper_name, Text& out);
// true when `upper_name` is one of the 27 numeric system entries; out receives its value.
bool System_Real(Interpreter& in, std::string_view upper_name, double& out);

}  // namespace vel
