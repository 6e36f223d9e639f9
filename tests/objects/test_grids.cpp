// GRID statements on real Qt widgets, on the offscreen platform: counts, fixed rows and
// columns, cells inside and outside the counts, rows and columns deleted and inserted, the
// errors in their order, and grid files written byte for byte, read back, and refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/pipeline.h"
#include "host/qt/tform1.h"
#include "host/source_text.h"
#include "objects/qt/qt_object.h"
#include "objects/window_objects.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "test_grids";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

std::string Read_File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write_File(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class Grids : public testing::Test {
 protected:
  void SetUp() override { App(); }
  // Runs a program on a fresh main window; its last error number.
  int Run(std::string_view program) {
    form = std::make_unique<TForm1>(true);
    form->Interp().host.Mode_Autonome = true;
    form->show();  // as a stand-alone run shows it: the grid is laid out
    form->Interp().host.Source = Split_Lines(program);
    Lance_Programme(form->Interp());
    return form->Interp().err.Last_Number;
  }
  void Run_Ok(std::string_view program) {
    ASSERT_EQ(Run(program), 0) << program << "\n" << form->Interp().err.Last_Composed;
  }
  std::string Str(const char* name) { return form->Interp().vars.Read_Text(name); }
  double Real(const char* name) { return form->Interp().vars.Read_Real(name); }
  QTableWidget* Table(int32_t n) {
    auto* object = dynamic_cast<QtWidgetObject*>(&Component_Of(form->Interp(), n));
    return object ? qobject_cast<QTableWidget*>(object->Widget()) : nullptr;
  }
  // The texts of rows 1..rows, columns 1..columns of grid n, "|" after each cell, "/" after
  // each row.
  std::string Cells(int32_t n, int32_t rows, int32_t columns) {
    std::string s;
    for (int32_t r = 0; r < rows; ++r) {
      for (int32_t c = 0; c < columns; ++c) s += Component_Of(form->Interp(), n).Read_Cell(r, c) + "|";
      s += "/";
    }
    return s;
  }
  std::unique_ptr<TForm1> form;
};

// A 3 x 3 block of cells "11" .. "33" in grid 1.
const char* Fill = "GRID 1\nDIM R,C\nFOR R=1 TO 3\n  FOR C=1 TO 3\n    GRID_WRITE 1,R,C,STR$(R)+STR$(C)\n  NEXT C\nNEXT R\n";

TEST_F(Grids, NewGridDefaultsAndCells) {
  Run_Ok(std::string(Fill) + "DIM A$,B$,C$\nA$=GRID_READ$(1,1,1)\nGRID_WRITE 1,9,2,\"far\"\nB$=GRID_READ$(1,9,2)\n"
         "C$=GRID_READ$(1,0,1)");
  QTableWidget* t = Table(1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->rowCount(), 5);
  EXPECT_EQ(t->columnCount(), 5);
  EXPECT_EQ(t->columnWidth(0), 64);
  EXPECT_EQ(t->rowHeight(0), 24);
  EXPECT_EQ(Str("A$"), "11");  // the top-left heading cell
  EXPECT_EQ(Str("B$"), "far");  // kept outside the row count
  EXPECT_EQ(Str("C$"), "");
  EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("11"));
  // The kept cell shows once the grid grows to hold it.
  Run_Ok(std::string(Fill) + "GRID_WRITE 1,9,2,\"far\"\nGRID_ROW 1,10\nGRID_COLUMN 1,7\nGRID_ROW_HEIGHT 1,30\n"
         "GRID_COLUMN_WIDTH 1,50\nGRID_ONE_ROW_HEIGHT 1,2,40\nGRID_ONE_COLUMN_WIDTH 1,3,90");
  t = Table(1);
  EXPECT_EQ(t->rowCount(), 10);
  EXPECT_EQ(t->columnCount(), 7);
  ASSERT_NE(t->item(8, 1), nullptr);
  EXPECT_EQ(t->item(8, 1)->text(), QStringLiteral("far"));
  EXPECT_EQ(t->rowHeight(0), 30);
  EXPECT_EQ(t->rowHeight(1), 40);
  EXPECT_EQ(t->rowHeight(9), 30);
  EXPECT_EQ(t->columnWidth(2), 90);
  EXPECT_EQ(t->columnWidth(6), 50);
}

