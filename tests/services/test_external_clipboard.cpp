// The clipboard: CLIPBOARD_STRING_COPY read back through CLIPBOARD_STRING_PASTE$, and cut,
// copy and paste on memos, pictures and images, on the recording desktop and on the real Qt
// clipboard of the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>

#include "host/pipeline.h"
#include "host/qt/tform1.h"
#include "eval/code_page.h"
#include "host/source_text.h"
#include "graphics2d/drawing_surface.h"
#include "objects/window_objects.h"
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

// The application of the Qt tests, made once per process.
void App() {
  static int argc = 1;
  static char name[] = "test_services";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!QApplication::instance()) new QApplication(argc, argv);
}

TEST(ExternalClipboard, RoundTripsThroughTheQtClipboard) {
  App();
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

// A memo's selected text on the recording desktop: copied, cut, pasted at the caret; an
// empty selection leaves the clipboard as it was.
TEST(ExternalClipboard, CutCopyAndPasteOnAMemo) {
  auto r = test::Run_Program(
      "DIM A$,B$,C$\nMEMO 1\nTEXT 1,\"Hello world\"\n"
      "CLIPBOARD_STRING_COPY \"kept\"\nCARET_POSITION 1,0\nCLIPBOARD_COPY 1\nCLIPBOARD_CUT 1\nA$=CLIPBOARD_STRING_PASTE$\n"
      "SELECT_TEXT 1,1,5\nCLIPBOARD_COPY 1\nB$=CLIPBOARD_STRING_PASTE$+\"|\"+TEXT$(1)\n"
      "CLIPBOARD_CUT 1\nC$=CLIPBOARD_STRING_PASTE$+\"|\"+TEXT$(1)\n"
      "CARET_POSITION 1,6\nCLIPBOARD_PASTE 1\nCLIPBOARD_PASTE 1");
  ASSERT_EQ(r->Error(), 0) << r->Message();
  EXPECT_EQ(r->Str("A$"), "kept");
  EXPECT_EQ(r->Str("B$"), "Hello|Hello world");
  EXPECT_EQ(r->Str("C$"), "Hello| world");
  auto& memo = dynamic_cast<test::RecordingComponent&>(Component_Of(r->In(), 1));
  EXPECT_EQ(memo.Props.Text, " worldHelloHello");
  EXPECT_EQ(memo.Read_Selection_Start(), 16) << "the caret after what was pasted";
  // A clipboard holding no text pastes nothing.
  auto empty = test::Run_Program("MEMO 1\nTEXT 1,\"abc\"\nCLIPBOARD_STRING_COPY \"\"\nCARET_POSITION 1,1\nCLIPBOARD_PASTE 1");
  EXPECT_EQ(dynamic_cast<test::RecordingComponent&>(Component_Of(empty->In(), 1)).Props.Text, "abc");
}

TEST(ExternalClipboard, ObjectErrors) {
  test::Expect_Errors({
      {"CLIPBOARD_COPY \"x\"", 46, "1"},
      {"CLIPBOARD_COPY -1", 47, "1"},
      {"CLIPBOARD_PASTE 36", 47, "1"},
      {"CLIPBOARD_CUT 1", 51, "1"},
      {"CLIPBOARD_PASTE 1", 51, "1"},
      {"PICTURE 1\nCLIPBOARD_CUT 1", 50, "2"},
      {"IMAGE 1\nCLIPBOARD_CUT 1", 50, "2"},
      {"EDIT 1\nCLIPBOARD_COPY 1", 50, "2"},
      {"LIST 1\nCLIPBOARD_PASTE 1", 50, "2"},
      {"CLIPBOARD_COPY 0", 50, "1"},
      {"CLIPBOARD_PASTE 0", 50, "1"},
  });
}

// A Qt memo on the real clipboard: line ends CR LF in the program, line breaks in the widget.
TEST(ExternalClipboard, AQtMemoCutsAndPastesThroughTheQtClipboard) {
  App();
  TForm1 form(true);
  Interpreter& in = form.Interp();
  in.host.Mode_Autonome = true;
  in.host.Source = Split_Lines(
      "DIM A$,B$\nMEMO 1\nMEMO 2\nTEXT 1,\"ab\"+CHR$(13)+CHR$(10)+\"c\xE9\"\nSELECT_TEXT 1,2,4\nCLIPBOARD_CUT 1\n"
      "A$=TEXT$(1)\nTEXT 2,\"<>\"\nCARET_POSITION 2,1\nCLIPBOARD_PASTE 2\nB$=TEXT$(2)");
  Lance_Programme(in);
  ASSERT_EQ(in.err.Last_Number, 0) << in.err.Last_Composed;
  const std::string pasted = in.vars.Read_Text("B$");
  ASSERT_GT(pasted.size(), 2u);
  ASSERT_EQ(pasted.front(), '<');
  ASSERT_EQ(pasted.back(), '>');
  // What was cut from position 1 left the first memo and arrived whole in the second.
  const std::string cut = pasted.substr(1, pasted.size() - 2);
  const std::string left = in.vars.Read_Text("A$");
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(left.substr(0, 1) + cut + left.substr(1), "ab\r\nc\xE9");
  EXPECT_NE(cut.find("\r\n"), std::string::npos) << "the cut crosses the line end";
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), To_Utf8(cut));
}

