// Window objects on real Qt widgets, on the offscreen platform: the widget class of every
// kind, texts in Unicode, colours, fonts and their Windows names, FULL_SPACE following a
// parent, a picture's bitmap, handles, the reverse lookup, and widgets freed without warnings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/pipeline.h"
#include "host/qt/tform1.h"
#include "host/source_text.h"
#include "objects/qt/qt_components.h"
#include "objects/qt/qt_object.h"
#include "objects/qt/qt_pictures.h"
#include "objects/qt/qt_widget_ops.h"
#include "objects/window_objects.h"

namespace vel {
namespace {

// Messages the toolkit sent while the tests ran: none may come from our use of it.
std::vector<std::string>& Qt_Messages() {
  static std::vector<std::string> messages;
  return messages;
}

QApplication& App() {
  static int argc = 1;
  static char name[] = "test_qt_objects";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = [] {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type != QtDebugMsg) Qt_Messages().push_back(text.toStdString());
    });
    return new QApplication(argc, argv);
  }();
  return *app;
}

class QtObjects : public testing::Test {
 protected:
  void SetUp() override {
    App();
    Qt_Messages().clear();
    form = std::make_unique<TForm1>(true);
    form->Interp().host.Mode_Autonome = true;
    form->show();  // as a stand-alone run shows it
  }
  void TearDown() override {
    form.reset();
    EXPECT_EQ(Qt_Messages(), std::vector<std::string>{});
  }

  // Runs a program that must not fail.
  void Run(std::string_view program) {
    Interpreter& in = form->Interp();
    in.host.Source = Split_Lines(program);
    Lance_Programme(in);
    ASSERT_EQ(in.err.Last_Number, 0) << in.err.Last_Composed;
  }
  QWidget* Widget(int32_t n) {
    auto* object = dynamic_cast<QtWidgetObject*>(&Component_Of(form->Interp(), n));
    return object ? object->Widget() : nullptr;
  }
  template <typename W>
  W* As(int32_t n) {
    return qobject_cast<W*>(Widget(n));
  }
  QtComponents& Factory() { return dynamic_cast<QtComponents&>(form->Interp().components); }

  std::unique_ptr<TForm1> form;
};

// Each kind with a window gets the widget class of the kind table, inside the main window
// and visible (a FORM: a top-level window, shown), at its default geometry.
TEST_F(QtObjects, EveryKindGetsItsWidget) {
  std::string program;
  int32_t n = 0;
  for (const QtKind& k : Qt_Kinds()) program += std::string(Kind_Name(k.Of)) + " " + std::to_string(++n) + "\n";
  Run(program);
  n = 0;
  for (const QtKind& k : Qt_Kinds()) {
    ++n;
    SCOPED_TRACE(std::string(Kind_Name(k.Of)));
    QWidget* w = Widget(n);
    const bool windowless = k.Of == Kind::Sub_Menu || k.Of == Kind::Timer || k.Of == Kind::DList ||
                            k.Of == Kind::Image || k.Of == Kind::Open_Dialog || k.Of == Kind::Save_Dialog;
    if (windowless) {
      EXPECT_EQ(w, nullptr);
      continue;
    }
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->inherits(k.Widget_Class)) << w->metaObject()->className();
    if (k.Of == Kind::Form) {
      EXPECT_TRUE(w->isWindow());
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(w->size(), QSize(320, 240));
      continue;
    }
    EXPECT_EQ(w->parentWidget(), form.get());
    const bool hidden = k.Of == Kind::Sound;
    EXPECT_EQ(w->isVisible(), !hidden);
    if (k.Of == Kind::Main_Menu) {
      // The main window's first menu bar: attached along its top, above the client area.
      EXPECT_EQ(w->pos(), QPoint(0, 0));
      EXPECT_EQ(Menu_Band(*form), w->height());
    } else if (!hidden) {
      EXPECT_EQ(w->pos(), QPoint(0, Menu_Band(*form)));
    }
  }
  EXPECT_EQ(As<QPushButton>(2)->size(), QSize(75, 25));
  EXPECT_EQ(As<QProgressBar>(20)->isTextVisible(), false);
}

