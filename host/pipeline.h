// The run pipeline: comment removal, statement splitting, line numbers, reset, structure
// checks and the run loop.
#pragma once

#include <string_view>
#include <vector>

#include "eval/text.h"

namespace vel {

struct Interpreter;

void Lance_Programme(Interpreter& in);
void Execute_Programme(Interpreter& in);

void Supprime_REM(std::vector<Text>& source);
void Supprime_Apostrophe(std::vector<Text>& source);
void Prepare_Lignes(Interpreter& in);
// Finds the first statement separator; returns true when the line was split, leaving the
// first statement in `line` and the remainder in `rest`.
bool Separe_Instructions(Text& line, Text& rest);
void Cherche_Premier_DATA(Interpreter& in);

}  // namespace vel
