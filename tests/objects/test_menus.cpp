// Menus on real offscreen Qt widgets: a form's first menu bar above its client area, entries
// nested by PARENT with captions, separators, marks and states, and chosen entries' labels.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/pipeline.h"
#include "host/qt/tform1.h"
#include "host/source_text.h"
#include "objects/qt/qt_object.h"
#include "objects/qt/qt_widget_ops.h"
#include "objects/window_objects.h"

namespace vel {
namespace {

// Runs short programs on a real form under Qt's offscreen platform and checks the menu bars,
// actions and control positions they leave behind. SetUp builds and shows a fresh form for each
// test, after App has made the QApplication that Qt widgets need. Run loads program text and
// executes it; Str and Real then read program variables, while Widget, Bar and Entry turn object
// numbers into Qt objects. A program's objects outlive its END, so checks follow Run, and a second
// Run on the same form starts without the earlier bar.
QApplication& App() {
  // QApplication holds on to argc and argv for its whole life, so they need static storage.
  static int argc = 1;
  static char name[] = "test_menus";
  static char* argv[] = {name, nullptr};
  // The final 0 keeps a platform already set in the environment. This must precede the constructor
  // below, which reads the variable.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class Menus : public testing::Test {
 protected:
  void SetUp() override {
    App();
    form = std::make_unique<TForm1>(true);
    form->Interp().host.Mode_Autonome = true;
    form->show();
  }
  Interpreter& In() { return form->Interp(); }
  // ASSERT_EQ returns from Run alone: after a program error the calling test carries on, so later
  // lookups may find objects missing.
  void Run(std::string_view program) {
    In().host.Source = Split_Lines(program);
    Lance_Programme(In());
    ASSERT_EQ(In().err.Last_Number, 0) << In().err.Last_Composed;
    QCoreApplication::processEvents();  // the bar takes in its entries
  }
  std::string Str(const char* name) { return In().vars.Read_Text(name); }
  double Real(const char* name) { return In().vars.Read_Real(name); }
  QWidget* Widget(int32_t n) {
    // Null when the component is not a widget object; qobject_cast accepts null, so Bar gives null
    // in that case too.
    auto* o = dynamic_cast<QtWidgetObject*>(&Component_Of(In(), n));
    return o ? o->Widget() : nullptr;
  }
  QMenuBar* Bar(int32_t n) { return qobject_cast<QMenuBar*>(Widget(n)); }
  // The action of a menu entry: the Qt object its events come from.
  QAction* Entry(int32_t n) {
    auto* o = dynamic_cast<QtObjectBase*>(&Component_Of(In(), n));
    return o ? qobject_cast<QAction*>(o->Source_Object()) : nullptr;
  }

  std::unique_ptr<TForm1> form;
};

// Bar 1 holds entry 2, which holds 3, 4 and 5, and entry 5 holds 6. The caption of 6 carries the
// accented letter as the single byte E9; the escape stops at the dot, which is no hex digit.
constexpr std::string_view File_Menu =
    "MAIN_MENU 1\nSUB_MENU 2\nPARENT 2,1\nCAPTION 2,\"&File\"\n"
    "SUB_MENU 3\nPARENT 3,2\nCAPTION 3,\"&Open\"\n"
    "SUB_MENU 4\nPARENT 4,2\nCAPTION 4,\"-\"\n"
    "SUB_MENU 5\nPARENT 5,2\nCAPTION 5,\"&Recent\"\n"
    "SUB_MENU 6\nPARENT 6,5\nCAPTION 6,\"caf\xE9.txt\"\n";

// TOP(9) is read into T1 before the bar exists and into T2 after it, so equal values show that
// attaching the bar does not change what the program sees.
TEST_F(Menus, TheFirstBarOfAFormIsAttachedAboveItsClientArea) {
  Run("DIM T1,T2,T3\nBUTTON 9\nTOP 9,10\nLEFT 9,20\nT1=TOP(9)\n" + std::string(File_Menu) +
      "MAIN_MENU 7\nT2=TOP(9)\nBUTTON 8\nTOP 8,10\nT3=TOP(8)\nEND");
  QMenuBar* bar = Bar(1);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->parentWidget(), form.get());
  EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(bar->width(), form->width());
  const int band = Menu_Band(*form);
  EXPECT_GT(band, 10);
  EXPECT_EQ(band, bar->height());
  EXPECT_TRUE(Bar(7)->isHidden()) << "a second bar of the same form stays unattached";
  // Controls keep the places the program gives them, counted from below the bar, whether
  // they were made before the bar or after it.
  EXPECT_EQ(Real("T1"), 10);
  EXPECT_EQ(Real("T2"), 10);
  EXPECT_EQ(Real("T3"), 10);
  // Qt's y includes the band and TOP does not: with a band of 22 pixels the button would sit at y
  // 32 while TOP still reads 10.
  EXPECT_EQ(Widget(9)->y(), 10 + band);
  EXPECT_EQ(Widget(8)->y(), 10 + band);
  // The next run starts without the bar.
  Run("END");
  EXPECT_EQ(Menu_Band(*form), 0);
}

// Bar 3 is created while bar 1 holds the place. Deleting bar 1 does not promote it, so the band
// falls to 0 and button 9 moves back up to y 10.
TEST_F(Menus, DeletingTheAttachedBarGivesTheAreaBack) {
  Run("DIM T\nMAIN_MENU 1\nSUB_MENU 2\nPARENT 2,1\nCAPTION 2,\"&File\"\nMAIN_MENU 3\nBUTTON 9\nTOP 9,10\n"
      "DELETE 1\nT=TOP(9)\nEND");
  EXPECT_EQ(Menu_Band(*form), 0);
  EXPECT_EQ(Widget(9)->y(), 10);
  EXPECT_EQ(Real("T"), 10);
  EXPECT_TRUE(Bar(3)->isHidden()) << "a bar made while another was attached stays unattached";
  // A bar made once the form has none again is attached.
  Run("MAIN_MENU 1\nMAIN_MENU 3\nDELETE 1\nMAIN_MENU 4\nSUB_MENU 2\nPARENT 2,4\nCAPTION 2,\"&Edit\"\nEND");
  EXPECT_TRUE(Bar(3)->isHidden());
  EXPECT_FALSE(Bar(4)->isHidden());
  EXPECT_EQ(Menu_Band(*form), Bar(4)->height());
}

// Each window has its own attached bar. Bar 2 goes to form 1 because that form is the command
// target when it is created; bar 5 goes to the main window once the target is 0 again.
TEST_F(Menus, AFormsOwnBarAndItsDrawingBelowIt) {
  Run("DIM R\nFORM 1\nCOMMAND_TARGET_IS 1\nMAIN_MENU 2\nSUB_MENU 3\nPARENT 3,2\nCAPTION 3,\"&Go\"\n"
      "BUTTON 4\nTOP 4,0\nCOMMAND_TARGET_IS 0\nMAIN_MENU 5\n"
      "2D_TARGET_IS 1\n2D_PEN_COLOR 255,0,0\n2D_POINT 300,0\nR=COLOR_PIXEL_RED(1,300,0)\nEND");
  QWidget* window = Widget(1);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Bar(2)->parentWidget(), window);
  EXPECT_FALSE(Bar(2)->isHidden());
  EXPECT_FALSE(Bar(5)->isHidden()) << "the main window had no bar yet";
  const int band = Menu_Band(*window);
  EXPECT_GT(band, 10);
  EXPECT_EQ(Widget(4)->y(), band);
  // The drawing's own pixels keep their coordinates; the window shows them below the bar.
  EXPECT_EQ(Real("R"), 255);
  // The point drawn at 300,0 is looked for at 300,band in the picture of the whole window, since
  // the drawing starts right under the bar.
  const QImage shown = window->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(300, band)), QColor(255, 0, 0));
}