// Texts cross to the widgets as Unicode and come back as the same bytes.
TEST_F(QtObjects, TextsAreUnicodeAtTheWidget) {
  Run("DIM A$,B$,C$\nBUTTON 1\nCAPTION 1,\"Caf\"+CHR$(233)+\" \"+CHR$(128)\nMEMO 2\n"
      "TEXT 2,\"one\"+CHR$(13)+CHR$(10)+\"two\"+CHR$(13)+\"three\"\nEDIT 3\nTEXT 3,\"x\"\nSECRET_ON 3\n"
      "CONTAINER 4\nCAPTION 4,\"Frame\"\nA$=CAPTION$(1)\nB$=TEXT$(2)\nC$=CAPTION$(4)");
  EXPECT_EQ(As<QPushButton>(1)->text(), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
  EXPECT_EQ(form->Interp().vars.Read_Text("A$"), "Caf\xE9 \x80");
  EXPECT_EQ(As<QPlainTextEdit>(2)->document()->blockCount(), 3);
  EXPECT_EQ(form->Interp().vars.Read_Text("B$"), "one\r\ntwo\r\nthree");
  QLineEdit* edit = As<QLineEdit>(3);
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
  EXPECT_EQ(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), '*');
  EXPECT_EQ(As<QGroupBox>(4)->title(), QStringLiteral("Frame"));
  EXPECT_EQ(form->Interp().vars.Read_Text("C$"), "Frame");
}

// Colours and fonts; the Windows font names find their installed twins.
TEST_F(QtObjects, ColoursAndFonts) {
  Run("PANEL 1\nCOLOR 1,10,20,30\nFONT_COLOR 1,200,100,50\nFONT_NAME 1,\"Arial\"\nFONT_SIZE 1,14\nFONT_BOLD 1\n"
      "FONT_UNDERLINE 1\nEDIT 2\nFONT_NAME 2,\"Courier New\"\nCOLOR 2,1,2,3\nCOLOR 0,9,8,7\n"
      "FONT_NAME 0,\"Times New Roman\"\nCHECK 3\nFONT_NAME 3,\"MS Sans Serif\"");
  QWidget* panel = Widget(1);
  EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(10, 20, 30));
  EXPECT_TRUE(panel->autoFillBackground());
  EXPECT_EQ(panel->palette().color(QPalette::WindowText), QColor(200, 100, 50));
  const QFontInfo info(panel->font());
  EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(panel->font().pointSize(), 14);
  EXPECT_TRUE(panel->font().bold() && panel->font().underline() && !panel->font().italic());
  EXPECT_EQ(QFontInfo(Widget(2)->font()).family(), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(Widget(2)->palette().color(QPalette::Base), QColor(1, 2, 3));
  EXPECT_EQ(QFontInfo(form->Main_Font()).family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(QFontInfo(Widget(3)->font()).family(), QStringLiteral("Liberation Sans"));
  // FORM0's colour fills the window behind its drawing.
  const QImage shot = form->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(590, 470)), QColor(9, 8, 7));
}

// States, values and switches on the widgets.
TEST_F(QtObjects, StatesValuesAndSwitches) {
  Run("BUTTON 1\nINACTIVE 1\nEDIT 2\nHIDE 2\nOPTION 3\nOPTION 4\nMARK_ON 3\nMARK_ON 4\nCHECK 5\nMARK_ON 5\n"
      "MARK_OFF 5\nOPTION 6\nPANEL 9\nPARENT 6,9\nMARK_ON 6\nMARK_OFF 6\nPROGRESS_BAR 7\nPOSITION 7,40\nVERTICAL 7\nSPIN 8\nMIN 8,5\n"
      "MAX 8,9\nPOSITION 8,20\nHINT 1,\"Press\"\nCURSOR_POINT 1\nLEFT 1,10\nTOP 1,-20\nWIDTH 1,1000000000\nHEIGHT 1,-5");
  EXPECT_FALSE(Widget(1)->isEnabled());
  EXPECT_TRUE(Widget(2)->isHidden());
  EXPECT_FALSE(As<QRadioButton>(3)->isChecked());  // one option of a form is checked at a time
  EXPECT_TRUE(As<QRadioButton>(4)->isChecked());
  EXPECT_FALSE(As<QCheckBox>(5)->isChecked());
  EXPECT_FALSE(As<QRadioButton>(6)->isChecked());
  QProgressBar* bar = As<QProgressBar>(7);
  EXPECT_EQ(bar->value(), 40);
  EXPECT_EQ(bar->orientation(), Qt::Vertical);
  EXPECT_EQ(bar->size(), QSize(17, 150));
  EXPECT_EQ(As<QSpinBox>(8)->value(), 9);
  EXPECT_EQ(Widget(1)->toolTip(), QStringLiteral("Press"));
  EXPECT_EQ(Widget(1)->cursor().shape(), Qt::PointingHandCursor);
  // Sizes beyond the window system's are held to its bounds.
  EXPECT_EQ(Widget(1)->geometry(), QRect(10, -20, Max_Widget_Size, 0));
}

