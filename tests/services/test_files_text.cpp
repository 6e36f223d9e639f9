// Text files: writing and reading lines and counts of characters, line ends, the end of the
// file, the checks of every statement in their order, and the functions FILE_EOF, FILE_READ$
// and FILE_READLN$.
#include <sys/resource.h>

#include <csignal>

#include "services/files/files_state.h"
#include "tests/services/files_fixture.h"

namespace vel::test {
namespace {

using TextFiles = FilesTest;

TEST_F(TextFiles, LinesWrittenEndWithCrLfAndWriteAddsNoLineEnd) {
  auto r = Run_Program(R"(FILE_OPEN_WRITE 1,"a.txt"
FILE_WRITELN 1,"one"
FILE_WRITE 1,"two"
FILE_WRITE 1,"+"
FILE_CLOSE 1)");
  EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  // Only FILE_WRITELN adds CR LF, so "two" and "+" join on one line and the file ends without a
  // line end.
  EXPECT_EQ(Slurp("a.txt"), "one\r\ntwo+");
}

TEST_F(TextFiles, WriteAndWritebufReachTheFileAtOnce) {
  // There is no FILE_CLOSE, and r still holds the run when the disk is read.
  auto r = Run_Program(R"(FILE_OPEN_WRITE 1,"a.txt"
FILE_WRITE 1,"x"
END)");
  EXPECT_EQ(Slurp("a.txt"), "x");
}

TEST_F(TextFiles, WritebufPadsWithBlanksOrCuts) {
  auto r = Run_Program(R"(FILE_OPEN_WRITE 1,"a.txt"
FILE_WRITEBUF 1,"ABC",5
FILE_WRITEBUF 1,"ABCDEF",3
FILE_WRITEBUF 1,"Z",2.5
FILE_CLOSE 1)");
  EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  // "ABC" in 5 gives "ABC" and two blanks, "ABCDEF" in 3 is cut to "ABC", and the count 2.5 acts
  // as 2, giving "Z" and one blank: 10 characters in all.
  EXPECT_EQ(Slurp("a.txt"), "ABC  ABCZ ");
}

TEST_F(TextFiles, AppendAfterCloseKeepsWhatWasThere) {
  Run_Program(R"(FILE_OPEN_WRITE 1,"a.txt"
FILE_WRITELN 1,"first"
FILE_CLOSE 1
FILE_OPEN_APPEND 1,"a.txt"
FILE_WRITELN 1,"second"
FILE_CLOSE 1
FILE_OPEN_APPEND 2,"new.txt"
FILE_WRITE 2,"made"
FILE_CLOSE 2)");
  EXPECT_EQ(Slurp("a.txt"), "first\r\nsecond\r\n");
  // Appending to a name that does not exist creates the file.
  EXPECT_EQ(Slurp("new.txt"), "made");
}

TEST_F(TextFiles, OpenWriteEmptiesAnExistingFile) {
  Write("a.txt", "old contents");
  Run_Program("FILE_OPEN_WRITE 1,\"a.txt\"\nFILE_CLOSE 1");
  // Opening alone empties the file; nothing is written before the close.
  EXPECT_EQ(Slurp("a.txt"), "");
}

// CR LF, LF and a lone CR all end a line; the last line may have none.
TEST_F(TextFiles, ReadStopsAtTheLineEndAndReadlnPassesIt) {
  Write("in.txt", std::string("L1\r\nL2\nL3\rL4"));
  // FILE_READ takes "L1" and stops before its CR LF, so the second FILE_READ finds an empty rest.
  // The first FILE_READLN also gives "" but passes the line end, and only then does D$ get "L2".
  // EOF1 is taken with "L4" still unread, EOF2 after it.
  auto r = Run_Program(R"(DIM A$, B$, C$, D$, E$, F$, G$, H$, EOF1, EOF2
FILE_OPEN_READ 1,"in.txt"
FILE_READ 1,A$
FILE_READ 1,B$
FILE_READLN 1,C$
FILE_READLN 1,D$
FILE_READLN 1,E$
EOF1 = FILE_EOF(1)
FILE_READLN 1,F$
EOF2 = FILE_EOF(1)
FILE_READLN 1,G$
FILE_READ 1,H$
FILE_CLOSE 1)");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Str("A$"), "L1");
  EXPECT_EQ(r->Str("B$"), "");
  EXPECT_EQ(r->Str("C$"), "");
  EXPECT_EQ(r->Str("D$"), "L2");
  EXPECT_EQ(r->Str("E$"), "L3");
  EXPECT_EQ(r->Real("EOF1"), 0);
  EXPECT_EQ(r->Str("F$"), "L4");
  EXPECT_EQ(r->Real("EOF2"), 1);
  EXPECT_EQ(r->Str("G$"), "") << "reading past the end is no error";
  EXPECT_EQ(r->Str("H$"), "");
}

TEST_F(TextFiles, ReadbufCountsLineEndsAndGivesCode26PastTheEnd) {
  Write("in.txt", "ab\r\nc");
  auto r = Run_Program(R"(DIM A$, B$
FILE_OPEN_READ 1,"in.txt"
FILE_READBUF 1,A$,3
FILE_READBUF 1,B$,4)");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  // The count can split a CR LF: the first read takes a, b and CR, the second starts at LF. After
  // "c" the file is at its end, so the last two of the 4 characters are filled with code 26.
  EXPECT_EQ(r->Str("A$"), "ab\r");
  EXPECT_EQ(r->Str("B$"), "\nc\x1A\x1A");
}

TEST_F(TextFiles, NumbersAreReadAsDecimalAndABadOneChangesNothing) {
  Write("in.txt", "12\r\n2.5\r\n12a\r\n");
  auto r = Run_Program(R"(DIM N%, X, A$, N2%
LABEL T
FILE_OPEN_READ 1,"in.txt"
FILE_READLN 1,N%
FILE_READLN 1,X
N2% = 7
ON_ERROR_GOTO T
FILE_READLN 1,N2%
T:
OFF_ERROR_GOTO
FILE_READLN 1,A$)");
  // The number of a trapped error stays readable after the program has ended normally.
  EXPECT_EQ(r->Error(), 48);
  EXPECT_EQ(r->In().err.Last_Line, "8");
  EXPECT_EQ(r->Integer("N%"), 12);
  EXPECT_EQ(r->Real("X"), 2.5);
  EXPECT_EQ(r->Integer("N2%"), 7) << "the variable is unchanged";
  EXPECT_EQ(r->Str("A$"), "12a") << "the failed read left the line unread";
}

TEST_F(TextFiles, ReadsIntoArrayElements) {
  Write("in.txt", "x\r\ny\r\n");
  // The elements are copied to plain variables so that the test can fetch them by name.
  auto r = Run_Program(R"(DIM A$(3), B$(2,2), X$, Y$
FILE_OPEN_READ 1,"in.txt"
FILE_READLN 1,A$(2)
FILE_READLN 1,B$(1,2)
X$ = A$(2)
Y$ = B$(1,2))");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Str("X$"), "x");
  EXPECT_EQ(r->Str("Y$"), "y");
}

TEST_F(TextFiles, FunctionsReadTheCurrentLine) {
  Write("in.txt", "first\r\nsecond");
  // The functions follow the statements: FILE_READ$ stops before the line end, so a second call
  // gives "", and so does the FILE_READLN$ that then passes it.
  auto r = Run_Program(R"(DIM A$, B$, C$, D$, E
FILE_OPEN_READ 1,"in.txt"
A$ = FILE_READ$(1)
B$ = FILE_READ$(1)
C$ = FILE_READLN$(1)
D$ = FILE_READLN$(1)
E = FILE_EOF(1))");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Str("A$"), "first");
  EXPECT_EQ(r->Str("B$"), "");
  EXPECT_EQ(r->Str("C$"), "");
  EXPECT_EQ(r->Str("D$"), "second");
  EXPECT_EQ(r->Real("E"), 1);
}

TEST_F(TextFiles, FunctionFailuresCarryTheirDetails) {
  Write("in.txt", "x");
  struct Case {
    std::string program;
    std::string composed;
  };
  // A fresh table has numbers 1 to 5, so 0 and 6 are out of range while 1 is merely not open.
  // FILE_EOF calls that "not defined"; the reading functions give the same detail for a closed
  // channel as for one open for writing.
  const Case cases[] = {
      {"DIM E\nE = FILE_EOF(0)", "(29) Not correct arithmetic expression : FILE number out of range"},
      {"DIM E\nE = FILE_EOF(6)", "(29) Not correct arithmetic expression : FILE number out of range"},
      {"DIM E\nE = FILE_EOF(1)", "(29) Not correct arithmetic expression : FILE number not defined"},
      {"DIM A$\nA$ = FILE_READ$(9)", "(52) Not correct string expression : FILE number out of range"},
      {"DIM A$\nA$ = FILE_READ$(1)", "(52) Not correct string expression : FILE number not used for reading"},
      {"DIM A$\nFILE_OPEN_WRITE 1,\"o.txt\"\nA$ = FILE_READLN$(1)",
       "(52) Not correct string expression : FILE number not used for reading"},
      {"DIM A$\nFILE_OPEN_READ 1,\"in.txt\"\nA$ = FILE_READ$(1.5)", "(52) Not correct string expression : Error in function"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    // Each case gets its own run, so no channel stays open from the case before.
    auto r = Run_Program(c.program);
    EXPECT_EQ(r->In().err.Last_Composed, c.composed);
  }
}

TEST_F(TextFiles, EveryCheckInItsOrder) {
  Write("in.txt", "x");
  std::filesystem::create_directory("sub");
  std::filesystem::create_symlink("no-such-target", "dangling");
  // Each entry is a program, its error number and the line it stops at. Entries with two faults
  // fix the order: a number in use (122) is reported before the bad name 1+ (52), a bad text (52)
  // before a count of 0 (79), and an undeclared variable (28) before that count too. A number of
  // 0.4 counts as 0, hence 78.
  Expect_Errors({
      {"FILE_OPEN_READ 1+,\"in.txt\"", 55, "1"},
      {"FILE_OPEN_READ 0,\"in.txt\"", 78, "1"},
      {"FILE_OPEN_READ 0.4,\"in.txt\"", 78, "1"},
      {"FILE_OPEN_READ 1,\"in.txt\"\nFILE_OPEN_READ 1,1+", 122, "2"},
      {"FILE_OPEN_READ 1,1+", 52, "1"},
      {"FILE_OPEN_READ 1,\"in.txt\"\nFILE_OPEN_READ 2,\"in.txt\"", 122, "2"},
      {"FILE_OPEN_READ 1,\"in.txt\"\nFILE_OPEN_WRITE 2,\"in.txt\"", 122, "2"},
      {"FILE_OPEN_READ 1,\"missing.txt\"", 93, "1"},
      {"FILE_OPEN_READ 1", 24, "1"},
      {"FILE_CLOSE 0", 78, "1"},
      {"FILE_CLOSE 6", 78, "1"},
      {"FILE_CLOSE 7", 78, "1"},
      {"FILE_CLOSE 1", 108, "1"},
      {"FILE_CLOSE X+", 55, "1"},
      // A failed open still grows the table: 7 is then a free number, not one out of range.
      {"LABEL T\nON_ERROR_GOTO T\nFILE_OPEN_READ 7,\"missing\"\nT:\nOFF_ERROR_GOTO\nFILE_CLOSE 7", 108, "6"},
      {"FILE_WRITE 1,\"x\"", 109, "1"},
      {"FILE_OPEN_READ 1,\"in.txt\"\nFILE_WRITE 1,\"x\"", 109, "2"},
      {"FILE_OPEN_WRITE 1,\"o.txt\"\nFILE_WRITELN 1,1+", 52, "2"},
      {"FILE_OPEN_WRITE 1,\"o.txt\"\nFILE_WRITEBUF 1,\"x\",1+", 29, "2"},
      {"FILE_OPEN_WRITE 1,\"o.txt\"\nFILE_WRITEBUF 1,\"x\",0", 79, "2"},
      {"FILE_OPEN_WRITE 1,\"o.txt\"\nFILE_WRITEBUF 1,1+,0", 52, "2"},
      {"DIM A$\nFILE_OPEN_WRITE 1,\"o.txt\"\nFILE_READ 1,A$", 103, "3"},
      {"DIM A$\nFILE_READLN 9,A$", 78, "2"},
      {"FILE_OPEN_READ 1,\"in.txt\"\nFILE_READ 1,NOTDECLARED$", 28, "2"},
      {"DIM A\nFILE_OPEN_READ 1,\"in.txt\"\nFILE_READBUF 1,A,2", 117, "3"},
      {"DIM A$\nFILE_OPEN_READ 1,\"in.txt\"\nFILE_READBUF 1,A$,0", 79, "3"},
      {"DIM A$\nFILE_OPEN_READ 1,\"in.txt\"\nFILE_READBUF 1,A$,1+", 29, "3"},
      {"DIM A$\nFILE_OPEN_READ 1,\"in.txt\"\nFILE_READBUF 1,B$,0", 28, "3"},
  });
}

// A directory, a device, a dangling link, an empty name, a name with a zero byte and a name
// too long for the system all fail as a missing file does.
TEST_F(TextFiles, WhatIsNoFileFailsAsAMissingFile) {
  std::filesystem::create_directory("sub");
  // On POSIX a plain creating open follows such a link and makes its target, so the open for
  // writing has to refuse it.
  std::filesystem::create_symlink("no-such-target", "dangling");
  // Longer than the 4096 bytes Linux allows for a path.
  const std::string too_long(5000, 'n');
  Expect_Errors({
      {"FILE_OPEN_READ 1,\"sub\"", 93, "1"},
      {"FILE_OPEN_WRITE 1,\"sub\"", 93, "1"},
      {"FILE_OPEN_APPEND 1,\"sub\"", 93, "1"},
      {"FILE_OPEN_READ 1,\"/dev/null\"", 93, "1"},
      {"FILE_OPEN_WRITE 1,\"/dev/null\"", 93, "1"},
      {"FILE_OPEN_READ 1,\"dangling\"", 93, "1"},
      {"FILE_OPEN_WRITE 1,\"dangling\"", 93, "1"},
      {"FILE_OPEN_READ 1,\"\"", 93, "1"},
      {"FILE_OPEN_WRITE 1,\"\"", 93, "1"},
      {"FILE_OPEN_WRITE 1,\"a\"+CHR$(0)+\"b\"", 93, "1"},
      {"FILE_OPEN_WRITE 1,\"" + too_long + "\"", 93, "1"},
      {"FILE_OPEN_WRITE 1,\"missing-dir/a.txt\"", 93, "1"},
  });
  EXPECT_FALSE(Exists("no-such-target")) << "nothing is created through a dangling link";
  // A C string ends at the zero byte, so a name passed on unchecked would have created "a".
  EXPECT_FALSE(Exists("a"));
}

TEST_F(TextFiles, AFileRemovedWhileOpenIsStillRead) {
  Write("in.txt", "kept\r\n");
  auto r = std::make_unique<ProgramRun>();
  // On POSIX deleting removes only the name; the contents last until the open channel lets go of
  // them.
  r->Run("DIM A$\nFILE_OPEN_READ 1,\"in.txt\"\nFILE_DELETE \"in.txt\"\nFILE_READLN 1,A$");
  EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Str("A$"), "kept");
  EXPECT_FALSE(Exists("in.txt"));
}

// Lines that wait in the channel's buffer reach the disk however the run ends.
TEST_F(TextFiles, AnUntrappedErrorFlushesAndClosesEveryFile) {
  // FILE_CLOSE 9 is out of range and serves as the untrapped error. It comes while a text and a
  // binary channel are both open, so both tables must be cleaned up.
  auto r = Run_Program(R"(FILE_OPEN_WRITE 1,"a.txt"
FILE_WRITELN 1,"kept"
FILEBIN_OPEN_WRITE 2,"b.bin"
FILE_CLOSE 9)");
  EXPECT_EQ(r->Error(), 78);
  EXPECT_EQ(Slurp("a.txt"), "kept\r\n");
  // A null Stream marks a text channel as closed; for a binary one it is an Fd of -1.
  EXPECT_EQ(r->In().files->Text_Files[1].Stream, nullptr);
  EXPECT_EQ(r->In().files->Binary_Files[2].Fd, -1);
}

TEST_F(TextFiles, EndFlushesAndKeepsFilesOpenForTheEventLabels) {
  auto r = Run_Program("FILE_OPEN_WRITE 1,\"a.txt\"\nFILE_WRITELN 1,\"kept\"\nEND");
  EXPECT_EQ(Slurp("a.txt"), "kept\r\n");
  // Unlike an untrapped error, END writes out the buffer but leaves the channel open in its mode.
  EXPECT_NE(r->In().files->Text_Files[1].Stream, nullptr);
  EXPECT_EQ(r->In().files->Text_Files[1].Mode, "W");
}

TEST_F(TextFiles, TerminateClosesEveryFile) {
  // The file is never closed by the program, so the line reaches the disk through TERMINATE alone.
  auto r = Run_Program("FILE_OPEN_WRITE 1,\"a.txt\"\nFILE_WRITELN 1,\"kept\"\nTERMINATE");
  EXPECT_EQ(Slurp("a.txt"), "kept\r\n");
}

TEST_F(TextFiles, ANewRunStartsWithEveryNumberFreeAndFiveNumbers) {
  auto r = std::make_unique<ProgramRun>();
  r->Run("FILE_OPEN_WRITE 8,\"a.txt\"\nFILE_WRITELN 8,\"kept\"\nEND");
  // Opening number 8 grew the table past its first five numbers.
  EXPECT_EQ(r->In().files->Text_Files.Highest, 8);
  // The first run ended with channel 8 open. Starting a new run must close it and shrink the
  // table, so 8 is now out of range (78) and not just free (108).
  r->Run("FILE_CLOSE 8");
  EXPECT_EQ(r->Error(), 78) << "the table is back to five numbers";
  EXPECT_EQ(Slurp("a.txt"), "kept\r\n");
  // A name still held by a channel would give error 122 here.
  r->Run("FILE_OPEN_READ 1,\"a.txt\"");
  EXPECT_EQ(r->Error(), 0) << "the name is free again";
}

// A write the device refuses (here the process's file size limit, which acts like a full
// disk) is error 63, and the statement can be trapped.
class FullDisk : public FilesTest {
 protected:
  // The base fixture is set up first, before the limit applies to the whole test process,
  // including the test's own writes.
  void SetUp() override {
    FilesTest::SetUp();
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_), 0);
    // Passing the limit raises SIGXFSZ, which by default kills the process; when it is ignored,
    // the write fails with EFBIG and the interpreter can report it.
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved_;
    // Only the soft limit is lowered. The hard limit stays, so a process without privileges can
    // raise the soft one again.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  // Runs `f` with the limit lifted.
  template <typename F>
  void Unlimited(F f) {
    // The limit in force is read and put back afterwards, so the rest of the test runs under it
    // again. `f` must return normally, as an exception would leave the limit lifted.
    struct rlimit now{};
    ::getrlimit(RLIMIT_FSIZE, &now);
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    f();
    ::setrlimit(RLIMIT_FSIZE, &now);
  }
  // Undoes SetUp in reverse order, so that later tests in the same process meet neither the limit
  // nor the ignored signal.
  void TearDown() override {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_handler_);
    FilesTest::TearDown();
  }