TEST_F(Grids, RowsAndColumnsDeletedAndInserted) {
  Run_Ok(std::string(Fill) + "GRID_ROW_DELETE 1,2");
  EXPECT_EQ(Table(1)->rowCount(), 4);
  EXPECT_EQ(Cells(1, 3, 3), "11|12|13|/31|32|33|/|||/");
  Run_Ok(std::string(Fill) + "GRID_ROW_DELETE 1,5");  // the last row: only the count drops
  EXPECT_EQ(Table(1)->rowCount(), 4);
  EXPECT_EQ(Cells(1, 3, 3), "11|12|13|/21|22|23|/31|32|33|/");
  Run_Ok(std::string(Fill) + "GRID_ROW_INSERT 1,1");
  EXPECT_EQ(Table(1)->rowCount(), 6);
  EXPECT_EQ(Cells(1, 4, 3), "|||/11|12|13|/21|22|23|/31|32|33|/");
  Run_Ok(std::string(Fill) + "GRID_ROW_INSERT 1,6");  // appends an empty row 6
  EXPECT_EQ(Table(1)->rowCount(), 6);
  EXPECT_EQ(Cells(1, 3, 3), "11|12|13|/21|22|23|/31|32|33|/");
  Run_Ok(std::string(Fill) + "GRID_COLUMN_DELETE 1,1\nGRID_COLUMN_INSERT 1,3");
  EXPECT_EQ(Table(1)->columnCount(), 5);
  EXPECT_EQ(Cells(1, 3, 4), "12|13|||/22|23|||/32|33|||/");
  Run_Ok(std::string(Fill) + "GRID_CLEAR 1,2,2");
  EXPECT_EQ(Cells(1, 3, 3), "||13|/||23|/31|32|33|/");
  Run_Ok("GRID 1\nGRID_ROW_FIXED 1,4\nGRID_COLUMN_FIXED 1,1\nGRID_FIXED_COLOR 1,255,0,0");
}

TEST_F(Grids, ErrorsInTheirOrder) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"GRID_ROW_DELETE 2,6", 158},   {"GRID_ROW_INSERT 2,7", 160},  {"GRID_ROW_FIXED 2,5", 159},
      {"GRID_COLUMN_FIXED 2,5", 159}, {"GRID_COLUMN_DELETE 2,6", 158}, {"GRID_COLUMN_INSERT 2,7", 160},
      {"GRID_ROW 2,0", 79},           {"GRID_ROW 9,0", 79},          {"GRID_ROW 9,1", 51},
      {"GRID_ROW 1,1", 50},           {"GRID_ROW 0,1", 50},          {"GRID_COLUMN 2,-1", 79},
      {"GRID_ROW_HEIGHT 2,0", 79},    {"GRID_ONE_ROW_HEIGHT 2,0,\"x\"", 79},
      {"GRID_ONE_COLUMN_WIDTH 2,1,0", 79},
      {"GRID_FIXED_COLOR 9,256,0,0", 51},  // existence right after the number
      {"GRID_FIXED_COLOR 2,256,0,0", 75},  {"GRID_FIXED_COLOR 1,0,0,0", 50},
      {"GRID_WRITE 9,0,1,\"a\"", 51},      {"GRID_WRITE 2,0.5,1,\"a\"", 79},
      {"GRID_WRITE 2,1,0,\"a\"", 79},      {"GRID_WRITE 2,1,1,\"a\"+", 52},
      {"GRID_WRITE 1,1,1,\"a\"", 50},      {"GRID_CLEAR 2,0,1", 79},
      {"GRID_SAVE 9,0,1,\"x\"", 51},       {"GRID_SAVE 2,1,0,\"x\"", 79},
      {"GRID_LOAD 2,1+", 52},               {"GRID_LOAD 1,\"x\"", 50},
      {"GRID_ROW_SIZING_ON 1", 50},         {"GRID_COLUMN_SIZING_OFF 9", 51},
      {"GRID_ROW \"x\",1", 46},             {"GRID_ROW 99999,1", 47},
  };
  for (const auto& [statement, error] : cases) {
    SCOPED_TRACE(statement);
    EXPECT_EQ(Run("LIST 1\nGRID 2\n" + statement), error) << form->Interp().err.Last_Composed;
  }
  // The functions: object check first, then the position.
  for (const auto& [call, detail] :
       std::vector<std::pair<std::string, std::string>>{{"A$=GRID_READ$(2,0-1,1)", "Function call with negative value"},
                                                        {"A$=GRID_READ$(2,1,0-1)", "Function call with negative value"},
                                                        {"A$=GRID_READ$(1,1,1)", "Not successful function"},
                                                        {"A=GRID_X_TO_COLUMN(2,0-1)", "Function call with negative value"},
                                                        {"A=GRID_Y_TO_ROW(1,1)", "Not successful function"}}) {
    SCOPED_TRACE(call);
    Run("DIM A,A$\nLIST 1\nGRID 2\n" + std::string(call));
    EXPECT_NE(form->Interp().err.Last_Composed.find(detail), std::string::npos) << form->Interp().err.Last_Composed;
  }
}