// FULL_SPACE follows later resizes of the parent until LEFT ends it; a picture's bitmap
// follows its control's size, and COLOR covers it.
TEST_F(QtObjects, FullSpaceFollowsTheParentAndPicturesFollowTheirSize) {
  Run("PANEL 1\nLEFT 1,10\nPICTURE 2\nPARENT 2,1\nFULL_SPACE 2\nWIDTH 1,300\nHEIGHT 1,200\nCOLOR 2,255,0,0\n"
      "PICTURE 3\nWIDTH 3,50\nHEIGHT 3,40");
  QWidget* panel = Widget(1);
  auto* picture = static_cast<PictureWidget*>(Widget(2));
  EXPECT_EQ(picture->geometry(), panel->contentsRect());
  EXPECT_EQ(picture->Bitmap().size(), picture->size());
  EXPECT_EQ(QColor(picture->Bitmap().pixel(250, 150)), QColor(255, 0, 0));
  // LEFT ends the alignment; the picture keeps the size it had.
  Run("PANEL 1\nPICTURE 2\nPARENT 2,1\nFULL_SPACE 2\nLEFT 2,5\nWIDTH 1,400");
  EXPECT_EQ(Widget(2)->geometry(), QRect(5, 1, 183, 103));
  auto* small = static_cast<PictureWidget*>(Widget(2));
  EXPECT_EQ(small->Bitmap().size(), QSize(183, 103));
  EXPECT_EQ(QColor(small->Bitmap().pixel(0, 0)), QColor(Qt::white));
}

// HANDLE gives the native id that finds the widget again; the reverse lookup finds an object
// from any widget inside it.
TEST_F(QtObjects, HandlesAndReverseLookup) {
  Run("DIM H,F\nBUTTON 1\nSPIN 12\nH=HANDLE(1)\nF=HANDLE(0)");
  Interpreter& in = form->Interp();
  EXPECT_EQ(QWidget::find(static_cast<WId>(in.vars.Read_Real("H"))), Widget(1));
  EXPECT_EQ(QWidget::find(static_cast<WId>(in.vars.Read_Real("F"))), form.get());
  QLineEdit* inner = As<QSpinBox>(12)->findChild<QLineEdit*>();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(Object_Of_Component(in, Factory().Component_Of(inner)), 12);
  EXPECT_EQ(Object_Of_Component(in, Factory().Component_Of(form.get())), 0);
  EXPECT_EQ(Factory().Component_Of(nullptr), nullptr);
}

// Thousands of objects created and deleted: the widgets go too, and a new run removes the
// objects of the last one.
TEST_F(QtObjects, DeletedObjectsFreeTheirWidgets) {
  Run("BUTTON 1");
  const qsizetype widgets = QApplication::allWidgets().size();
  Run("DIM I\nFOR I=1 TO 1000\nFORM 2\nCOMMAND_TARGET_IS 2\nBUTTON 3\nPANEL 4\nEDIT 5\nPARENT 5,4\nTIMER 7\n"
      "COMMAND_TARGET_IS 0\nSUB_MENU 6\nSUB_MENU 9\nPARENT 9,6\nBUTTON 8\nDELETE 2\nDELETE 6\nDELETE 7\nDELETE 8\n"
      "DELETE 9\nNEXT I\nBUTTON 1");
  EXPECT_EQ(QApplication::allWidgets().size(), widgets);
  Run("PRINT NUMBER_OBJECTS");
  EXPECT_EQ(QApplication::allWidgets().size(), widgets - 1);
}

}  // namespace
}  // namespace vel