// V1 and V2 read entry 6 after HIDE and again after SHOW, giving 0 then 1. A1 reads the disabled
// entry 5, and A2 reads entry 3, which no statement disabled.
TEST_F(Menus, EntriesNestWithTheirCaptionsSeparatorsMarksAndStates) {
  Run("DIM C$,S$,V1,V2,A1,A2\n" + std::string(File_Menu) +
      "C$=CAPTION$(4)\nS$=CAPTION$(6)\nMARK_ON 3\nINACTIVE 5\nHIDE 6\n"
      "V1=SHOW(6)\nA1=ACTIVE(5)\nSHOW 6\nV2=SHOW(6)\nA2=ACTIVE(3)\nEND");
  QAction* file = Entry(2);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(Bar(1)->actions().contains(file));
  EXPECT_EQ(file->text(), QStringLiteral("&File"));
  ASSERT_NE(file->menu(), nullptr);
  // The comparison covers order as well as identity: the actions must appear in the order their
  // PARENT statements ran.
  EXPECT_EQ(file->menu()->actions(), (QList<QAction*>{Entry(3), Entry(4), Entry(5)}));
  // A caption of "-" turns the entry into a separator, yet CAPTION$ still returns the dash.
  EXPECT_TRUE(Entry(4)->isSeparator());
  EXPECT_EQ(Str("C$"), "-");
  ASSERT_NE(Entry(5)->menu(), nullptr);
  EXPECT_EQ(Entry(5)->menu()->actions(), QList<QAction*>{Entry(6)});
  // The program's single byte E9 must reach Qt as the real letter, and CAPTION$ must hand the same
  // single byte back.
  EXPECT_EQ(Entry(6)->text(), QString::fromUtf8("caf\u00e9.txt"));
  EXPECT_EQ(Str("S$"), "caf\xE9.txt");
  EXPECT_TRUE(Entry(3)->isChecked());
  EXPECT_FALSE(Entry(5)->isEnabled());
  EXPECT_EQ(Real("V1"), 0);
  EXPECT_EQ(Real("V2"), 1);
  EXPECT_EQ(Real("A1"), 0);
  EXPECT_EQ(Real("A2"), 1);
}

