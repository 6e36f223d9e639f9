// Event state read by the system entries and the statements that wait for keys.
#pragma once

#include <cstdint>

#include "eval/text.h"

namespace vel {

struct EventState {
  bool Execution_File = false;   // the queue runner is active
  int32_t Queue_Count = 0;       // events waiting (NUMBER_EVENTS)
  int32_t Last_Click = -1, Last_Double_Click = -1, Last_Change = -1;
  int32_t Last_Key_Down = -1, Last_Key_Up = -1;
  int32_t Key_Down_Code = 0, Key_Down_Special = 0, Key_Up_Code = 0, Key_Up_Special = 0;
  Text Texte_Touche;             // last character typed on FORM0 (INKEY$, INPUT)
};

}  // namespace vel
