// Binary files: positions at 0, at the size and beyond, bytes in place, hexadecimal texts and
// array blocks, the checks of every statement in their order, and the FILEBIN_ functions.
#include "tests/services/files_fixture.h"

namespace vel::test {
namespace {

using BinaryFiles = FilesTest;

// The ten writes replace bytes 0 to 9 and the other 90 stay, so opening for writing neither
// truncates the file nor moves to its end. The expected text writes 8, 9 and 10 as hexadecimal
// escapes because 8 and 9 are not octal digits.
TEST_F(BinaryFiles, OpenWriteOverwritesInPlaceWithoutShortening) {
  Write("data.bin", std::string(100, 'a'));
  auto r = Run_Program(R"(DIM I
FILEBIN_OPEN_WRITE 1,"data.bin"
FOR I = 1 TO 10
FILEBIN_WRITE 1,I
NEXT I
FILEBIN_CLOSE 1)");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  const std::string bytes = Slurp("data.bin");
  // The size is asserted first because substr(10) throws when the string is shorter than ten
  // bytes.
  ASSERT_EQ(bytes.size(), 100u);
  EXPECT_EQ(bytes.substr(0, 10), std::string("\1\2\3\4\5\6\7\x8\x9\xA"));
  EXPECT_EQ(bytes.substr(10), std::string(90, 'a'));
}

// A missing file is no error for the write mode. The size is asked while the file is still open,
// and the file must remain after the close although nothing was written to it.
TEST_F(BinaryFiles, OpenWriteCreatesAMissingFileEmpty) {
  auto r = Run_Program("DIM S\nFILEBIN_OPEN_WRITE 1,\"new.bin\"\nS = FILEBIN_SIZE(1)\nFILEBIN_CLOSE 1");
  EXPECT_EQ(r->Error(), 0);
  EXPECT_EQ(r->Real("S"), 0);
  EXPECT_TRUE(Exists("new.bin"));
}

TEST_F(BinaryFiles, ValuesAreRoundedThenChecked) {
  auto r = Run_Program("FILEBIN_OPEN_WRITE 1,\"b.bin\"\nFILEBIN_WRITE 1,-0.4\nFILEBIN_WRITE 1,254.5\nFILEBIN_WRITE 1,255.6");
  EXPECT_EQ(r->Error(), 75);
  EXPECT_EQ(r->In().err.Last_Line, "4");
  // The length 2 is passed explicitly because the text starts with a zero byte, where a plain
  // literal would end.
  EXPECT_EQ(Slurp("b.bin"), std::string("\0\xFE", 2));
}

// The file holds 16, 32 and 48. Position 3 is the size, and 1000 lies far beyond it; both can be
// set, and reading there gives 0 without an error. Going back to position 2 then reads 48, so a
// read past the end does not spoil the file for later ones. The statement and the function form of
// FILEBIN_READ are both used.
TEST_F(BinaryFiles, PositionsAtZeroAtTheSizeAndBeyond) {
  Write("d.bin", std::string("\x10\x20\x30", 3));
  auto r = Run_Program(R"(DIM A, B, C, P0, P1, P2, S, F
FILEBIN_OPEN_READ 1,"d.bin"
P0 = FILEBIN_POS(1)
FILEBIN_READ 1,A
P1 = FILEBIN_POS(1)
FILEBIN_POSITION 1,3
S = FILEBIN_SIZE(1)
FILEBIN_READ 1,B
P2 = FILEBIN_POS(1)
FILEBIN_POSITION 1,1000
C = FILEBIN_READ(1)
FILEBIN_POSITION 1,2
F = FILEBIN_READ(1))");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Real("P0"), 0);
  EXPECT_EQ(r->Real("A"), 16);
  EXPECT_EQ(r->Real("P1"), 1);
  EXPECT_EQ(r->Real("S"), 3);
  EXPECT_EQ(r->Real("B"), 0) << "nothing left at the size";
  EXPECT_EQ(r->Real("P2"), 3) << "the position stays at the end";
  EXPECT_EQ(r->Real("C"), 0);
  EXPECT_EQ(r->Real("F"), 48);
}

// Position 4 in an empty file followed by one write gives four zero bytes and the 7, so the size
// is 5. The program has no FILEBIN_CLOSE, so the bytes must be on disk by the end of the run
// without it.
TEST_F(BinaryFiles, WritingBeyondTheSizeGrowsTheFileWithZeros) {
  auto r = Run_Program("DIM S\nFILEBIN_OPEN_WRITE 1,\"b.bin\"\nFILEBIN_POSITION 1,4\nFILEBIN_WRITE 1,7\nS = FILEBIN_SIZE(1)");
  EXPECT_EQ(r->Real("S"), 5);
  EXPECT_EQ(Slurp("b.bin"), std::string("\0\0\0\0\7", 5));
}

// The count is in bytes, and each takes two digits. Count 1 takes just "e0" from "e0tail", so
// lower case is accepted and the surplus is ignored even though it is not hexadecimal. Reading
// gives upper case. At position 2 one byte is left, so asking for 5 gives "E0" with no padding.
TEST_F(BinaryFiles, HexaTextsRoundTrip) {
  auto r = Run_Program(R"(DIM A$, B$, C$
FILEBIN_OPEN_WRITE 1,"h.bin"
FILEBIN_HEXA_WRITE 1,2,"0AFF"
FILEBIN_HEXA_WRITE 1,1,"e0tail"
FILEBIN_CLOSE 1
FILEBIN_OPEN_READ 1,"h.bin"
FILEBIN_HEXA_READ 1,2,A$
FILEBIN_POSITION 1,0
B$ = FILEBIN_HEXA_READ$(1,3)
FILEBIN_POSITION 1,2
C$ = FILEBIN_HEXA_READ$(1,5))");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(Slurp("h.bin"), "\x0A\xFF\xE0");
  EXPECT_EQ(r->Str("A$"), "0AFF");
  EXPECT_EQ(r->Str("B$"), "0AFFE0");
  EXPECT_EQ(r->Str("C$"), "E0") << "past the end the text simply ends";
}

// The length is checked before anything is written: count 2 needs four digits, "0AF" has three,
// and the file stays empty. The digits are checked pair by pair while writing: "0A1GFF" is long
// enough for count 3, so 0A is written, 1G fails with 48 and FF is not reached.
TEST_F(BinaryFiles, HexaTextsTooShortOrNotHexadecimal) {
  auto r = Run_Program("FILEBIN_OPEN_WRITE 1,\"h.bin\"\nFILEBIN_HEXA_WRITE 1,2,\"0AF\"");
  EXPECT_EQ(r->Error(), 38) << "an odd length shorter than the count needs";
  EXPECT_EQ(Slurp("h.bin"), "");
  r = Run_Program("FILEBIN_OPEN_WRITE 1,\"h.bin\"\nFILEBIN_HEXA_WRITE 1,3,\"0A1GFF\"");
  EXPECT_EQ(r->Error(), 48);
  EXPECT_EQ(Slurp("h.bin"), "\x0A") << "the bytes before the bad pair are written";
}

// The start index plus the count may not exceed the dimension. From A%(0), ten elements need index
// 10, so DIM A%(9) fails with 30 and DIM A%(10) passes, though the last element filled is A%(9).
TEST_F(BinaryFiles, BlocksNeedTheElementAfterTheLast) {
  Write("d.bin", "0123456789");
  auto r = Run_Program("DIM A%(9)\nFILEBIN_OPEN_READ 1,\"d.bin\"\nFILEBIN_BLOCK_READ 1,10,A%(0)");
  EXPECT_EQ(r->Error(), 30);
  r = Run_Program(
      "DIM A%(10), F%, L%\nFILEBIN_OPEN_READ 1,\"d.bin\"\nFILEBIN_BLOCK_READ 1,10,A%(0)\nF% = A%(0)\nL% = A%(9)");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Integer("F%"), '0');
  EXPECT_EQ(r->Integer("L%"), '9');
  // 8 + 12 is exactly 20, so the block just fits. The ten file bytes land in A%(8) to A%(17), and
  // the last two elements get zeros. A%(19) is set to 5 beforehand so that the 0 found there must
  // come from the block read.
  r = Run_Program(
      "DIM A%(20), F%, L%\nA%(19) = 5\nFILEBIN_OPEN_READ 1,\"d.bin\"\nFILEBIN_BLOCK_READ 1,12,A%(8)\n"
      "F% = A%(8)\nL% = A%(19)");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Integer("F%"), '0');
  EXPECT_EQ(r->Integer("L%"), 0) << "past the end a block reads zeros";
}