 private:
  struct rlimit saved_{};
  void (*previous_handler_)(int) = nullptr;
};

TEST_F(FullDisk, WritesThatDoNotFitAreFileErrors) {
  // The limit is 4096 bytes: both text cases write 5000 at once, and the binary one starts its
  // write at position 4096, the limit itself.
  Expect_Errors({
      {"FILE_OPEN_WRITE 1,\"a.txt\"\nFILE_WRITE 1,STRING$(5000,\"x\")", 63, "2"},
      {"FILE_OPEN_WRITE 1,\"a.txt\"\nFILE_WRITEBUF 1,\"x\",5000", 63, "2"},
      {"FILEBIN_OPEN_WRITE 1,\"b.bin\"\nFILEBIN_POSITION 1,4096\nFILEBIN_WRITE 1,1", 63, "3"},
  });
  // Lines wait in the channel's buffer: the refusal comes with a later line or at the close.
  auto r = Run_Program("FILE_OPEN_WRITE 1,\"a.txt\"\nFILE_WRITELN 1,STRING$(3000,\"x\")\n"
                       "FILE_WRITELN 1,STRING$(3000,\"x\")\nFILE_CLOSE 1");
  // Each line takes 3002 bytes with its CR LF: one fits, two make 6004. As the buffer decides
  // which statement meets the refusal, only the number is checked, not the line.
  EXPECT_EQ(r->Error(), 63);
}

