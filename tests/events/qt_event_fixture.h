// The event tests' fixture: one application object for the test program, and for each test a
// real main window (TForm1) on the offscreen platform with the program's widgets.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "host/pipeline.h"
#include "host/qt/tform1.h"
#include "host/source_text.h"
#include "objects/qt/qt_object.h"
#include "objects/window_objects.h"

namespace vel::test {

// One application per process: every test file of the event tests shares it.
inline QApplication& Event_App() {
  static int argc = 1;
  static char name[] = "test_events";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class QtEventFixture : public testing::Test {
 protected:
  // Unattended, boxes write their text and take the affirmative answer; attended, they are
  // real modal boxes that a test answers.
  virtual bool Unattended() const { return true; }
  void SetUp() override {
    Event_App();
    form = std::make_unique<TForm1>(Unattended());
    form->Interp().host.Mode_Autonome = true;
    form->show();
  }
  void TearDown() override { form.reset(); }

  Interpreter& In() { return form->Interp(); }
  // Runs the program and expects it to end without an error.
  void Run(std::string_view program) {
    Run_Only(program);
    ASSERT_EQ(In().err.Last_Number, 0) << In().err.Last_Composed;
  }
  // Runs the program, whatever error it ends with.
  void Run_Only(std::string_view program) {
    In().host.Source = Split_Lines(program);
    Lance_Programme(In());
  }
  template <typename W>
  W* Widget(int32_t n) {
    auto* o = dynamic_cast<QtWidgetObject*>(&Component_Of(In(), n));
    return o ? qobject_cast<W*>(o->Widget()) : nullptr;
  }
  std::string Str(std::string_view name) { return In().vars.Read_Text(name); }
  double Real(std::string_view name) { return In().vars.Read_Real(name); }

  std::unique_ptr<TForm1> form;
};

}  // namespace vel::test