TEST_F(Grids, PixelsToColumnsAndRows) {
  Run_Ok("DIM A,B,C,D\nGRID 1\nA=GRID_X_TO_COLUMN(1,70)\nB=GRID_Y_TO_ROW(1,30)\nC=GRID_X_TO_COLUMN(1,5000)\n"
         "D=GRID_Y_TO_ROW(1,3)");
  EXPECT_EQ(Real("A"), 2);
  EXPECT_EQ(Real("B"), 2);
  EXPECT_EQ(Real("C"), 0);
  EXPECT_EQ(Real("D"), 1);
}

// GRID_SAVE of 2 rows and 3 columns writes 8 lines ended by CR LF; GRID_LOAD fills the same
// cells of another grid without changing its size; Windows-1252 bytes stay bytes.
TEST_F(Grids, GridFilesByteForByte) {
  const std::string path = test::Scratch_Path("grid.txt");
  Run_Ok(std::string(Fill) + "GRID_WRITE 1,1,2,\"caf\"+CHR$(233)\nGRID_SAVE 1,2,3,\"" + path + "\"");
  const std::string expected = "2\r\n3\r\n11\r\ncaf\xE9\r\n13\r\n21\r\n22\r\n23\r\n";
  EXPECT_EQ(Read_File(path), expected);
  Run_Ok("GRID 2\nGRID_ROW 2,3\nGRID_WRITE 2,3,3,\"kept\"\nGRID_LOAD 2,\"" + path + "\"\nGRID_SAVE 2,2,3,\"" + path + "\"");
  EXPECT_EQ(Read_File(path), expected);
  EXPECT_EQ(Table(2)->rowCount(), 3);
  EXPECT_EQ(Cells(2, 3, 3), "11|caf\xE9|13|/21|22|23|/||kept|/");
  // Past the end of the file the cells get empty texts; a lone LF ends a line too.
  Write_File(path, "2\n2\nA\r\nB");
  Run_Ok(std::string(Fill) + "GRID_LOAD 1,\"" + path + "\"");
  EXPECT_EQ(Cells(1, 3, 3), "A|B|13|/||23|/31|32|33|/");
  std::remove(path.c_str());
}

// Hostile grid files are refused whole, with a message, and change no cell; a failed save
// leaves the old file as it was.
TEST_F(Grids, BadGridFilesChangeNothing) {
  const std::string path = test::Scratch_Path("bad_grid.txt");
  for (const std::string& bytes : {std::string("x\r\n2\r\n"), std::string("2\r\n"), std::string(""),
                                   std::string("2\r\n2\r\na\0b\r\n", 11), std::string("-1\r\n2\r\n"),
                                   std::string("99999\r\n99999\r\n"), std::string("\x89PNG\r\n\x1a\n\0\0", 10)}) {
    SCOPED_TRACE(bytes);
    Write_File(path, bytes);
    Run(std::string(Fill) + "GRID_LOAD 1,\"" + path + "\"\nPRINT \"not reached\"");
    EXPECT_TRUE(form->Interp().run.Arret);
    EXPECT_FALSE(form->Interp().err.Last_Composed.empty());
    EXPECT_EQ(Cells(1, 3, 3), "11|12|13|/21|22|23|/31|32|33|/");
  }
  Run(std::string(Fill) + "GRID_LOAD 1,\"" + path + ".missing\"");
  EXPECT_TRUE(form->Interp().run.Arret);
  // A save into a directory that does not exist fails and leaves no file.
  Write_File(path, "good");
  Run(std::string(Fill) + "GRID_SAVE 1,2,2,\"" + path + "/x\"");
  EXPECT_TRUE(form->Interp().run.Arret);
  EXPECT_EQ(Read_File(path), "good");
  Run(std::string(Fill) + "GRID_SAVE 1,2,2,\"a\"+CHR$(0)+\"b\"");
  EXPECT_TRUE(form->Interp().run.Arret);
  std::remove(path.c_str());
}

// 100,000 cells written in one run stay linear.
TEST_F(Grids, HundredThousandCellsInOneRun) {
  const auto start = std::chrono::steady_clock::now();
  Run_Ok("DIM R,C\nGRID 1\nGRID_ROW 1,1000\nGRID_COLUMN 1,100\nFOR R=1 TO 1000\n  FOR C=1 TO 100\n"
         "    GRID_WRITE 1,R,C,\"c\"\n  NEXT C\nNEXT R");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(Table(1)->item(999, 99)->text(), QStringLiteral("c"));
  EXPECT_LT(seconds, 30.0);
  std::printf("GRID_WRITE of 100000 cells: %.2f s\n", seconds);
}

