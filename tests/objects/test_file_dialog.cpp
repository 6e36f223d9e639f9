// The Qt file dialog of OPEN_DIALOG and SAVE_DIALOG, shown for real on the offscreen platform:
// the files its filter lets it list in the directory it opens in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/pipeline.h"
#include "host/qt/tform1.h"
#include "host/source_text.h"
#include "objects/window_objects.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "test_file_dialog";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The names the dialog of object 1 lists in its start directory, sorted, before it is cancelled;
// and whether Ask_File_Name reported a chosen file.
struct Shown {
  std::vector<std::string> names;
  bool answered = false;
};

Shown Show_Dialog(const std::string& program, size_t expected_names) {
  App();
  TForm1 form(true);
  Interpreter& in = form.Interp();
  in.host.Source = Split_Lines(program);
  Lance_Programme(in);
  EXPECT_EQ(in.err.Last_Number, 0) << in.err.Last_Composed;
  Shown shown;
  // The directory is read in the background: the list is taken once it holds the expected
  // number of names, or after five seconds.
  QElapsedTimer clock;
  clock.start();
  QTimer poll;
  qint64 answered_at = -1;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (answered_at >= 0) {
      // Still open after it was cancelled: the test fails instead of waiting for ever.
      if (modal && clock.elapsed() - answered_at > 3000) {
        ADD_FAILURE() << "still open after it was cancelled: " << modal->metaObject()->className() << " "
                      << modal->windowTitle().toStdString();
        modal->close();
      }
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) return;
    auto* view = dialog->findChild<QTreeView*>("treeView");
    if (!view || !view->model()) return;
    const QModelIndex root = view->rootIndex();
    const int rows = view->model()->rowCount(root);
    if (static_cast<size_t>(rows) < expected_names && clock.elapsed() < 5000) return;
    if (static_cast<size_t>(rows) == expected_names && clock.elapsed() < 300) return;  // settle
    answered_at = clock.elapsed();
    for (int r = 0; r < rows; ++r)
      shown.names.push_back(view->model()->index(r, 0, root).data().toString().toStdString());
    std::sort(shown.names.begin(), shown.names.end());
    dialog->reject();
  });
  poll.start(50);
  std::string chosen;
  shown.answered = Component_Of(in, 1).Ask_File_Name(chosen);
  return shown;
}

class FileDialog : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(Dir()));
    for (const char* name : {"notes.txt", "B.TXT", "README", "carnet.grd", "résumé.txt"}) {
      QFile f(Dir() + "/" + QString::fromUtf8(name));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
  }
  void TearDown() override { QDir(Dir()).removeRecursively(); }
  QString Dir() const { return QString::fromStdString(dir); }
  std::string Program(const std::string& kind, const std::string& filter) const {
    return "DIM A$\n" + kind + " 1\n" + (filter.empty() ? "" : "FILTER 1,\"" + filter + "\"\n") +
           "DIR_DIALOG 1,\"" + dir + "\"\n";
  }
  const std::string dir = test::Scratch_Path("dialog");
};

// The first pair of the filter is in force when the dialog opens; "*.*" lists every file, as
// the program's users read it, also those without a dot in their name.
TEST_F(FileDialog, FilterDecidesTheFilesListed) {
  using Names = std::vector<std::string>;
  const Names all{"B.TXT", "README", "carnet.grd", "notes.txt", "résumé.txt"};
  struct Case {
    std::string filter;
    Names listed;
  } cases[] = {
      {"Texts|*.txt|All files|*.*", {"B.TXT", "notes.txt", "résumé.txt"}},
      {"All files|*.*", all},
      {"Texts and grids|*.txt;*.grd", {"B.TXT", "carnet.grd", "notes.txt", "résumé.txt"}},
      {"Grids|*.grd", {"carnet.grd"}},
      {"", all},
  };
  for (const Case& c : cases)
    for (const char* kind : {"OPEN_DIALOG", "SAVE_DIALOG"}) {
      SCOPED_TRACE(std::string(kind) + " " + c.filter);
      const Shown shown = Show_Dialog(Program(kind, c.filter), c.listed.size());
      EXPECT_EQ(shown.names, c.listed);
      EXPECT_FALSE(shown.answered);  // cancelled
    }
}

}  // namespace
}  // namespace vel
