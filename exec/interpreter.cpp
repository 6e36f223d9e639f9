// The interpreter object: creation sizes the run tables and seeds the random generator.
#include "exec/interpreter.h"

#include <chrono>

#include "exec/run_reset.h"

namespace vel {

Interpreter::Interpreter(Desktop& desk, ComponentFactory& comps)
    : desktop(desk),
      components(comps),
      vars(*this),
      random(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {
  Dimensionne_Tableaux_Dynamiques(*this);
}

}  // namespace vel
