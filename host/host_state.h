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
  // A program (from the editor or CHAIN) waits for the next start-timer tick.
  bool Lancement_Demande = false;
  // An editor program was accepted and its run has not finished: further ones are ignored.
  // Lance_Programme clears it when it returns.
  bool Reception_En_Cours = false;
  std::vector<Text> Arguments;   // command-line parameters (PARAM_NUMBER, PARAM_VALUE$)
  Text Program_Path;             // the interpreter's own executable (PARAM_VALUE$(0))
};

}  // namespace vel
