// Event state: the queue of events raised while no run is in progress, and what the system
// entries and the statements that wait for keys read.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "eval/text.h"

namespace vel {

// An event waiting in the queue: the line after its label, and that line's text.
struct QueuedEvent {
  int32_t Line = 0;
  Text Line_Text;
};

struct EventState {
  bool Execution_File = false;   // the queue runner is active
  int32_t Queue_Count = 0;       // events waiting (NUMBER_EVENTS)
  int32_t Last_Click = -1, Last_Double_Click = -1, Last_Change = -1;
  int32_t Last_Key_Down = -1, Last_Key_Up = -1;
  int32_t Key_Down_Code = 0, Key_Down_Special = 0, Key_Up_Code = 0, Key_Up_Special = 0;
  Text Texte_Touche;             // last character typed on FORM0 (INKEY$, INPUT)
  std::deque<QueuedEvent> File_Evenements;  // the event queue
  // A statement is executing: the labels of events delivered meanwhile wait here, in order,
  // and are injected when it has finished, so that the statement works on its own line.
  bool In_Statement = false;
  std::vector<int32_t> Pending_Labels;
  // More events arrived during one statement than the return stack can take.
  bool Nesting_Overflow = false;
};

}  // namespace vel