// The labels run after the program has reached END, when the actions fire. The three triggers
// append "o3", "n" and "o3", the 3 being the entry number from NUMBER_CLICK.
TEST_F(Menus, AChosenEntryRunsItsLabelAndKeepsItsMark) {
  Run("DIM A$\nLABEL OPENED\nLABEL NESTED\n" + std::string(File_Menu) +
      "MARK_ON 3\nON_CLICK 3,OPENED\nON_CLICK 6,NESTED\nEND\n"
      "OPENED:\nA$=A$+\"o\"+STR$(NUMBER_CLICK)\nRETURN\nNESTED:\nA$=A$+\"n\"\nRETURN");
  Entry(3)->trigger();
  Entry(6)->trigger();
  Entry(3)->trigger();
  EXPECT_EQ(Str("A$"), "o3no3");
  EXPECT_EQ(In().err.Last_Number, 0) << In().err.Last_Composed;
  // The mark is the program's: a click leaves it as it was.
  EXPECT_TRUE(Entry(3)->isChecked());
  EXPECT_EQ(Objects_Of(In()).Entry(6).Clicked, 1);
}

// Entry 5 holds entry 6, but deleting it does not delete 6, which stays live with parent -1. Only
// separator 4 is left in the File menu.
TEST_F(Menus, DeletingAnEntryTakesItOutOfItsMenu) {
  Run(std::string(File_Menu) + "DELETE 3\nDELETE 5\nEND");
  QAction* file = Entry(2);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->menu()->actions(), QList<QAction*>{Entry(4)});
  EXPECT_TRUE(Objects_Of(In()).Is_Live(6));
  EXPECT_EQ(Objects_Of(In()).Parent_Of(6), -1);
}

}  // namespace
}  // namespace vel
