// Object contents from and to files: FILE_LOAD, FILE_ADD and FILE_SAVE of every lines kind on
// real Qt widgets and on recording components, pictures, the HTML viewer and sounds, the
// errors in their order, resources of the executable first, and saves that never leave a
// broken file in place of a good one.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <QImage>
#include <QTextBrowser>
#include <filesystem>
#include <memory>

#include "host/pipeline.h"
#include "host/qt/tform1.h"
#include "host/source_text.h"
#include "objects/qt/qt_object.h"
#include "objects/window_objects.h"
#include "services/files/resources.h"
#include "tests/services/files_fixture.h"
#include "tests/services/test_sound_support.h"

namespace vel::test {
namespace {

// Qt allows one application object per process, so it is made on first use and shared by the
// tests. The arguments are static because QApplication keeps references to them for its whole
// life.
QApplication& App() {
  static int argc = 1;
  static char name[] = "test_services";
  static char* argv[] = {name, nullptr};
  // The last argument 0 keeps a platform already set in the environment. The variable must be set
  // before the application is constructed, which is when Qt reads it.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}

// File tests in a scratch directory, on the recording desktop (Run) or on the real Qt widgets
// of a main window (Run_Qt).
class ObjectFiles : public FilesTest {
 protected:
  std::unique_ptr<ProgramRun> Run(std::string_view program) { return Run_Program(program); }
  // Runs on a fresh main window; the last error number, 0 for none.
  int Run_Qt(std::string_view program) {
    // Widgets cannot be created before the application exists, so this comes before the form.
    App();
    // The new form replaces the one of the run before. References from In() and pointers from
    // Widget() that were taken earlier are invalid after this line.
    form_ = std::make_unique<TForm1>(true);
    In().host.Mode_Autonome = true;
    In().host.Source = Split_Lines(program);
    Lance_Programme(In());
    return In().err.Last_Number;
  }
  // Valid only after a first Run_Qt, since form_ is empty until then.
  Interpreter& In() { return form_->Interp(); }
  template <typename W>
  W* Widget(int32_t n) {
    // Gives null both when the component is not a Qt one and when its widget is of another class
    // than W, so callers check the pointer before using it.
    auto* object = dynamic_cast<QtWidgetObject*>(&Component_Of(In(), n));
    return object ? qobject_cast<W*>(object->Widget()) : nullptr;
  }
  static RecordingComponent& Recorded(ProgramRun& r, int32_t n) {
    // The cast to a reference throws if the component is not a recording one, so this fits
    // programs started with Run and not those started with Run_Qt.
    return dynamic_cast<RecordingComponent&>(Component_Of(r.In(), n));
  }

 private:
  std::unique_ptr<TForm1> form_;
};

// Mixed line ends, an empty line, an accented letter and a last line without its end.
const std::string Mixed_Lines = "one\r\n\r\ncaf\xE9\nthree\rlast";
// The five lines of Mixed_Lines as a save writes them: every kind of line end becomes CR LF, the
// empty line stays, and the last line gets an end too.
const std::string Saved_Lines = "one\r\n\r\ncaf\xE9\r\nthree\r\nlast\r\n";

// Loading replaces "old", so A is 5 and not 6, and item 3, counted from 1 with the empty line
// included, is the accented one. FILE_ADD of the five saved lines makes 10. Loading twice.txt into
// the second object shows that a saved file reads back with the same count.
TEST_F(ObjectFiles, EveryLinesKindRoundTripsOnQtWidgets) {
  Write("in.txt", Mixed_Lines);
  for (const char* kind : {"MEMO", "COMBO", "LIST", "DLIST"}) {
    SCOPED_TRACE(kind);
    // Files left by the kind tested before could make a save that did nothing look right, so they
    // are removed first.
    std::filesystem::remove("out.txt");
    std::filesystem::remove("twice.txt");
    // What the object held before is replaced by the load; FILE_ADD appends after it.
    const std::string program = std::string("DIM A,B,C,T$\n") + kind + " 1\n" + kind +
                                " 2\nITEM_ADD 1,\"old\"\n"
                                "FILE_LOAD 1,\"in.txt\"\nA=COUNT(1)\nT$=ITEM_READ$(1,3)\n"
                                "FILE_SAVE 1,\"out.txt\"\n"
                                "FILE_ADD 1,\"out.txt\"\nB=COUNT(1)\nFILE_SAVE 1,\"twice.txt\"\n"
                                "FILE_LOAD 2,\"twice.txt\"\nC=COUNT(2)\n";
    ASSERT_EQ(Run_Qt(program), 0) << In().err.Last_Composed;
    EXPECT_EQ(In().vars.Read_Real("A"), 5);
    EXPECT_EQ(In().vars.Read_Text("T$"), "caf\xE9");
    EXPECT_EQ(Slurp("out.txt"), Saved_Lines);
    EXPECT_EQ(In().vars.Read_Real("B"), 10);
    EXPECT_EQ(Slurp("twice.txt"), Saved_Lines + Saved_Lines);
    EXPECT_EQ(In().vars.Read_Real("C"), 10);
  }
}

// An empty file gives no lines, and an object without lines saves as zero bytes, not as a lone
// line end. Two line ends give two empty lines, neither trimmed away nor counted as three. The
// item "x" shows that even an empty file replaces the old content.
TEST_F(ObjectFiles, EmptyFilesAndEmptyLinesAtTheEnd) {
  Write("empty.txt", "");
  Write("blank.txt", "\r\n\r\n");
  for (const char* kind : {"MEMO", "LIST"}) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(Run_Qt(std::string("DIM A,B\n") + kind + " 1\nITEM_ADD 1,\"x\"\nFILE_LOAD 1,\"empty.txt\"\nA=COUNT(1)\n" +
                     "FILE_SAVE 1,\"e.txt\"\nFILE_LOAD 1,\"blank.txt\"\nB=COUNT(1)\nFILE_SAVE 1,\"b.txt\"\n"),
              0)
        << In().err.Last_Composed;
    EXPECT_EQ(In().vars.Read_Real("A"), 0);
    EXPECT_EQ(Slurp("e.txt"), "");
    EXPECT_EQ(In().vars.Read_Real("B"), 2);
    EXPECT_EQ(Slurp("b.txt"), "\r\n\r\n");
  }
}

// TEXT leaves "a" without a line end, so FILE_ADD has to start a new line; otherwise "ab" and "c"
// would give a count of 2 instead of 3. The added text does end with a line end, and ITEM_ADD must
// not leave an empty line between "c" and "d".
TEST_F(ObjectFiles, AMemoAddsAfterATextWithoutFinalLineEnd) {
  Write("more.txt", "b\r\nc\r\n");
  ASSERT_EQ(Run_Qt("DIM A\nMEMO 1\nTEXT 1,\"a\"\nFILE_ADD 1,\"more.txt\"\nA=COUNT(1)\nITEM_ADD 1,\"d\"\n"
                   "FILE_SAVE 1,\"out.txt\""),
            0)
      << In().err.Last_Composed;
  EXPECT_EQ(In().vars.Read_Real("A"), 3);
  EXPECT_EQ(Slurp("out.txt"), "a\r\nb\r\nc\r\nd\r\n");
}

// SORT_ON comes before the load, so the lines must be put in order as they arrive, and the save
// writes that order and not the order of the file.
TEST_F(ObjectFiles, ASortedListSortsWhatItLoads) {
  Write("in.txt", "pear\r\napple\r\nfig\r\n");
  ASSERT_EQ(Run_Qt("LIST 1\nSORT_ON 1\nFILE_LOAD 1,\"in.txt\"\nFILE_SAVE 1,\"out.txt\""), 0) << In().err.Last_Composed;
  EXPECT_EQ(Slurp("out.txt"), "apple\r\nfig\r\npear\r\n");
}

// The same text without Qt. Items shows the strings the component received, so the empty line and
// the unconverted Windows-1252 byte can be compared directly.
TEST_F(ObjectFiles, RoundTripOnRecordingComponents) {
  Write("in.txt", Mixed_Lines);
  auto r = Run("MEMO 1\nFILE_LOAD 1,\"in.txt\"\nFILE_SAVE 1,\"out.txt\"\nDLIST 2\nFILE_ADD 2,\"out.txt\"");
  ASSERT_EQ(r->Error(), 0) << r->Message();
  EXPECT_EQ(Slurp("out.txt"), Saved_Lines);
  EXPECT_EQ(Recorded(*r, 2).Items, (std::vector<std::string>{"one", "", "caf\xE9", "three", "last"}));
}

TEST_F(ObjectFiles, ErrorsInTheirOrder) {
  // in.png holds plain text, but its content does not matter: a PICTURE refuses the extension with
  // 140 before it opens anything.
  Write("in.txt", "a\r\n");
  Write("in.png", "a\r\n");
  std::filesystem::create_directory("dir");
  // Rows with two mistakes show which check comes first. FILE_LOAD 1,1+ gives 52 although object 1
  // does not exist, so the name is evaluated before the object is looked up. Object 0 is within
  // the range and fails with 50 for its kind, while -1 and 36 give 47. "in.JPG" passes the
  // extension check in upper case and fails only because no such file exists. The name with
  // CHR$(0) must not be cut down to the existing in.txt.
  Expect_Errors({
      // The object number, its range, the name, then existence and kind.
      {"FILE_LOAD \"x\",\"in.txt\"", 46, "1"},
      {"FILE_LOAD -1,\"in.txt\"", 47, "1"},
      {"FILE_LOAD 36,\"in.txt\"", 47, "1"},
      {"FILE_LOAD 1,1+", 52, "1"},
      {"FILE_LOAD 1,\"in.txt\"", 51, "1"},
      {"FILE_ADD 1,\"in.txt\"", 51, "1"},
      {"FILE_SAVE 1,\"out.txt\"", 51, "1"},
      {"BUTTON 1\nFILE_LOAD 1,\"in.txt\"", 50, "2"},
      {"FILE_LOAD 0,\"in.txt\"", 50, "1"},
      {"PICTURE 1\nFILE_ADD 1,\"in.txt\"", 50, "2"},
      {"SOUND 1\nFILE_SAVE 1,\"out.txt\"", 50, "2"},
      {"HVIEWER 1\nFILE_SAVE 1,\"out.txt\"", 50, "2"},
      {"EDIT 1\nFILE_SAVE 1,\"out.txt\"", 50, "2"},
      // A PICTURE checks the extension before it looks for the file.
      {"PICTURE 1\nFILE_LOAD 1,\"in.png\"", 140, "2"},
      {"PICTURE 1\nFILE_LOAD 1,\"missing.gif\"", 140, "2"},
      {"PICTURE 1\nFILE_LOAD 1,\"missing.bmp\"", 99, "2"},
      {"PICTURE 1\nFILE_LOAD 1,\"in.JPG\"", 99, "2"},
      {"IMAGE 1\nFILE_LOAD 1,\"in.txt\"", 99, "2"},
      {"SCENE2D 1\nFILE_LOAD 1,\"missing.bmp\"", 99, "2"},
      {"MEMO 1\nFILE_LOAD 1,\"missing.txt\"", 99, "2"},
      {"MEMO 1\nFILE_LOAD 1,\"dir\"", 99, "2"},
      {"MEMO 1\nFILE_LOAD 1,\"\"", 99, "2"},
      {"MEMO 1\nFILE_LOAD 1,\"in.txt\"+CHR$(0)", 99, "2"},
      {"LIST 1\nFILE_ADD 1,\"missing.txt\"", 99, "2"},
      {"HVIEWER 1\nFILE_LOAD 1,\"missing.html\"", 99, "2"},
      {"HVIEWER 1\nFILE_LOAD 1,\"dir\"", 99, "2"},
      {"SOUND 1\nFILE_LOAD 1,\"missing.wav\"", 99, "2"},
      {"MOVIE 1\nFILE_LOAD 1,\"in.txt\"", 99, "2"},
      // Saving: a directory, no name, a missing directory, an IMAGE holding no picture.
      {"MEMO 1\nFILE_SAVE 1,\"dir\"", 105, "2"},
      {"MEMO 1\nFILE_SAVE 1,\"\"", 105, "2"},
      {"MEMO 1\nFILE_SAVE 1,\"no/such/dir/out.txt\"", 105, "2"},
      {"IMAGE 1\nFILE_SAVE 1,\"out.bmp\"", 105, "2"},
  });
}

// The missing file has to be noticed before the list is cleared, or the item would be lost.
TEST_F(ObjectFiles, AFailedLoadLeavesTheListAsItWas) {
  auto r = Run("LIST 1\nITEM_ADD 1,\"kept\"\nFILE_LOAD 1,\"missing.txt\"");
  EXPECT_EQ(r->Error(), 99);
  EXPECT_EQ(Recorded(*r, 1).Items, std::vector<std::string>{"kept"});
}

// notes.txt exists both packed and on disk with different content, so the lines show which one was
// taken. "Notes.TXT" finds the packed entry in spite of its case, and other.txt, which is not
// packed, comes from the disk.
TEST_F(ObjectFiles, LinesComeFromTheExecutableFirst) {
  // The archive follows other bytes, as it would at the end of an executable, so its start is not
  // the start of the file.
  const std::string image = "interpreter bytes" + Make_Resource_Archive({{Resource_Key("notes.txt"), ResourceType::Lines,
                                                                           "packed 1\r\npacked 2\r\n"}});
  Write("image", image);
  Write("notes.txt", "on disk\r\n");
  Write("other.txt", "disk only\r\n");
  ProgramRun r;
  const int fd = ::open("image", O_RDONLY);
  ASSERT_GE(fd, 0);
  // This must come before the run. The descriptor is closed right after the call, so loading the
  // packed lines cannot depend on the caller keeping it open.
  Use_Resource_Archive(r.In(), fd, image.size(), Dir() + "/image");
  ::close(fd);
  r.Run("MEMO 1\nFILE_LOAD 1,\"Notes.TXT\"\nFILE_ADD 1,\"other.txt\"");
  ASSERT_EQ(r.Error(), 0) << r.Message();
  EXPECT_EQ(Recorded(r, 1).Items, (std::vector<std::string>{"packed 1", "packed 2", "disk only"}));
}

// --- Saves that replace a file ---

// The names in the scratch directory, hidden ones included.
std::vector<std::string> Names_In(const std::string& dir) {
  // The order of a directory iterator is unspecified, so the names are sorted to be comparable
  // with a fixed list.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The forty lines need far more than 64 bytes, so the save fails part of the way. The old content
// must still be complete, and the directory must hold no leftover temporary file.
TEST_F(ObjectFiles, AWriteFailureLeavesTheOldFileAndNothingElse) {
  Write("keep.txt", "the good copy\r\n");
  // Files may not grow beyond 64 bytes: the new content cannot be written in full.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an ordinary error that the program can report.
  auto* previous = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays, so the old value can be restored without
  // special rights.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  auto r = Run("DIM I\nDLIST 1\nFOR I=1 TO 40\nITEM_ADD 1,\"line \"+STR$(I)\nNEXT I\nFILE_SAVE 1,\"keep.txt\"");
  // The limit and the signal handling belong to the whole process, so both are restored before any
  // expectation is checked or another test runs.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(r->Error(), 105);
  EXPECT_EQ(Slurp("keep.txt"), "the good copy\r\n");
  EXPECT_EQ(Names_In(Dir()), std::vector<std::string>{"keep.txt"});
}

// Renaming a new file over an old one needs write permission on the directory alone, so a save has
// to respect the permission of the file itself to give 105 here.
TEST_F(ObjectFiles, AReadOnlyFileIsNotReplaced) {
  Write("ro.txt", "read only\r\n");
  auto r = Run("FILE_READ_ONLY \"ro.txt\"\nDLIST 1\nITEM_ADD 1,\"new\"\nFILE_SAVE 1,\"ro.txt\"");
  EXPECT_EQ(r->Error(), 105);
  EXPECT_EQ(Slurp("ro.txt"), "read only\r\n");
}

// Saving through the link must write its target and leave the link a link. Mode 0640 differs from
// what a new file usually gets, so finding it afterwards shows that it was carried over. The list
// of names shows that no temporary file remains.
TEST_F(ObjectFiles, ASaveKeepsPermissionsAndLinks) {
  Write("target.txt", "old\r\n");
  ASSERT_EQ(::chmod("target.txt", 0640), 0);
  std::filesystem::create_symlink("target.txt", "link.txt");
  auto r = Run("DLIST 1\nITEM_ADD 1,\"new\"\nFILE_SAVE 1,\"link.txt\"\nFILE_SAVE 1,\"fresh.txt\"");
  ASSERT_EQ(r->Error(), 0) << r->Message();
  EXPECT_TRUE(std::filesystem::is_symlink("link.txt"));
  EXPECT_EQ(Slurp("target.txt"), "new\r\n");
  struct stat st {};
  ASSERT_EQ(::stat("target.txt", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Slurp("fresh.txt"), "new\r\n");
  EXPECT_EQ(Names_In(Dir()), (std::vector<std::string>{"fresh.txt", "link.txt", "target.txt"}));
  // A link to nowhere is no file to save to.
  std::filesystem::create_symlink("nowhere.txt", "dangling.txt");
  // Opening the link for creation would make nowhere.txt, so the test checks for both the error
  // and the absence of that file.
  auto d = Run("DLIST 1\nFILE_SAVE 1,\"dangling.txt\"");
  EXPECT_EQ(d->Error(), 105);
  EXPECT_FALSE(Exists("nowhere.txt"));
}

// The program names the file with the Windows-1252 byte E9, and on disk it must be the UTF-8 pair
// C3 A9. The second list loads it by the program's own name, so both directions use the same
// mapping.
TEST_F(ObjectFiles, AccentedNamesAreUtf8OnDisk) {
  auto r = Run("DLIST 1\nITEM_ADD 1,\"x\"\nFILE_SAVE 1,\"r\xE9sum\xE9.txt\"\nDLIST 2\nFILE_LOAD 2,\"r\xE9sum\xE9.txt\"");
  ASSERT_EQ(r->Error(), 0) << r->Message();
  EXPECT_EQ(Slurp("r\xC3\xA9sum\xC3\xA9.txt"), "x\r\n");
  EXPECT_EQ(Recorded(*r, 2).Items, std::vector<std::string>{"x"});
}

// --- Pictures, the HTML viewer and sounds ---

TEST_F(ObjectFiles, PicturesAndImagesSaveBitmapsThatLoadBack) {
  // 2D_TARGET_IS has to come before the drawing. The line runs along row 0 from x = 0 to 10, so
  // pixel (5,0) is red, while (5,10) shows the white background.
  ASSERT_EQ(Run_Qt("PICTURE 1\nWIDTH 1,40\nHEIGHT 1,30\n2D_TARGET_IS 1\n2D_PEN_COLOR 255,0,0\n2D_LINE 0,0,10,0\n"
                   "FILE_SAVE 1,\"p.bmp\"\nIMAGE 2\nFILE_LOAD 2,\"p.bmp\"\nFILE_SAVE 2,\"q.BMP\""),
            0)
      << In().err.Last_Composed;
  QImage saved;
  ASSERT_TRUE(saved.load(QString::fromStdString(Dir() + "/p.bmp"), "BMP"));
  EXPECT_EQ(saved.size(), QSize(40, 30));
  EXPECT_EQ(saved.depth(), 32);  // as Qt holds a 24-bit file
  EXPECT_EQ(saved.pixel(5, 0), qRgb(255, 0, 0));
  EXPECT_EQ(saved.pixel(5, 10), qRgb(255, 255, 255));
  const std::string bytes = Slurp("p.bmp");
  // Guards the access to byte 28 below, which is the low byte of the bits-per-pixel field in a BMP
  // header.
  ASSERT_GT(bytes.size(), 30u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<int>(bytes[28]), 24) << "24 bits per pixel";
  EXPECT_EQ(Slurp("q.BMP"), bytes) << "the IMAGE holds the same picture";
}

// The 4 by 2 image is drawn unscaled at the top left of the 20 by 10 picture. Pixel (3,1) is its
// last corner and (4,1) the first pixel to its right, so stretching, shifting or resizing the
// picture would show.
TEST_F(ObjectFiles, ThePictureIsDrawnOverAPictureThatKeepsItsSize) {
  QImage small(4, 2, QImage::Format_RGB32);
  small.fill(qRgb(0, 0, 255));
  ASSERT_TRUE(small.save(QString::fromStdString(Dir() + "/blue.bmp"), "BMP"));
  ASSERT_EQ(Run_Qt("PICTURE 1\nWIDTH 1,20\nHEIGHT 1,10\nFILE_LOAD 1,\"blue.bmp\"\nFILE_SAVE 1,\"out.bmp\""), 0)
      << In().err.Last_Composed;
  QImage out;
  ASSERT_TRUE(out.load(QString::fromStdString(Dir() + "/out.bmp"), "BMP"));
  EXPECT_EQ(out.size(), QSize(20, 10));
  EXPECT_EQ(out.pixel(3, 1), qRgb(0, 0, 255));
  EXPECT_EQ(out.pixel(4, 1), qRgb(255, 255, 255));
}

// The first file declares UTF-8, so C3 A9 is one letter. The second declares nothing, and its
// bytes FC and DF are taken as Windows-1252. The plain text of the widgets is compared, which also
// shows that the tags were interpreted and not displayed.
TEST_F(ObjectFiles, TheHtmlViewerShowsTheFile) {
  Write("utf8.html", "<html><head><meta charset=\"utf-8\"></head><body><p>Caf\xC3\xA9 <b>bold</b></p></body></html>");
  // The literal is split because a hexadecimal escape takes every hexadecimal digit that follows,
  // and the "e" would become part of it.
  Write("ansi.htm", "<p>Gr\xFC\xDF" "e</p>");
  ASSERT_EQ(Run_Qt("HVIEWER 1\nFILE_LOAD 1,\"utf8.html\"\nHVIEWER 2\nFILE_LOAD 2,\"ansi.htm\""), 0)
      << In().err.Last_Composed;
  auto* one = Widget<QTextBrowser>(1);
  auto* two = Widget<QTextBrowser>(2);
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->toPlainText(), QString::fromUtf8("Caf\xC3\xA9 bold"));
  EXPECT_EQ(two->toPlainText(), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e"));
}

// noise.wav exists and has the right extension, but its content is no sound. It fails with 99 like
// a missing file, so the content is already examined by FILE_LOAD and not first by playing.
TEST_F(ObjectFiles, ASoundPlaysTheFileItLoaded) {
  AudioDriver driver("dummy");
  Write_Wav("tone.wav", 50);
  Write("noise.wav", "not a sound");
  auto r = Run("SOUND 1\nFILE_LOAD 1,\"tone.wav\"\nPLAY_WAIT 1");
  EXPECT_EQ(r->Error(), 0) << r->Message();
  Expect_Errors({{"SOUND 1\nFILE_LOAD 1,\"noise.wav\"", 99, "2"}});
}

}  // namespace
}  // namespace vel::test
