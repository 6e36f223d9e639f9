// Files and directories by name: copy, move, rename, delete, attributes, directories, the
// file search, the variable list; and the mapping of program names to system names.
#include <sys/stat.h>

#include "tests/services/files_fixture.h"

namespace vel::test {
namespace {

using FileOperations = FilesTest;

// Error 113 stands for every failed copy: an existing target, a missing source and a file copied
// onto itself. The last check makes sure that the refused copy did not touch b.txt.
TEST_F(FileOperations, CopyNeverOverwrites) {
  Write("a.txt", "original");
  Write("b.txt", "other");
  auto r = Run_Program("FILE_COPY \"a.txt\",\"c.txt\"");
  EXPECT_EQ(r->Error(), 0);
  EXPECT_EQ(Slurp("c.txt"), "original");
  Expect_Errors({
      {"FILE_COPY \"a.txt\",\"b.txt\"", 113, "1"},
      {"FILE_COPY \"missing\",\"d.txt\"", 113, "1"},
      {"FILE_COPY \"a.txt\",\"a.txt\"", 113, "1"},
      {"FILE_COPY 1+,\"d.txt\"", 52, "1"},
      {"FILE_COPY \"a.txt\",1+", 52, "1"},
  });
  EXPECT_EQ(Slurp("b.txt"), "other");
}

// The first move succeeds, the second finds its target taken and the third has no source. None of
// them sets an error, so the files on disk are the only evidence: c.txt keeps "A" and b.txt keeps
// "B".
TEST_F(FileOperations, MoveRenamesAndLeavesAnExistingTargetAlone) {
  Write("a.txt", "A");
  Write("b.txt", "B");
  auto r = Run_Program("FILE_MOVE \"a.txt\",\"c.txt\"\nFILE_MOVE \"c.txt\",\"b.txt\"\nFILE_MOVE \"missing\",\"d.txt\"");
  EXPECT_EQ(r->Error(), 0) << "a move that cannot be made is not reported";
  EXPECT_FALSE(Exists("a.txt"));
  EXPECT_EQ(Slurp("c.txt"), "A");
  EXPECT_EQ(Slurp("b.txt"), "B");
  EXPECT_FALSE(Exists("d.txt"));
}

// The second row has both mistakes, a missing source and a new name that is taken, and gives 113,
// so the new name is checked first. With a free new name, a missing source and a directory both
// give 93.
TEST_F(FileOperations, RenameChecksTheNewNameFirst) {
  Write("a.txt", "A");
  Write("b.txt", "B");
  std::filesystem::create_directory("sub");
  Expect_Errors({
      {"FILE_RENAME \"a.txt\",\"b.txt\"", 113, "1"},
      {"FILE_RENAME \"missing\",\"b.txt\"", 113, "1"},
      {"FILE_RENAME \"missing\",\"c.txt\"", 93, "1"},
      {"FILE_RENAME \"sub\",\"c.txt\"", 93, "1"},
  });
  auto r = Run_Program("FILE_RENAME \"a.txt\",\"c.txt\"");
  EXPECT_EQ(r->Error(), 0);
  EXPECT_EQ(Slurp("c.txt"), "A");
  EXPECT_FALSE(Exists("a.txt"));
}

// The link points nowhere, so a check that follows links would call it missing; the delete has to
// look at the link itself. In the table, a.txt fails with 93 because the first program has already
// removed it.
TEST_F(FileOperations, DeleteRemovesFilesOnly) {
  Write("a.txt", "A");
  std::filesystem::create_directory("sub");
  std::filesystem::create_symlink("no-such-target", "dangling");
  auto r = Run_Program("FILE_DELETE \"a.txt\"\nFILE_DELETE \"dangling\"");
  EXPECT_EQ(r->Error(), 0);
  EXPECT_FALSE(Exists("a.txt"));
  EXPECT_FALSE(Exists("dangling")) << "a link is removed itself";
  Expect_Errors({
      {"FILE_DELETE \"a.txt\"", 93, "1"},
      {"FILE_DELETE \"sub\"", 93, "1"},
      {"FILE_DELETE \"\"", 93, "1"},
      {"FILE_DELETE 1+", 52, "1"},
  });
  EXPECT_TRUE(std::filesystem::is_directory("sub"));
}

// The start mode 0664 shows that the two statements are not exact opposites. FILE_READ_ONLY takes
// away all three write bits, giving 0444, and FILE_READ_ONLY_OFF gives write permission back to
// the owner alone, so the result is 0644 and not 0664.
TEST_F(FileOperations, ReadOnlyIsTheWritePermissionAndTheOthersChangeNothing) {
  Write("a.txt", "A");
  std::filesystem::permissions("a.txt", std::filesystem::perms(0664));
  // Asks the system anew at each call and keeps just the permission bits, without the file type.
  auto mode = [] {
    struct stat st{};
    ::stat("a.txt", &st);
    return st.st_mode & 0777;
  };
  auto r = Run_Program("FILE_READ_ONLY \"a.txt\"");
  EXPECT_EQ(mode(), 0444u);
  r = Run_Program("FILE_READ_ONLY_OFF \"a.txt\"");
  EXPECT_EQ(mode(), 0644u);
  // These attributes leave the mode and the content as they are, and a missing file is no error,
  // not even for FILE_READ_ONLY. The name is still evaluated, which is why 1+ gives 52 below.
  r = Run_Program(
      "FILE_HIDE \"a.txt\"\nFILE_HIDE_OFF \"a.txt\"\nFILE_ARCHIVE \"a.txt\"\nFILE_ARCHIVE_OFF \"a.txt\"\n"
      "FILE_SYSTEM \"a.txt\"\nFILE_SYSTEM_OFF \"a.txt\"\nFILE_READ_ONLY \"missing\"\nFILE_HIDE \"missing\"");
  EXPECT_EQ(r->Error(), 0);
  EXPECT_EQ(mode(), 0644u);
  EXPECT_EQ(Slurp("a.txt"), "A");
  Expect_Errors({{"FILE_HIDE 1+", 52, "1"}, {"FILE_READ_ONLY 1+", 52, "1"}});
}

// The program leaves "d" and deletes the file inside it before DIR_REMOVE, which takes only empty
// directories. RMDIR does the same work and gives the same error 139.
TEST_F(FileOperations, DirectoriesAreMadeEnteredAndRemoved) {
  auto r = Run_Program(R"(DIM HERE$, INSIDE$, BACK$
HERE$ = DIR_CURRENT$
DIR_MAKE "d"
DIR_CHANGE "d"
INSIDE$ = DIR_CURRENT$
FILE_OPEN_WRITE 1,"in.txt"
FILE_CLOSE 1
DIR_CHANGE ".."
BACK$ = DIR_CURRENT$
FILE_DELETE "d\in.txt"
DIR_REMOVE "d"
DIR_MAKE "e"
RMDIR "e")");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Str("INSIDE$"), r->Str("HERE$") + "/d");
  EXPECT_EQ(r->Str("BACK$"), r->Str("HERE$"));
  EXPECT_FALSE(Exists("d"));
  EXPECT_FALSE(Exists("e"));
  Write("file", "x");
  // The inner directory makes "full" non-empty, so it cannot be removed. "no/parent" fails in the
  // table because DIR_MAKE creates a single level.
  std::filesystem::create_directories("full/inner");
  Expect_Errors({
      {"DIR_MAKE \"full\"", 102, "1"},
      {"DIR_MAKE \"no/parent\"", 102, "1"},
      {"DIR_MAKE \"\"", 102, "1"},
      {"DIR_CHANGE \"missing\"", 161, "1"},
      {"DIR_CHANGE \"file\"", 161, "1"},
      {"DIR_REMOVE \"missing\"", 139, "1"},
      {"DIR_REMOVE \"full\"", 139, "1"},
      {"DIR_REMOVE \"file\"", 139, "1"},
      {"RMDIR \"full\"", 139, "1"},
      {"DIR_MAKE 1+", 52, "1"},
  });
}

// On Linux a backslash is an ordinary character in a name. Without the mapping, the first
// statement would create one file called a\b\one.txt in the current directory. The copy uses one
// separator in each of its names.
TEST_F(FileOperations, BothSeparatorsWork) {
  std::filesystem::create_directories("a/b");
  auto r = Run_Program(R"(FILE_OPEN_WRITE 1,"a\b\one.txt"
FILE_WRITE 1,"1"
FILE_CLOSE 1
FILE_COPY "a/b/one.txt","a\two.txt")");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(Slurp("a/b/one.txt"), "1");
  EXPECT_EQ(Slurp("a/two.txt"), "1");
}

// Programs hold Windows-1252 text; the file system holds UTF-8 names.
TEST_F(FileOperations, AccentedNamesRoundTripThroughUtf8) {
  // The loop also stops at "_", which the search returns after its last name; without that test a
  // missing name would make it run forever.
  auto r = Run_Program(R"(DIM N$, F$, X, D
N$ = "caf" + CHR$(233) + ".txt"
FILE_OPEN_WRITE 1,N$
FILE_WRITE 1,"x"
FILE_CLOSE 1
X = FILE_EXISTS(N$)
DIR_MAKE "r" + CHR$(233) + "p"
D = DIR_EXISTS("r" + CHR$(233) + "p")
F$ = FILE_FIND_FIRST$
WHILE F$ <> N$ AND F$ <> "_"
F$ = FILE_FIND_NEXT$
END_WHILE)");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_TRUE(Exists("caf\xC3\xA9.txt"));
  EXPECT_TRUE(std::filesystem::is_directory("r\xC3\xA9p"));
  EXPECT_EQ(r->Real("X"), 1);
  EXPECT_EQ(r->Real("D"), 1);
  EXPECT_EQ(r->Str("F$"), "caf\xE9.txt") << "the listing gives the name back in the program's code page";
  r = Run_Program("DIM C$\nDIR_CHANGE \"r\" + CHR$(233) + \"p\"\nC$ = DIR_CURRENT$");
  // The last four bytes are the slash and three letters in the program's code page. In UTF-8 the
  // accented letter alone would take two bytes, and the comparison would fail.
  EXPECT_EQ(r->Str("C$").substr(r->Str("C$").size() - 4), "/r\xE9p");
}

// Unlike the separators and the accents, the case of a name is not mapped: "CASE.TXT" does not
// find Case.txt.
TEST_F(FileOperations, NamesAreCaseSensitive) {
  Write("Case.txt", "x");
  auto r = Run_Program("DIM A, B\nA = FILE_EXISTS(\"Case.txt\")\nB = FILE_EXISTS(\"CASE.TXT\")");
  EXPECT_EQ(r->Real("A"), 1);
  EXPECT_EQ(r->Real("B"), 0);
}

// At least a.txt is still to come when the search is closed, so the "_" is due to FILE_FIND_CLOSE
// and not to the end of the listing. Asking for the next name afterwards is no error.
TEST_F(FileOperations, FindCloseEndsTheSearch) {
  Write("a.txt", "x");
  auto r = Run_Program("DIM A$, B$\nA$ = FILE_FIND_FIRST$\nFILE_FIND_CLOSE\nB$ = FILE_FIND_NEXT$");
  EXPECT_EQ(r->Error(), 0);
  EXPECT_EQ(r->Str("A$"), ".");
  EXPECT_EQ(r->Str("B$"), "_");
}

// Six built-in variables follow the thirty skipped entries, and then come the program's own in the
// order of their DIM. The array is listed by its name without its size. A built-in variable added
// to or removed from the table shifts this list.
TEST_F(FileOperations, VariablesListsTheTableAfterItsFirstThirtyEntries) {
  auto r = Run_Program("DIM X, NAME$, K%(3)\nFILE_VARIABLES \"v.txt\"");
  EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(Slurp("v.txt"),
            "NUMBER_COMMAND_TARGET\r\nNUMBER_INPUT_SOURCE\r\nNUMBER_SPRITES\r\nNUMBER_SPRITE_TARGET\r\n"
            "NUMBER_3D_OBJECTS\r\nNUMBER_3D_TARGET\r\nX\r\nNAME$\r\nK%\r\n");
  std::filesystem::create_directory("sub");
  Expect_Errors({{"FILE_VARIABLES \"sub\"", 63, "1"}, {"FILE_VARIABLES 1+", 52, "1"}});
}

}  // namespace
}  // namespace vel::test