// Pictures: a PICTURE's image copied, pasted into an IMAGE and into a larger PICTURE; a
// clipboard holding only text changes no picture.
TEST(ExternalClipboard, PicturesAndImagesGoThroughTheQtClipboard) {
  App();
  const std::string saved = test::Scratch_Path("pasted.bmp");
  TForm1 form(true);
  Interpreter& in = form.Interp();
  in.host.Mode_Autonome = true;
  in.host.Source = Split_Lines(
      "PICTURE 1\nWIDTH 1,8\nHEIGHT 1,6\n2D_TARGET_IS 1\n2D_PEN_COLOR 0,128,255\n2D_LINE 0,0,4,0\nCLIPBOARD_COPY 1\n"
      "IMAGE 2\nCLIPBOARD_PASTE 2\nFILE_SAVE 2,\"" + saved + "\"\n"
      "PICTURE 3\nWIDTH 3,20\nHEIGHT 3,20\nCOLOR 3,0,0,0\nCLIPBOARD_PASTE 3\n"
      "CLIPBOARD_STRING_COPY \"text\"\nIMAGE 4\nCLIPBOARD_PASTE 4\nEND");
  Lance_Programme(in);
  ASSERT_EQ(in.err.Last_Number, 0) << in.err.Last_Composed;
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(saved), "BMP"));
  EXPECT_EQ(image.size(), QSize(8, 6));
  EXPECT_EQ(image.pixel(2, 0), qRgb(0, 128, 255));
  EXPECT_EQ(image.pixel(2, 3), qRgb(255, 255, 255));
  DrawingSurface* big = Component_Of(in, 3).Surface();
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->Image().size(), QSize(20, 20)) << "the control keeps its size";
  EXPECT_EQ(big->Image().pixel(2, 0), qRgb(0, 128, 255));
  EXPECT_EQ(big->Image().pixel(15, 15), qRgb(255, 255, 255)) << "the rest is white, not the old black";
  EXPECT_TRUE(Component_Of(in, 4).Surface()->Image().isNull()) << "text is no picture";
  // A picture another program put there, with transparent parts, arrives over white.
  QImage foreign(3, 2, QImage::Format_ARGB32);
  foreign.fill(qRgba(0, 0, 0, 0));
  foreign.setPixel(0, 0, qRgba(255, 0, 0, 255));
  QGuiApplication::clipboard()->setImage(foreign);
  in.host.Source = Split_Lines("IMAGE 1\nCLIPBOARD_PASTE 1\nEND");
  Lance_Programme(in);
  ASSERT_EQ(in.err.Last_Number, 0) << in.err.Last_Composed;
  const QImage got = Component_Of(in, 1).Surface()->Image();
  ASSERT_EQ(got.size(), QSize(3, 2));
  EXPECT_EQ(got.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(got.pixel(1, 1), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace vel
