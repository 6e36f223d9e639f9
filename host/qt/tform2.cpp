// TForm2: the never-shown second form whose creation starts the program found at startup.
#include "host/qt/tform2.h"

#include "host/qt/tform1.h"

namespace vel {

TForm2::TForm2(TForm1& main_form) : main_form_(main_form) {}

void TForm2::Form_Create() {
  hide();
  main_form_.Start_Found_Program();
}

}  // namespace vel
