// Spreadsheet automation: every error without a spreadsheet application, the statements'
// logic against a scripted bridge (also one that dies mid-run), and a real headless
// LibreOffice Calc when it is installed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/services/test_external_support.h"

namespace vel {
namespace {

using testing::HasSubstr;

// A bridge that answers every request; READ gives the number 5, BAD is refused, and DIE
// ends the bridge without an answer. Each request is logged.
std::string Scripted_Bridge(const std::string& log) {
  const std::string path = test::Scratch_Path("bridge.sh");
  // IFS= and -r make the shell keep tabs and backslashes as they were sent, which the log
  // comparison relies on. The branches are tried in order, so a READ request gets its number even
  // if it contains BAD. An answer is OK or ERR, a tab and then the content.
  test::Write_File(path,
                   "while IFS= read -r line; do\n"
                   "  printf '%s\\n' \"$line\" >> '" + log + "'\n"
                   "  case \"$line\" in\n"
                   "    READ*) printf 'OK\\tN5.0\\n' ;;\n"
                   "    *BAD*) printf 'ERR\\tCalc: bad cell\\n' ;;\n"
                   "    *DIE*) exit 0 ;;\n"
                   "    STOP*) printf 'OK\\t\\n'; exit 0 ;;\n"
                   "    *) printf 'OK\\t\\n' ;;\n"
                   "  esac\n"
                   "done\n");
  return path;
}

// The log member must stay declared before the bridge member: members are initialised in
// declaration order, and the script is written with the log's path in it. The script appends to
// the log, so a test that compares the whole log should make only one run per object.
struct Scripted {
  std::string log = test::Scratch_Path("bridge.log");
  std::string bridge = Scripted_Bridge(log);
  ~Scripted() { std::remove(log.c_str()); }
  std::unique_ptr<test::ProgramRun> Run(std::string_view program) const {
    return test::Run_Prepared(program, [&](ExternalState& x) {
      // The shell takes the place of the Python interpreter and gets the script as its bridge
      // file, so the script needs neither an interpreter line nor the executable flag.
      x.Calc_Python = "/bin/sh";
      x.Calc_Bridge = bridge;
    });
  }
};

// A bridge path that does not exist makes EXCEL_START fail in the same way whether or not
// LibreOffice is installed on the machine.
auto Without_Spreadsheet() {
  return [](ExternalState& x) { x.Calc_Bridge = "/nonexistent/calc_bridge.py"; };
}

TEST(ExternalSpreadsheet, EveryErrorWithoutASpreadsheetApplication) {
  struct Case {
    std::string program;
    int error;
  };
  // The running state is checked before any argument: EXCEL_FILE_NEW 1+ gives 107 here, while the
  // same line after a successful EXCEL_START gives 55.
  const Case cases[] = {
      {"EXCEL_START", 111},
      {"EXCEL_STOP", 107},
      {"EXCEL_FILE_NEW 1", 107},
      {"EXCEL_FILE_OPEN 1, \"book.ods\"", 107},
      {"EXCEL_FILE_CLOSE 1", 107},
      {"EXCEL_WRITE \"A1\", \"5\"", 107},
      {"EXCEL_FILE_NEW 1+", 107},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(test::Run_Prepared(c.program, Without_Spreadsheet())->Error(), c.error);
  }
  auto read = test::Run_Prepared("DIM A$ : A$ = EXCEL_READ$(\"A1\")", Without_Spreadsheet());
  // EXCEL_READ$ fails inside a text expression, so the number is 52 and the cause appears only in
  // the message.
  EXPECT_EQ(read->Error(), 52);
  EXPECT_THAT(read->In().err.Last_Composed, HasSubstr("Excel not running"));
  // A bridge whose interpreter cannot start.
  auto python = test::Run_Prepared("EXCEL_START", [](ExternalState& x) { x.Calc_Python = "/nonexistent/python3"; });
  EXPECT_EQ(python->Error(), 111);
}

TEST(ExternalSpreadsheet, StatementsCheckTheirStateAndNumbersInOrder) {
  Scripted s;
  struct Case {
    std::string program;
    int error;
  };
  // The rows fix the order of the checks. A number is rounded before its range is checked, so 0.4
  // becomes 0 and gives 78. EXCEL_FILE_OPEN with a number already in use gives 122 even though its
  // file name is a broken expression, so the name is evaluated last.
  const Case cases[] = {
      {"EXCEL_START\nEXCEL_START", 110},
      {"EXCEL_START\nEXCEL_WRITE \"A1\", \"5\"", 112},
      {"EXCEL_START\nEXCEL_FILE_NEW 1+", 55},
      {"EXCEL_START\nEXCEL_FILE_NEW 0", 78},
      {"EXCEL_START\nEXCEL_FILE_NEW 0.4", 78},
      {"EXCEL_START\nEXCEL_FILE_NEW 1\nEXCEL_FILE_NEW 1", 122},
      {"EXCEL_START\nEXCEL_FILE_OPEN 1, 1+", 52},
      {"EXCEL_START\nEXCEL_FILE_NEW 1\nEXCEL_FILE_OPEN 1, 1+", 122},
      {"EXCEL_START\nEXCEL_FILE_CLOSE 1", 93},
      {"EXCEL_START\nEXCEL_FILE_CLOSE 7", 93},
      {"EXCEL_START\nEXCEL_FILE_CLOSE -1", 78},
      {"EXCEL_START\nEXCEL_FILE_NEW 1\nEXCEL_WRITE 1+, \"5\"", 52},
      {"EXCEL_START\nEXCEL_FILE_NEW 1\nEXCEL_WRITE \"A1\", 1+", 52},
      {"EXCEL_START\nEXCEL_STOP\nEXCEL_STOP", 107},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(s.Run(c.program)->Error(), c.error);
  }
  auto no_book = s.Run("DIM A$ : EXCEL_START\nA$ = EXCEL_READ$(\"A1\")");
  EXPECT_EQ(no_book->Error(), 52);
  EXPECT_THAT(no_book->In().err.Last_Composed, HasSubstr("No FILE opened"));
}

// After EXCEL_FILE_CLOSE 1 the write finds no open workbook and gives 112, although workbook 5 was
// never closed by its number. Number 5 still counts as used and gives 122, while number 1 can be
// taken again.
TEST(ExternalSpreadsheet, ClosingClosesEveryWorkbookButFreesOnlyItsNumber) {
  Scripted s;
  auto r = s.Run(
      "DIM A$, E1, E2 : LABEL T1 : LABEL T2 : EXCEL_START\n"
      "EXCEL_FILE_NEW 1\n"
      "EXCEL_FILE_NEW 5\n"
      "EXCEL_WRITE \"B2\", \"x\" + CHR$(9) + \"y\"\n"
      "A$ = EXCEL_READ$(\"B2\")\n"
      "EXCEL_FILE_CLOSE 1\n"
      "ON_ERROR_GOTO T1\n"
      "EXCEL_WRITE \"A1\", \"1\"\n"
      "T1:\n"
      "E1 = ERROR_NUMBER\n"
      "ON_ERROR_GOTO T2\n"
      "EXCEL_FILE_NEW 5\n"
      "T2:\n"
      "E2 = ERROR_NUMBER\n"
      "EXCEL_FILE_NEW 1\n"
      "EXCEL_STOP\n");
  // The bridge answers N5.0 to every READ, and a whole number reaches the program without its
  // decimals, as "5".
  EXPECT_EQ(r->Str("A$"), "5");
  EXPECT_EQ(r->Real("E1"), 112);
  EXPECT_EQ(r->Real("E2"), 122);
  // The tab inside the written text is sent as a backslash and a t, so it cannot be taken for a
  // field separator. The refused write and the refused EXCEL_FILE_NEW 5 leave no line, which shows
  // that they were stopped before reaching the bridge.
  EXPECT_EQ(test::Read_File(s.log), "START\thidden\nNEW\nNEW\nWRITE\tB2\tx\\ty\nREAD\tB2\nCLOSE\nNEW\nSTOP\n");
}

TEST(ExternalSpreadsheet, ARefusalEndsTheRunWithTheApplicationsMessage) {
  Scripted s;
  auto r = s.Run("EXCEL_START\nEXCEL_FILE_NEW 1\nEXCEL_WRITE \"BAD\", \"1\"\nDIM AFTER : AFTER = 1");
  // The bridge's answer is ERR, a tab and this text; the text is shown unchanged as the error
  // message.
  EXPECT_EQ(r->In().err.Last_Composed, "Calc: bad cell");
  EXPECT_EQ(r->In().err.Last_Line, "3");
  int32_t entry = 0;
  EXPECT_FALSE(r->In().vars.Find_Variable("AFTER", entry));
}

// The DIE request ends the bridge without an answer, and the program sees 107. The next write also
// gives 107 because nothing is running any more. EXCEL_START must then work again with a new
// bridge.
TEST(ExternalSpreadsheet, ABridgeThatDiesLeavesTheSpreadsheetNotRunning) {
  Scripted s;
  auto r = s.Run(
      "DIM E, F : LABEL GONE : LABEL AGAIN : EXCEL_START\n"
      "EXCEL_FILE_NEW 1\n"
      "ON_ERROR_GOTO GONE\n"
      "EXCEL_WRITE \"DIE\", \"1\"\n"
      "END\n"
      "GONE:\n"
      "E = ERROR_NUMBER\n"
      "ON_ERROR_GOTO AGAIN\n"
      "EXCEL_WRITE \"A1\", \"1\"\n"
      "AGAIN:\n"
      "F = ERROR_NUMBER\n"
      "OFF_ERROR_GOTO\n"
      "EXCEL_START\n"
      "EXCEL_FILE_NEW 2\n"
      "EXCEL_STOP\n");
  EXPECT_EQ(r->Real("E"), 107);
  EXPECT_EQ(r->Real("F"), 107);
  EXPECT_EQ(r->Error(), 107);  // the last error raised; the run went on after it
  EXPECT_EQ(r->In().err.Last_Line, "9");
  // The program ends with EXCEL_STOP, which must leave no bridge object behind.
  EXPECT_EQ(External(r->In()).Calc, nullptr);
}

// The real application: skipped where LibreOffice Calc or its UNO bindings are not installed.
TEST(ExternalSpreadsheet, DrivesARealHeadlessLibreOfficeCalc) {
  // Both files are needed: the office program itself and the Python module through which it is
  // driven.
  if (!test::File_Exists("/usr/bin/soffice") || !test::File_Exists("/usr/lib/python3/dist-packages/uno.py"))
    GTEST_SKIP() << "LibreOffice Calc with python3-uno is not installed";
  const std::string csv = test::Scratch_Path("book.csv");
  // The comma separates two cells, so A1 becomes 12 and B1 becomes word when the file is opened as
  // workbook 2.
  test::Write_File(csv, "12,word\n");
  // The values are read back before workbook 1 is closed. The second EXCEL_START checks that the
  // application can be started again after EXCEL_STOP, and the last line names an invalid cell on
  // purpose.
  auto r = test::Run_Program(
      "DIM A$, B$, C$, D$, E$, F$, G$ : EXCEL_START\n"
      "EXCEL_FILE_NEW 1\n"
      "EXCEL_WRITE \"A1\", \"5\"\n"
      "EXCEL_WRITE \"B2\", \"Gr" "\xFC\xDF" "e\"\n"
      "EXCEL_WRITE \"C1\", \"=A1*2.5\"\n"
      "EXCEL_WRITE \"D1:D2\", \"x\"\n"
      "A$ = EXCEL_READ$(\"A1\") : B$ = EXCEL_READ$(\"B2\") : C$ = EXCEL_READ$(\"C1\")\n"
      "D$ = EXCEL_READ$(\"D2\") : E$ = EXCEL_READ$(\"E9\")\n"
      "EXCEL_FILE_CLOSE 1\n"
      "EXCEL_FILE_OPEN 2, \"" + csv + "\"\n"
      "F$ = EXCEL_READ$(\"A1\") : G$ = EXCEL_READ$(\"B1\")\n"
      "EXCEL_FILE_CLOSE 2\n"
      "EXCEL_STOP\n"
      "EXCEL_START\n"
      "EXCEL_FILE_NEW 1\n"
      "EXCEL_WRITE \"NOT A CELL\", \"1\"\n");
  std::remove(csv.c_str());
  EXPECT_EQ(r->Str("A$"), "5");
  // The literal is split before the e because a hex escape takes in every hex digit that follows,
  // and e is one.
  EXPECT_EQ(r->Str("B$"), "Gr\xFC\xDF" "e");
  // The cell was written as a formula, and the read gives its result: 5 * 2.5 is 12.5.
  EXPECT_EQ(r->Str("C$"), "12.5");
  // The text was written to the range D1:D2, so D2 shows that the cells after the first are filled
  // too.
  EXPECT_EQ(r->Str("D$"), "x");
  // E9 was never written, and an empty cell reads as an empty text without an error.
  EXPECT_EQ(r->Str("E$"), "");
  EXPECT_EQ(r->Str("F$"), "12");
  EXPECT_EQ(r->Str("G$"), "word");
  // An automation failure ends the run with the application's message.
  EXPECT_EQ(r->In().err.Last_Line, "16");
  EXPECT_THAT(r->In().err.Last_Composed, HasSubstr("Calc"));
}

}  // namespace
}  // namespace vel