// Four elements from A%(0) fit in DIM A%(5), so the error 30 comes from the value 300 and not from
// the bounds. Elements are checked as they are written: 65 and 66 are already in the file as "AB",
// and 67 is not reached.
TEST_F(BinaryFiles, BlockWriteStopsAtAnElementOutsideAByte) {
  auto r = Run_Program(R"(DIM A%(5)
A%(0) = 65
A%(1) = 66
A%(2) = 300
A%(3) = 67
FILEBIN_OPEN_WRITE 1,"b.bin"
FILEBIN_BLOCK_WRITE 1,4,A%(0))");
  EXPECT_EQ(r->Error(), 30);
  EXPECT_EQ(Slurp("b.bin"), "AB");
}

TEST_F(BinaryFiles, TheSameNameMayBeOpenAsTextAndBinary) {
  Write("d.bin", "x");
  auto r = Run_Program("FILE_OPEN_READ 1,\"d.bin\"\nFILEBIN_OPEN_READ 1,\"d.bin\"\nFILEBIN_OPEN_READ 2,\"d.bin\"");
  EXPECT_EQ(r->Error(), 122);
  EXPECT_EQ(r->In().err.Last_Line, "3");
}

// Each row gives a program, its error number and the line of the error. Rows with two mistakes fix
// the order of the checks: opening number 1 again with the bad name 1+ gives 122, and the same
// statement with number 1 free gives 52, so the number is checked before the name.
TEST_F(BinaryFiles, EveryCheckInItsOrder) {
  Write("d.bin", "xyz");
  std::filesystem::create_directory("sub");
  // Both prefixes end with a line end and so move the expected error line down by one; a DIM in
  // front moves it by one more.
  const std::string rd = "FILEBIN_OPEN_READ 1,\"d.bin\"\n";
  const std::string wr = "FILEBIN_OPEN_WRITE 1,\"w.bin\"\n";
  // Error 0 with an empty line text marks a program that must succeed: position -0.4 rounds to 0,
  // while -0.6 rounds to -1 and gives 125.
  Expect_Errors({
      {"FILEBIN_OPEN_READ X+,\"d.bin\"", 55, "1"},
      {"FILEBIN_OPEN_READ -1,\"d.bin\"", 78, "1"},
      {rd + "FILEBIN_OPEN_READ 1,1+", 122, "2"},
      {"FILEBIN_OPEN_READ 1,1+", 52, "1"},
      {rd + "FILEBIN_OPEN_WRITE 2,\"d.bin\"", 122, "2"},
      {"FILEBIN_OPEN_READ 1,\"missing\"", 93, "1"},
      {"FILEBIN_OPEN_READ 1,\"sub\"", 93, "1"},
      {"FILEBIN_OPEN_WRITE 1,\"sub\"", 93, "1"},
      {"FILEBIN_CLOSE 1", 108, "1"},
      {"FILEBIN_CLOSE 6", 78, "1"},
      {"FILEBIN_POSITION 1,0", 108, "1"},
      {rd + "FILEBIN_POSITION 1,1+", 29, "2"},
      {rd + "FILEBIN_POSITION 1,-0.6", 125, "2"},
      {rd + "FILEBIN_POSITION 1,-0.4", 0, ""},
      {"DIM A\n" + wr + "FILEBIN_READ 1,A", 103, "3"},
      {rd + "FILEBIN_READ 1,UNKNOWN", 28, "2"},
      {rd + "FILEBIN_WRITE 1,1", 109, "2"},
      {wr + "FILEBIN_WRITE 1,1+", 29, "2"},
      {wr + "FILEBIN_WRITE 1,256", 75, "2"},
      // HEXA and BLOCK: number and count first (55 each), then the mode, also for a number
      // outside the table.
      {"DIM A$\nFILEBIN_HEXA_READ X+,1,A$", 55, "2"},
      {"DIM A$\nFILEBIN_HEXA_READ 1,X+,A$", 55, "2"},
      {"DIM A$\nFILEBIN_HEXA_READ 9,1,A$", 103, "2"},
      {"DIM A$\nFILEBIN_HEXA_READ 0,1,A$", 103, "2"},
      {"DIM A$\n" + rd + "FILEBIN_HEXA_READ 1,2001,A$", 72, "3"},
      {"DIM A$\n" + rd + "FILEBIN_HEXA_READ 1,0,A$", 72, "3"},
      {rd + "FILEBIN_HEXA_READ 1,1,UNKNOWN$", 28, "2"},
      {"DIM A\n" + rd + "FILEBIN_HEXA_READ 1,1,A", 117, "3"},
      {"DIM A$(2)\n" + rd + "FILEBIN_HEXA_READ 1,1,A$(1)", 117, "3"},
      {"FILEBIN_HEXA_WRITE X+,1,\"00\"", 55, "1"},
      {"FILEBIN_HEXA_WRITE 1,1,1+", 52, "1"},
      {"FILEBIN_HEXA_WRITE 1,1,\"00\"", 109, "1"},
      {wr + "FILEBIN_HEXA_WRITE 1,2001,\"00\"", 72, "2"},
      {wr + "FILEBIN_HEXA_WRITE 1,2,\"00\"", 38, "2"},
      {"DIM A%(5)\nFILEBIN_BLOCK_READ 1,1,A%(0)", 103, "2"},
      {"DIM A%(5)\n" + rd + "FILEBIN_BLOCK_READ 1,0,A%(0)", 79, "3"},
      {rd + "FILEBIN_BLOCK_READ 1,1,A%(0)", 28, "2"},
      {"DIM A(5)\n" + rd + "FILEBIN_BLOCK_READ 1,1,A(0)", 145, "3"},
      {"DIM A%\n" + rd + "FILEBIN_BLOCK_READ 1,1,A%", 145, "3"},
      {"DIM A%(5)\n" + rd + "FILEBIN_BLOCK_READ 1,1,A%", 145, "3"},
      {"DIM A%(5,5)\n" + rd + "FILEBIN_BLOCK_READ 1,1,A%(0,0)", 145, "3"},
      {"DIM A%(5)\n" + rd + "FILEBIN_BLOCK_READ 1,5,A%(1)", 30, "3"},
      {"DIM A%(5)\n" + rd + "FILEBIN_BLOCK_WRITE 1,1,A%(0)", 109, "3"},
  });
}

