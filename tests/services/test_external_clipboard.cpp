// The text clipboard: CLIPBOARD_STRING_COPY read back through CLIPBOARD_STRING_PASTE$, on
// the recording desktop and on the real Qt clipboard of the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "host/pipeline.h"
#include "host/qt/tform1.h"
#include "host/source_text.h"
#include "tests/services/test_external_support.h"

namespace vel {
namespace {

TEST(ExternalClipboard, CopiesATextThatPasteReadsBack) {
  auto r = test::Run_Program("DIM A$ : CLIPBOARD_STRING_COPY \"Caf\xE9 \" + STR$(1+1)\nA$ = CLIPBOARD_STRING_PASTE$");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Desk().Clipboard, "Caf\xE9 2");
  EXPECT_EQ(r->Str("A$"), "Caf\xE9 2");
  test::Expect_Errors({{"CLIPBOARD_STRING_COPY 1+", 52, "1"}});
}

TEST(ExternalClipboard, RoundTripsThroughTheQtClipboard) {
  static int argc = 1;
  static char name[] = "test_services";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  TForm1 form(true);
  Interpreter& in = form.Interp();
  in.host.Mode_Autonome = true;
  in.host.Source = Split_Lines("DIM A$ : CLIPBOARD_STRING_COPY \"Gr\xFC\xDF" "e\"\nA$ = CLIPBOARD_STRING_PASTE$");
  Lance_Programme(in);
  EXPECT_EQ(in.err.Last_Number, 0) << in.err.Last_Composed;
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e"));
  EXPECT_EQ(in.vars.Read_Text("A$"), "Gr\xFC\xDF" "e");
  // What another application put there is read the same way.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("\xE2\x82\xAC 5"));
  in.host.Source = Split_Lines("DIM B$ : B$ = CLIPBOARD_STRING_PASTE$");
  Lance_Programme(in);
  EXPECT_EQ(in.vars.Read_Text("B$"), "\x80 5");
}

}  // namespace
}  // namespace vel
