// Line and item lists and text selection on real Qt widgets, on the offscreen platform: the
// list statements at the edges of each list, sorted lists of accented texts, the errors and
// their order, the item and selection functions, a large list added in one run, and the
// settings of the file dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/pipeline.h"
#include "host/qt/tform1.h"
#include "host/source_text.h"
#include "objects/qt/qt_object.h"
#include "objects/window_objects.h"

namespace vel {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "test_lists";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class Lists : public testing::Test {
 protected:
  void SetUp() override {
    App();
    form = std::make_unique<TForm1>(true);
    form->Interp().host.Mode_Autonome = true;
  }

  Interpreter& In() { return form->Interp(); }
  // Runs a program on a fresh main window (an untrapped error ends the application's
  // session); its last error number (0 when none).
  int Run(std::string_view program) {
    form = std::make_unique<TForm1>(true);
    form->Interp().host.Mode_Autonome = true;
    In().host.Source = Split_Lines(program);
    Lance_Programme(In());
    return In().err.Last_Number;
  }
  void Run_Ok(std::string_view program) { ASSERT_EQ(Run(program), 0) << program << "\n" << In().err.Last_Composed; }
  std::string Str(const char* name) { return In().vars.Read_Text(name); }
  template <typename W>
  W* As(int32_t n) {
    auto* object = dynamic_cast<QtWidgetObject*>(&Component_Of(In(), n));
    return object ? qobject_cast<W*>(object->Widget()) : nullptr;
  }

