// Tests of the 36 system entries: which are texts and which numbers, and where each value
// comes from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "eval/system_entries.h"
#include "exec/interpreter.h"
#include "tests/support/recording_desktop.h"

namespace vel::test {
namespace {

// GoogleTest builds a new fixture for each test, so no desktop or interpreter state carries over.
// The desktop is declared before the interpreter because members are built in that order, and the
// interpreter needs it at construction. Tests change the desktop afterwards and see the change
// through the entries.
class SystemEntries : public ::testing::Test {
 protected:
  RecordingDesktop desk;
  Interpreter in{desk};

  // A failed lookup is recorded without stopping the test, since the fatal assertions cannot be
  // used in a function that returns a value.
  std::string Text_Of(std::string_view name) {
    Text t;
    EXPECT_TRUE(System_Text(in, name, t)) << name;
    return t;
  }
  double Real_Of(std::string_view name) {
    // An unlikely start value: an entry that reported success without writing its result would
    // show -12345, not a believable 0 or -1.
    double x = -12345;
    EXPECT_TRUE(System_Real(in, name, x)) << name;
    return x;
  }
};

TEST_F(SystemEntries, EveryEntryIsATextOrANumberByItsName) {
  for (int i = 0; i < System_Entry_Count; ++i) {
    // Both readers are tried on each name, so an entry answered by both, or by neither, fails
    // here.
    std::string_view name = System_Entry_Name(i);
    bool text_name = name.back() == '$';
    Text t;
    double x = 0;
    EXPECT_EQ(System_Text(in, name, t), text_name) << name;
    EXPECT_EQ(System_Real(in, name, x), !text_name) << name;
  }
  Text t;
  double x = 0;
  // An unknown name gives false: TIME lacks the $ of the real entry TIME$.
  EXPECT_FALSE(System_Text(in, "TIME", t));
  EXPECT_FALSE(System_Real(in, "NUMBER_THINGS", x));
}

// An entry without side effects can be read again, or not at all, with nothing to tell: the
// same value, the key buffer and the directory listing untouched, no message processing.
TEST_F(SystemEntries, EntriesWithoutSideEffectsReadTheSameTwice) {
  for (const SystemEntry& e : System_Entries()) {
    if (e.Side_Effects) continue;
    // Key and listing are set again for each entry, so a change made by one cannot hide or cause a
    // failure in the next. A step through the listing would show as Next leaving 0.
    in.events.Texte_Touche = "k";
    in.File_Find = FileListing{{".", "..", "a"}, 0, false};
    const int processed = desk.Process_Count;
    if (e.Kind == SystemKind::Text) {
      const std::string first = Text_Of(e.Name);
      EXPECT_EQ(Text_Of(e.Name), first) << e.Name;
    } else {
      const double first = Real_Of(e.Name);
      EXPECT_EQ(Real_Of(e.Name), first) << e.Name;
    }
    EXPECT_EQ(desk.Process_Count, processed) << e.Name << " lets messages run";
    EXPECT_EQ(in.events.Texte_Touche, "k") << e.Name << " takes the key";
    EXPECT_EQ(in.File_Find.Next, 0u) << e.Name << " moves the listing";
    EXPECT_EQ(in.File_Find.Names.size(), 3u) << e.Name << " restarts the listing";
  }
}

TEST_F(SystemEntries, TextsFromTheDesktopAndTheRun) {
  desk.Time_Text = "13:14:15";
  desk.Date_Text = "01/02/2027";
  desk.Clipboard = "pasted";
  in.err.Message_Erreur = "Division by zero";
  in.Message_Text = "answer";
  EXPECT_EQ(Text_Of("TIME$"), "13:14:15");
  EXPECT_EQ(Text_Of("DATE$"), "01/02/2027");
  EXPECT_EQ(Text_Of("CLIPBOARD_STRING_PASTE$"), "pasted");
  EXPECT_EQ(Text_Of("ERROR_TYPE$"), "Division by zero");
  EXPECT_EQ(Text_Of("MESSAGE_TEXT$"), "answer");
  EXPECT_EQ(Text_Of("DIR_CURRENT$"), std::filesystem::current_path().string());
}

TEST_F(SystemEntries, InkeyEmptiesTheKeyBufferAfterLettingMessagesRun) {
  in.events.Texte_Touche = "a";
  // The count is compared with its value before the reads. Each of the two reads adds one, even
  // the second, which finds the buffer empty.
  int before = desk.Process_Count;
  EXPECT_EQ(Text_Of("INKEY$"), "a");
  EXPECT_EQ(Text_Of("INKEY$"), "");
  EXPECT_EQ(desk.Process_Count, before + 2);
}

TEST_F(SystemEntries, NumbersFromTheRunState) {
  in.err.Numero_Erreur = 29;
  in.host.Arguments = {"a", "b", "c"};
  in.events.Key_Down_Code = 65;
  in.events.Key_Up_Special = 2;
  in.events.Last_Click = 4;
  in.events.Queue_Count = 3;
  in.targets.Print = 7;
  in.targets.Target_3D = 9;
  EXPECT_EQ(Real_Of("ERROR_NUMBER"), 29);
  EXPECT_EQ(Real_Of("PARAM_NUMBER"), 3);
  // This test sets neither screen size nor scancode: 1024, 768 and 0 are what a fresh fixture
  // gives.
  EXPECT_EQ(Real_Of("SCREEN_X"), 1024);
  EXPECT_EQ(Real_Of("SCREEN_Y"), 768);
  EXPECT_EQ(Real_Of("SCANCODE"), 0);
  EXPECT_EQ(Real_Of("KEY_DOWN_CODE"), 65);
  EXPECT_EQ(Real_Of("KEY_UP_SPECIAL"), 2);
  EXPECT_EQ(Real_Of("NUMBER_CLICK"), 4);
  EXPECT_EQ(Real_Of("NUMBER_DOUBLE_CLICK"), -1);  // no event of that kind yet
  EXPECT_EQ(Real_Of("NUMBER_KEY_UP"), -1);
  EXPECT_EQ(Real_Of("NUMBER_EVENTS"), 3);
  EXPECT_EQ(Real_Of("NUMBER_PRINT_TARGET"), 7);
  EXPECT_EQ(Real_Of("NUMBER_3D_TARGET"), 9);
  EXPECT_EQ(Real_Of("NUMBER_OBJECTS"), 0);
}

TEST_F(SystemEntries, LineNumbers) {
  in.run.Numeros_Lignes = {"1", "3", "4"};
  // The current line is an index from 0 into the line number texts: index 1 gives "3", so 3, while
  // 5 lies past the three texts and gives -1.
  in.run.Ligne_Courante = 1;
  EXPECT_EQ(Real_Of("NUMBER_CURRENT_LINE"), 3);
  in.run.Ligne_Courante = 5;
  EXPECT_EQ(Real_Of("NUMBER_CURRENT_LINE"), -1);
  const std::pair<const char*, double> error_lines[] = {{"12", 12}, {"", 0}, {"-1", -1}};
  for (auto [line, value] : error_lines) {
    in.err.Ligne_Erreur = line;
    EXPECT_EQ(Real_Of("ERROR_LINE"), value) << '"' << line << '"';
  }
}

TEST_F(SystemEntries, NumberOfVariablesCountsFromSixteen) {
  // The reset fixes the starting count at 16, so the one scalar created next must make it 17.
  in.vars.Reset_Variables();
  EXPECT_EQ(Real_Of("NUMBER_VARIABLES"), 16);
  ASSERT_TRUE(in.vars.Create_Scalar("A", 3));
  EXPECT_EQ(Real_Of("NUMBER_VARIABLES"), 17);
}

// Runs each test from inside its own scratch directory.
class DirectoryListing : public SystemEntries {
 protected:
  std::filesystem::path saved, dir;
  void SetUp() override {
    saved = std::filesystem::current_path();
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    dir = std::filesystem::temp_directory_path() / ("vel_listing_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    // The current directory belongs to the whole process, so it is put back before the scratch
    // directory is deleted; later tests would otherwise start in a directory that is gone.
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(dir);
  }
};

TEST_F(DirectoryListing, ListsEveryEntryThenAnUnderscore) {
  EXPECT_EQ(Text_Of("FILE_FIND_NEXT$"), "_");  // never started
  // Each temporary stream closes its file at the end of the statement. The files are created out
  // of order, so the sorted result below cannot come from creation order.
  for (const char* name : {"b.txt", ".hidden", "A"}) std::ofstream(dir / name) << "x";
  std::filesystem::create_directory(dir / "sub");
  std::vector<std::string> names = {Text_Of("FILE_FIND_FIRST$")};
  // One first read and five next reads use up exactly the six names; the underscore appears only
  // on the read after them, and then repeats.
  for (int i = 0; i < 5; ++i) names.push_back(Text_Of("FILE_FIND_NEXT$"));
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", ".hidden", "A", "b.txt", "sub"}));
  EXPECT_EQ(Text_Of("FILE_FIND_NEXT$"), "_");
  EXPECT_EQ(Text_Of("FILE_FIND_NEXT$"), "_");
  EXPECT_FALSE(in.eval.Evaluation_Failed);
  EXPECT_EQ(Text_Of("FILE_FIND_FIRST$"), ".");  // starting again starts from the top
  EXPECT_EQ(Text_Of("FILE_FIND_NEXT$"), "..");
}

TEST_F(DirectoryListing, RemovedCurrentDirectory) {
  std::filesystem::path gone = dir / "gone";
  std::filesystem::create_directory(gone);
  std::filesystem::current_path(gone);
  // POSIX systems allow removing the directory a process stands in. The entries must still
  // succeed, with an empty path and an ended listing that lacks even the dot names.
  std::filesystem::remove(gone);
  EXPECT_EQ(Text_Of("DIR_CURRENT$"), "");
  EXPECT_EQ(Text_Of("FILE_FIND_FIRST$"), "_");
  EXPECT_EQ(Text_Of("FILE_FIND_NEXT$"), "_");
}

}  // namespace
}  // namespace vel::test