// The fixed rows and columns stay in place while the cells scroll beneath them: the heading
// colour still shows along the top and the left, and the pixel functions find the fixed row
// and column there.
TEST_F(Grids, FixedRowsAndColumnsStayWhileTheCellsScroll) {
  Run_Ok("GRID 1\nWIDTH 1,200\nHEIGHT 1,130\nGRID_ROW 1,60\nGRID_COLUMN 1,30\nGRID_ROW_FIXED 1,2\n"
         "GRID_FIXED_COLOR 1,255,0,0\nCOLOR 1,255,255,255\nGRID_WRITE 1,40,5,\"far\"");
  QTableWidget* t = Table(1);
  ASSERT_NE(t, nullptr);
  QCoreApplication::processEvents();
  t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum());
  t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum() / 2);
  QCoreApplication::processEvents();
  ASSERT_GT(t->verticalScrollBar()->value(), 0);
  ASSERT_GT(t->horizontalScrollBar()->value(), 0);
  const QImage shot = t->grab().toImage();
  const QPoint origin = t->viewport()->geometry().topLeft();
  const auto colour_at = [&](int x, int y) { return QColor(shot.pixel(origin + QPoint(x, y))); };
  EXPECT_EQ(colour_at(120, 12), QColor(255, 0, 0)) << "first fixed row";
  EXPECT_EQ(colour_at(120, 36), QColor(255, 0, 0)) << "second fixed row";
  EXPECT_EQ(colour_at(30, 80), QColor(255, 0, 0)) << "fixed column";
  EXPECT_EQ(colour_at(120, 80), QColor(255, 255, 255)) << "a scrolled cell";
  Component& grid = Component_Of(form->Interp(), 1);
  const int y0 = t->viewport()->y(), x0 = t->viewport()->x();
  EXPECT_EQ(grid.Row_At(y0 + 12), 0);
  EXPECT_EQ(grid.Row_At(y0 + 36), 1);
  EXPECT_GT(grid.Row_At(y0 + 80), 10);
  EXPECT_EQ(grid.Column_At(x0 + 30), 0);
  EXPECT_GT(grid.Column_At(x0 + 120), 2);
}

// A drag along a border in the fixed cells sizes the row or column when the program allows
// it, and does nothing when it does not.
TEST_F(Grids, SizingSwitchesGiveOrRemoveTheDragBorder) {
  struct Drag {
    const char* switches;
    const char* pane;  // where the border is taken
    bool rows;
    int expected;  // size of the first row or column after a drag of 20 pixels
  };
  const Drag drags[] = {
      {"GRID_COLUMN_SIZING_ON 1", "fixed rows", false, 84},
      {"GRID_COLUMN_SIZING_ON 1\nGRID_COLUMN_SIZING_OFF 1", "fixed rows", false, 64},
      {"GRID_ROW_SIZING_ON 1", "fixed rows", false, 64},
      {"GRID_ROW_SIZING_ON 1", "fixed columns", true, 44},
      {"GRID_COLUMN_SIZING_ON 1", "fixed columns", true, 24},
      {"GRID_ROW_SIZING_ON 1\nGRID_ROW_SIZING_OFF 1", "fixed columns", true, 24},
  };
  for (const Drag& d : drags) {
    SCOPED_TRACE(std::string(d.switches) + " in " + d.pane);
    Run_Ok(std::string("GRID 1\nWIDTH 1,300\nHEIGHT 1,150\n") + d.switches);
    QTableWidget* t = Table(1);
    ASSERT_NE(t, nullptr);
    QCoreApplication::processEvents();
    auto* pane = t->findChild<QTableView*>(QString::fromLatin1(d.pane));
    ASSERT_NE(pane, nullptr);
    QWidget* area = pane->viewport();
    // The border between the first and second row (24) or column (64), taken half-way along.
    const QPoint from = d.rows ? QPoint(30, 24) : QPoint(64, 12);
    const QPoint to = from + (d.rows ? QPoint(0, 20) : QPoint(20, 0));
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
      QMouseEvent e(type, at, area->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                    Qt::NoModifier);
      QCoreApplication::sendEvent(area, &e);
    };
    send(QEvent::MouseMove, from, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    EXPECT_EQ(d.rows ? t->rowHeight(0) : t->columnWidth(0), d.expected);
    // The panes show the new size too.
    EXPECT_EQ(d.rows ? pane->rowHeight(0) : pane->columnWidth(0), d.expected);
  }
}

}  // namespace
}  // namespace vel