  std::unique_ptr<TForm1> form;
};

// Every list kind: a program that adds, inserts at 1, at count and at count + 1, deletes the
// first and the last item, and joins the items it reads back with "|".
const char* Edges =
    "DIM S$,I,N\n"
    "ITEM_ADD 1,\"b\"\nITEM_ADD 1,\"c\"\n"
    "ITEM_INSERT 1,1,\"a\"\n"       // a b c
    "ITEM_INSERT 1,3,\"x\"\n"       // a b x c
    "ITEM_INSERT 1,5,\"z\"\n"       // a b x c z
    "ITEM_INSERT 1,6,\"q\"\n"       // a b x c z q
    "ITEM_DELETE 1,1\n"             // b x c z q
    "ITEM_DELETE 1,COUNT(1)\n"      // b x c z
    "N=COUNT(1)\n"
    "FOR I=1 TO N\n  S$=S$+ITEM_READ$(1,I)+\"|\"\nNEXT I\n";

TEST_F(Lists, EditsAtTheEdgesOfEveryListKind) {
  for (const char* kind : {"MEMO", "COMBO", "LIST", "DLIST"}) {
    SCOPED_TRACE(kind);
    Run_Ok(std::string(kind) + " 1\n" + Edges);
    EXPECT_EQ(Str("S$"), "b|x|c|z|");
    EXPECT_EQ(In().vars.Read_Real("N"), 4);
  }
  // The memo's lines are its text.
  Run_Ok(std::string("DIM T$\nMEMO 1\n") + Edges + "T$=TEXT$(1)");
  EXPECT_EQ(Str("T$"), "b\r\nx\r\nc\r\nz");
  EXPECT_EQ(As<QPlainTextEdit>(1)->document()->blockCount(), 4);
  // A memo whose text ends with a line break gets its next line after it.
  Run_Ok("DIM S$\nMEMO 1\nTEXT 1,\"one\"+CHR$(13)+CHR$(10)\nITEM_ADD 1,\"two\"\nS$=STR$(COUNT(1))+TEXT$(1)");
  EXPECT_EQ(Str("S$"), "2one\r\ntwo");
}

TEST_F(Lists, ClearEmptiesEveryKindAndTheComboEditText) {
  for (const char* kind : {"MEMO", "COMBO", "LIST", "DLIST"}) {
    SCOPED_TRACE(kind);
    Run_Ok(std::string("DIM N\n") + kind + " 1\nITEM_ADD 1,\"a\"\nITEM_ADD 1,\"b\"\nCLEAR 1\nN=COUNT(1)");
    EXPECT_EQ(In().vars.Read_Real("N"), 0);
  }
  Run_Ok("DIM T$\nCOMBO 1\nITEM_ADD 1,\"a\"\nTEXT 1,\"typed\"\nCLEAR 1\nT$=TEXT$(1)");
  EXPECT_EQ(Str("T$"), "");
}

// Sorted lists put accented Windows-1252 texts next to their base letters, case ignored;
// SORT sorts once and later items go to the end.
TEST_F(Lists, SortedListsOfAccentedTexts) {
  const std::string add =
      "ITEM_ADD 1,\"z\"+CHR$(232)+\"bre\"\nITEM_ADD 1,\"eau\"\nITEM_ADD 1,CHR$(201)+\"t\"+CHR$(233)\n"
      "ITEM_ADD 1,\"Abricot\"\nITEM_ADD 1,\"fin\"\n";
  const std::string read = "S$=\"\"\nFOR I=1 TO COUNT(1)\n  S$=S$+ITEM_READ$(1,I)+\"|\"\nNEXT I\n";
  const std::string sorted = "Abricot|eau|\xC9t\xE9|fin|z\xE8" "bre|";
  for (const char* kind : {"COMBO", "LIST", "DLIST"}) {
    SCOPED_TRACE(kind);
    Run_Ok(std::string("DIM S$,I\n") + kind + " 1\nSORT_ON 1\n" + add + read);
    EXPECT_EQ(Str("S$"), sorted);
    Run_Ok(std::string("DIM S$,I\n") + kind + " 1\n" + add + "SORT 1\nITEM_ADD 1,\"aaa\"\n" + read);
    EXPECT_EQ(Str("S$"), sorted + "aaa|");
    Run_Ok(std::string("DIM S$,I\n") + kind + " 1\n" + add + "SORT_ON 1\nSORT_OFF 1\nITEM_ADD 1,\"aaa\"\n" + read);
    EXPECT_EQ(Str("S$"), sorted + "aaa|");
  }
}

TEST_F(Lists, FontNamesAreTheInstalledFamilies) {
  Run_Ok("DIM N,M\nLIST 1\nITEM_ADD 1,\"first\"\nFONT_NAMES_ADD 1\nN=COUNT(1)\nFONT_NAMES_LOAD 1\nM=COUNT(1)");
  const double families = In().vars.Read_Real("M");
  EXPECT_GT(families, 0);
  EXPECT_EQ(In().vars.Read_Real("N"), families + 1);
  for (const char* kind : {"MEMO", "COMBO", "DLIST"}) {
    SCOPED_TRACE(kind);
    Run_Ok(std::string("DIM M\n") + kind + " 1\nFONT_NAMES_LOAD 1\nFONT_NAMES_LOAD 1\nM=COUNT(1)");
    EXPECT_EQ(In().vars.Read_Real("M"), families);
  }
}

TEST_F(Lists, SelectedItems) {
  Run_Ok("DIM A,B$,C,D$\nLIST 1\nITEM_ADD 1,\"one\"\nITEM_ADD 1,\"two\"\nA=ITEM_INDEX(1)\nB$=ITEM_INDEX$(1)");
  EXPECT_EQ(In().vars.Read_Real("A"), 0);
  EXPECT_EQ(Str("B$"), "");
  // Chosen by the user after the run.
  Run_Ok("LIST 1\nITEM_ADD 1,\"one\"\nITEM_ADD 1,\"two\"\nCOMBO 2\nITEM_ADD 2,\"x\"\nITEM_ADD 2,\"y\"");
  As<QListWidget>(1)->setCurrentRow(1);
  As<QComboBox>(2)->setCurrentIndex(0);
  EXPECT_EQ(Component_Of(In(), 1).Selected_Item(), 1);
  EXPECT_EQ(Component_Of(In(), 1).Read_Item(1), "two");
  EXPECT_EQ(Component_Of(In(), 2).Selected_Item(), 0);
  // A new combo has no item chosen and keeps the text typed before its first item.
  Run_Ok("DIM A,T$\nCOMBO 1\nTEXT 1,\"typed\"\nITEM_ADD 1,\"x\"\nA=ITEM_INDEX(1)\nT$=TEXT$(1)");
  EXPECT_EQ(In().vars.Read_Real("A"), 0);
  EXPECT_EQ(Str("T$"), "typed");
}

TEST_F(Lists, SelectionAndCaret) {
  Run_Ok("DIM A$,B,C$,D,E$\nEDIT 1\nTEXT 1,\"abcdef\"\nSELECT_TEXT 1,1,3\nA$=SELECT_READ$(1)\nB=CARET_POSITION(1)\n"
         "SELECT_TEXT 1,5,100\nC$=SELECT_READ$(1)\nCARET_POSITION 1,0\nD=CARET_POSITION(1)\nE$=SELECT_READ$(1)");
  EXPECT_EQ(Str("A$"), "abc");
  EXPECT_EQ(In().vars.Read_Real("B"), 0);
  EXPECT_EQ(Str("C$"), "ef");
  EXPECT_EQ(In().vars.Read_Real("D"), 0);
  EXPECT_EQ(Str("E$"), "");
  EXPECT_EQ(As<QLineEdit>(1)->cursorPosition(), 0);
  Run_Ok("DIM A$,B$,C$\nMEMO 1\nTEXT 1,\"caf\"+CHR$(233)+CHR$(13)+CHR$(10)+\"two\"\nSELECT_TEXT 1,3,4\nA$=SELECT_READ$(1)\n"
         "COMBO 2\nTEXT 2,\"hello\"\nSELECT_TEXT 2,2,3\nB$=SELECT_READ$(2)\n"
         "SPIN 3\nPOSITION 3,1234\nSELECT_TEXT 3,2,2\nC$=SELECT_READ$(3)\nCARET_POSITION 2,4");
  EXPECT_EQ(Str("A$"), "f\xE9\r\n");  // the line break is two of the four characters
  EXPECT_EQ(Str("B$"), "ell");
  EXPECT_EQ(Str("C$"), "23");
  EXPECT_EQ(As<QComboBox>(2)->lineEdit()->cursorPosition(), 4);
}

// A memo's positions count each line break as CR and LF, as its text reads: the selection
// of `length` characters from `start` is exactly MID$(TEXT$(n), start, length).
TEST_F(Lists, MemoPositionsAgreeWithItsText) {
  struct Selection {
    int start, length;
  };
  // a=1 b=2 CR=3 LF=4 c=5 d=6 CR=7 LF=8 e=9 f=10
  for (const Selection& c : {Selection{1, 2}, {5, 2}, {2, 3}, {3, 2}, {7, 4}, {9, 2}, {1, 10}}) {
    SCOPED_TRACE(testing::Message() << c.start << "," << c.length);
    Run_Ok("DIM T$,S$,K$\nMEMO 1\nITEM_ADD 1,\"ab\"\nITEM_ADD 1,\"cd\"\nITEM_ADD 1,\"ef\"\nT$=TEXT$(1)\n"
           "SELECT_TEXT 1," + std::to_string(c.start) + "," + std::to_string(c.length) + "\nS$=SELECT_READ$(1)\n"
           "K$=MID$(T$," + std::to_string(c.start) + "," + std::to_string(c.length) + ")");
    ASSERT_EQ(Str("T$"), "ab\r\ncd\r\nef");
    EXPECT_EQ(Str("S$"), Str("K$"));
  }
  // A selection that starts between the CR and the LF of a break takes the whole break.
  Run_Ok("DIM S$\nMEMO 1\nTEXT 1,\"ab\"+CHR$(13)+CHR$(10)+\"cd\"\nSELECT_TEXT 1,4,3\nS$=SELECT_READ$(1)");
  EXPECT_EQ(Str("S$"), "\r\ncd");
  // The caret after the first line's break is at the start of the second line.
  Run_Ok("MEMO 1\nITEM_ADD 1,\"ab\"\nITEM_ADD 1,\"cd\"\nCARET_POSITION 1,4");
  EXPECT_EQ(As<QPlainTextEdit>(1)->textCursor().position(), 3);
  EXPECT_EQ(Component_Of(In(), 1).Read_Selection_Start(), 4);
}

struct Case {
  std::string program;
  int error;
};

// Each check in its order: the object number (46, 47), the values (29, 52, ranges 79 and 125
// on the value before rounding), existence (51), kind (50).
TEST_F(Lists, ErrorsInTheirOrder) {
  const std::vector<Case> cases = {
      {"ITEM_ADD \"x\",\"a\"", 46},
      {"ITEM_ADD 99999,\"a\"", 47},
      {"ITEM_ADD 5,\"a\"+", 52},
      {"ITEM_ADD 5,\"a\"", 51},
      {"ITEM_ADD 1,\"a\"", 50},         // EDIT
      {"ITEM_ADD 0,\"a\"", 50},         // FORM0
      {"ITEM_INSERT 5,\"x\",\"a\"", 29},
      {"ITEM_INSERT 5,1,\"a\"-1", 52},
      {"ITEM_INSERT 5,1,\"a\"", 51},
      {"ITEM_INSERT 1,1,\"a\"", 50},
      {"ITEM_DELETE 5,\"x\"", 29},
      {"CLEAR 1", 50},
      {"CLEAR 5", 51},
      {"FONT_NAMES_ADD 1", 50},
      {"SORT 2", 50},                   // MEMO
      {"SORT_ON 1", 50},
      {"SORT_OFF 0", 50},
      {"SELECT_TEXT 2,0,1", 79},
      {"SELECT_TEXT 2,1,0", 79},
      {"SELECT_TEXT 2,0,\"x\"", 79},    // start is checked right after its evaluation
      {"SELECT_TEXT 2,\"x\",0", 29},
      {"SELECT_TEXT 5,0,1", 79},        // ranges before existence
      {"SELECT_TEXT 5,1,1", 51},
      {"SELECT_TEXT 3,1,1", 50},        // LIST
      {"CARET_POSITION 2,-1", 125},
      {"CARET_POSITION 2,-0.2", 125},
      {"CARET_POSITION 3,0", 50},
      {"CARET_POSITION 0,0", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(Run("EDIT 1\nMEMO 2\nLIST 3\n" + c.program), c.error) << In().err.Last_Composed;
  }
}

// A position outside the list stops the run with a message and changes nothing.
TEST_F(Lists, PositionsOutsideTheListAreRefused) {
  for (const char* kind : {"MEMO", "COMBO", "LIST", "DLIST"}) {
    for (const char* statement : {"ITEM_INSERT 1,0,\"x\"", "ITEM_INSERT 1,4,\"x\"", "ITEM_INSERT 1,-5,\"x\"",
                                  "ITEM_INSERT 1,1000000000000,\"x\"", "ITEM_DELETE 1,0", "ITEM_DELETE 1,3",
                                  "ITEM_DELETE 1,-2147483649"}) {
      SCOPED_TRACE(std::string(kind) + " " + statement);
      Run(std::string(kind) + " 1\nITEM_ADD 1,\"a\"\nITEM_ADD 1,\"b\"\n" + statement + "\nPRINT \"not reached\"");
      EXPECT_TRUE(In().run.Arret);
      EXPECT_NE(In().err.Last_Composed.find("outside the list (1 to "), std::string::npos) << In().err.Last_Composed;
      EXPECT_EQ(Component_Of(In(), 1).Item_Count(), 2);
      EXPECT_EQ(Component_Of(In(), 1).Read_Item(0), "a");
    }
  }
}

// The functions' failures: object check first, then the position.
TEST_F(Lists, FunctionFailures) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"A$=ITEM_READ$(3,0)", "Function call with negative or zero value"},
      {"A$=ITEM_READ$(3,3)", "Error in function"},
      {"A$=ITEM_READ$(1,0)", "Not successful function for this kind of OBJECT"},
      {"A$=ITEM_READ$(9,0)", "OBJECT does not exist (not created)"},
      {"A=COUNT(1)", "Not successful function for this kind of OBJECT"},
      {"A=COUNT(-1)", "OBJECT number out of range"},
      {"A=ITEM_INDEX(2)", "Not successful function for this kind of OBJECT"},
      {"A=ITEM_INDEX(3.5)", "Error in function"},
      {"A$=ITEM_INDEX$(4)", "Not successful function for this kind of OBJECT"},
      {"A$=SELECT_READ$(3)", "Not successful function for this kind of OBJECT"},
      {"A=CARET_POSITION(2)", "Not successful function for this kind of OBJECT"},
      {"A=CARET_POSITION(0)", "Not successful function for this kind of OBJECT"},
  };
  for (const auto& [statement, detail] : cases) {
    SCOPED_TRACE(statement);
    EXPECT_NE(Run("DIM A,A$\nEDIT 1\nMEMO 2\nLIST 3\nDLIST 4\nITEM_ADD 3,\"a\"\nITEM_ADD 3,\"b\"\n" + statement), 0);
    EXPECT_NE(In().err.Last_Composed.find(detail), std::string::npos) << In().err.Last_Composed;
  }
}