// A failing function makes the expression around it fail. The number is therefore 29 in a numeric
// expression and 52 in a string one, and the real cause appears only as the detail after the
// colon. That is why the whole composed message is compared.
TEST_F(BinaryFiles, FunctionFailuresCarryTheirDetails) {
  Write("d.bin", "xyz");
  struct Case {
    std::string program;
    std::string composed;
  };
  const Case cases[] = {
      {"DIM P\nP = FILEBIN_POS(0)", "(29) Not correct arithmetic expression : FILE number out of range"},
      {"DIM P\nP = FILEBIN_POS(1)", "(29) Not correct arithmetic expression : FILE number not defined"},
      {"DIM P\nP = FILEBIN_SIZE(6)", "(29) Not correct arithmetic expression : FILE number out of range"},
      {"DIM P\nP = FILEBIN_SIZE(1)", "(29) Not correct arithmetic expression : FILE number not defined"},
      {"DIM P\nP = FILEBIN_READ(1)", "(29) Not correct arithmetic expression : FILE number not used for reading"},
      {"DIM A$\nA$ = FILEBIN_HEXA_READ$(7,1)", "(52) Not correct string expression : FILE number out of range"},
      {"DIM A$\nA$ = FILEBIN_HEXA_READ$(1,1)",
       "(52) Not correct string expression : FILE number not used for reading"},
      {"DIM A$\nFILEBIN_OPEN_READ 1,\"d.bin\"\nA$ = FILEBIN_HEXA_READ$(1,2001)",
       "(52) Not correct string expression : Value must be between 1 and 2000"},
      {"DIM A$\nFILEBIN_OPEN_READ 1,\"d.bin\"\nA$ = FILEBIN_HEXA_READ$(1,0)",
       "(52) Not correct string expression : Value must be between 1 and 2000"},
  };
  for (const Case& c : cases) {
    // All cases share one expectation, so the trace names the program that failed.
    SCOPED_TRACE(c.program);
    auto r = Run_Program(c.program);
    EXPECT_EQ(r->In().err.Last_Composed, c.composed);
  }
}

}  // namespace
}  // namespace vel::test
