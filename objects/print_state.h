// Text output and input state, and the object targets of a run.
#pragma once

#include <cstdint>

namespace vel {

struct Targets {
  int32_t Command = 0;  // where new objects are placed
  int32_t Print = 0;
  int32_t Print_Kind = 7;  // kind of the print target; 7 when the target is FORM0
  int32_t Input = 0;
  int32_t Input_Kind = 0;
  int32_t Target_2D = 0;
  int32_t Sprite = 0;
  int32_t Target_3D = 0;
};

struct PrintState {
  double X = 0, Y = 0;          // print position in pixels
  bool Input_Mark = false;      // INPUT prints "?" after the prompt
  bool Input_Redo = false;      // INPUT asks again while the answer is empty
  bool Input_Visible = true;    // INPUT echoes typed characters
  static constexpr int Line_Step = 14;
};

}  // namespace vel