// 100,000 items added to a list in one run stay linear: well under a few seconds.
TEST_F(Lists, HundredThousandItemsInOneRun) {
  const auto start = std::chrono::steady_clock::now();
  Run_Ok("DIM I\nLIST 1\nFOR I=1 TO 100000\n  ITEM_ADD 1,\"item \"+STR$(I)\nNEXT I");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(As<QListWidget>(1)->count(), 100000);
  EXPECT_LT(seconds, 20.0);
  std::printf("ITEM_ADD of 100000 items: %.2f s\n", seconds);
}

// The file dialogs take their settings; unattended, FILE_NAME$ answers "_" without a dialog.
TEST_F(Lists, FileDialogSettings) {
  Run_Ok("DIM A$,B$\nOPEN_DIALOG 1\nSAVE_DIALOG 2\nFILTER 1,\"Texts|*.txt;*.log|All|*.*\"\nFILTER 2,\"Grids|*.grd\"\n"
         "DIR_DIALOG 1,\"/tmp\"\nA$=FILE_NAME$(1)\nB$=FILE_NAME$(2)");
  EXPECT_EQ(Str("A$"), "_");
  EXPECT_EQ(Str("B$"), "_");
  const std::vector<Case> cases = {
      {"FILTER 3,\"a|*.a\"", 50}, {"FILTER 0,\"a|*.a\"", 50}, {"FILTER 9,\"a\"", 51},
      {"FILTER 1,\"a\"+", 52},     {"DIR_DIALOG 9,\"d\"+", 52}, {"DIR_DIALOG 3,\"d\"", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(Run("OPEN_DIALOG 1\nSAVE_DIALOG 2\nLIST 3\n" + c.program), c.error) << In().err.Last_Composed;
  }
  Run("DIM A$\nLIST 3\nA$=FILE_NAME$(3)");
  EXPECT_NE(In().err.Last_Composed.find("Not successful function for this kind of OBJECT"), std::string::npos);
}

}  // namespace
}  // namespace vel
