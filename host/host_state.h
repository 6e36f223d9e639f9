// Host state that survives runs: the program as received, the source mode and the
// command line.
#pragma once

#include <vector>

#include "eval/text.h"

namespace vel {

inline constexpr const char* Caption_Veltriane = "VELTRIANE V 0.9.26i2";

struct HostState {
  std::vector<Text> Source;      // the program as received, one entry per source line
  bool Mode_Autonome = false;    // stand-alone: never talk to the editor
  std::vector<Text> Arguments;   // command-line parameters (PARAM_NUMBER, PARAM_VALUE$)
  Text Program_Path;             // the interpreter's own executable (PARAM_VALUE$(0))
};

}  // namespace vel
