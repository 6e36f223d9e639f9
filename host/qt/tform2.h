// TForm2, the second form: never shown; its creation starts a program found at startup.
#pragma once

#include <QWidget>

namespace vel {

class TForm1;

class TForm2 : public QWidget {
 public:
  explicit TForm2(TForm1& main_form);
  // Hides itself and starts the program the main form found, unless already started.
  void Form_Create();

 private:
  TForm1& main_form_;
};

}  // namespace vel
