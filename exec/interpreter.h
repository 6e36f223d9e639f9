// The interpreter object: owns everything a run owns. No global mutable state, so tests can
// create interpreters one after another.
#pragma once

#include <concepts>
#include <cstdint>
#include <random>

#include "eval/evaluator.h"
#include "eval/file_listing.h"
#include "eval/variable_store.h"
#include "exec/desktop.h"
#include "exec/run_state.h"
#include "host/errors.h"
#include "host/host_state.h"
#include "objects/component.h"
#include "objects/event_state.h"
#include "objects/print_state.h"

namespace vel {

struct Interpreter {
  Interpreter(Desktop& desk, ComponentFactory& components);
  // A platform that is both the desktop and the component factory (the recorder of tests).
  template <typename Platform>
    requires std::derived_from<Platform, Desktop> && std::derived_from<Platform, ComponentFactory>
  explicit Interpreter(Platform& platform) : Interpreter(static_cast<Desktop&>(platform), static_cast<ComponentFactory&>(platform)) {}
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  Desktop& desktop;
  ComponentFactory& components;
  HostState host;
  RunState run;
  ErrorState err;
  EvalWorkArea eval;
  VariableStore vars;
  EventState events;
  Targets targets;
  PrintState print;
  std::mt19937_64 random;       // seeded from the clock at creation
  Text Message_Text;            // MESSAGE_TEXT$: last MESSAGE_INPUT answer
  FileListing File_Find;        // FILE_FIND_FIRST$ / FILE_FIND_NEXT$
  // Longest text a join may build (tests lower it to show the limit cheaply).
  size_t Text_Limit = Max_Text_Length;
  // Bound on executed lines (0: none); the fuzz target uses it so loops end.
  uint64_t Line_Budget = 0;
  uint64_t Lines_Executed = 0;
};

}  // namespace vel
