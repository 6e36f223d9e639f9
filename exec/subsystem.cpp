// Walking the subsystem registry: one step of every subsystem, in the order of the list.
#include "exec/subsystem.h"

namespace vel {

void Each_Subsystem(Interpreter& in, void (*Subsystem::*step)(Interpreter&)) {
  for (const Subsystem& s : Subsystems())
    if (s.*step) (s.*step)(in);
}

int32_t Subsystem_Count(const Interpreter& in, std::string_view entry) {
  int32_t n = 0;
  for (const Subsystem& s : Subsystems())
    if (s.Count && s.Count_Entry == entry) n += s.Count(in);
  return n;
}

}  // namespace vel