TEST_F(FullDisk, ACopyThatDoesNotFitLeavesNoPartialFile) {
  // The source is larger than the limit, so the test can create it only while the limit is lifted.
  Unlimited([] { Write("big.bin", std::string(8000, 'x')); });
  auto r = Run_Program("FILE_COPY \"big.bin\",\"copy.bin\"");
  // A failed copy has its own number, 113, and not the 63 of a refused write.
  EXPECT_EQ(r->Error(), 113);
  EXPECT_FALSE(Exists("copy.bin"));
}

TEST_F(FullDisk, WhatFittedIsKeptAndTheRunGoesOn) {
  // The file holds 4000 bytes when it is opened again, so of the 200 appended only 96 fit. The
  // handler copies ERROR_NUMBER to E, and the close after it must still work.
  auto r = Run_Program(
      "FILE_OPEN_WRITE 1,\"huge.txt\"\nFILE_WRITE 1,STRING$(4000,\"y\")\nFILE_CLOSE 1\n"
      "DIM E\nFILE_OPEN_APPEND 1,\"huge.txt\"\nLABEL T\nON_ERROR_GOTO T\nFILE_WRITE 1,STRING$(200,\"y\")\nT:\n"
      "E = ERROR_NUMBER\nOFF_ERROR_GOTO\nFILE_CLOSE 1");
  EXPECT_EQ(r->Real("E"), 63) << "the refused write is trapped like any error";
  EXPECT_EQ(r->Error(), 63);
  // The part that fitted stays: 4000 + 96 = 4096.
  EXPECT_EQ(Slurp("huge.txt").size(), 4096u);
}

}  // namespace
}  // namespace vel::test
