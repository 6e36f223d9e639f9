// The subsystem registry: each subsystem's keyword and built-in tables and the steps it takes
// in the life of the run tables. The keyword and built-in registries, the run reset and
// TERMINATE walk it; a new subsystem adds one row to the list and edits nothing here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "eval/function_table.h"
#include "exec/keywords.h"

namespace vel {

struct Interpreter;

// One subsystem, or one family of it. Every part is optional.
struct Subsystem {
  std::string_view Name = {};
  std::span<const Keyword> (*Keywords)() = nullptr;
  std::span<const Builtin> (*Builtins)() = nullptr;
  // The initial capacities of its tables: when the interpreter is created and at every run
  // start, after the deletions.
  void (*Size_Tables)(Interpreter&) = nullptr;
  // Run start, first step: deletes what the previous run created (3D objects, then sprites,
  // then window objects, by the order of the list).
  void (*Delete_At_Run_Start)(Interpreter&) = nullptr;
  // Run start, after the run state's own reset: the rest of its state back to run-start values.
  void (*Reset)(Interpreter&) = nullptr;
  // TERMINATE, before the tables are released: what must go before the application ends
  // (3D objects, sprites, the text output, loaded libraries).
  void (*Terminate)(Interpreter&) = nullptr;
  // TERMINATE, last: its tables sized to zero.
  void (*Release)(Interpreter&) = nullptr;
  // The number of entries of its numbered table, read through the system entry named here
  // (NUMBER_OBJECTS, NUMBER_SPRITES, NUMBER_3D_OBJECTS).
  std::string_view Count_Entry = {};
  int32_t (*Count)(const Interpreter&) = nullptr;
  // The run loop stopped, whatever stopped it (END, the last line, CHAIN, an untrapped error,
  // TERMINATE, closing the window, a stop signal); the interpreter may be ending too
  // (Desktop::Terminate_Requested). What a run wrote must be kept (open files are flushed).
  void (*Run_Ended)(Interpreter&) = nullptr;
};

// Every subsystem, in reset order. The list itself lives with the program's assembly
// (host/subsystems.cpp), which names every family.
std::span<const Subsystem> Subsystems();

// Calls one step of every subsystem that has it, in the order of the list.
void Each_Subsystem(Interpreter& in, void (*Subsystem::*step)(Interpreter&));

// The count that the subsystems give for a system entry; 0 while no subsystem gives one.
int32_t Subsystem_Count(const Interpreter& in, std::string_view entry);

}  // namespace vel
