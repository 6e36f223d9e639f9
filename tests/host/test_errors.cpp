// Tests of numbered errors: message tables, composition in both languages, the three ways an
// untrapped error reaches the user, the trap, and the trace lines of an error.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>

#include "exec/run_reset.h"
#include "host/errors.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

using test::RecordingDesktop;

// An interpreter positioned on prepared line 1, which came from source line 12.
struct Raising {
  // Declared ahead of in on purpose: members are built in declaration order, and in is constructed
  // from desk.
  RecordingDesktop desk;
  Interpreter in{desk};
  Raising() {
    // Lignes and Numeros_Lignes run in parallel. With Ligne_Courante at 1 the index, the prepared
    // line and the source number all differ, so an expected "12" can only come from
    // Numeros_Lignes[1].
    in.run.Lignes = {"X=1", "Y=2"};
    in.run.Numeros_Lignes = {"3", "12"};
    in.run.Ligne_Courante = 1;
  }
  // The cases give the number the user sees; the raise names it through its enumeration.
  void Runtime(int32_t n) { EXPECT_THROW(Erreur_Execution(in, static_cast<Err>(n)), StatementAbort); }
  // Both helpers expect StatementAbort whether or not a trap is set: the throw only leaves the
  // current statement, and the tests then read from the interpreter's state whether the run stops
  // or goes on.
  void Structure(int32_t n) { EXPECT_THROW(Erreur_Structure(in, static_cast<StructErr>(n)), StatementAbort); }
};

std::string Read_File(const std::string& path) {
  // Binary mode keeps the bytes as written, because the expected traces are compared exactly, with
  // line ends and single-byte accented characters.
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The texts are single-byte, so \xEA stands for one accented letter. A number without a row, such
// as 0 or 162 in the run-time table, gives an empty text instead of failing.
TEST(MessageTables, HoldBothLanguagesAndOnlyTheirNumbers) {
  EXPECT_EQ(Runtime_Message(24, Language::English), "Not correct expression : error in parameter number");
  EXPECT_EQ(Runtime_Message(25, Language::French), "Il manque \"=\"");
  EXPECT_EQ(Runtime_Message(73, Language::English), "Value must be between greater than 1");
  EXPECT_EQ(Runtime_Message(73, Language::French), "La valeur doit \xEAtre comprise entre 1 et 30");
  EXPECT_EQ(Runtime_Message(161, Language::French), "R\xE9pertoire inconnu");
  EXPECT_EQ(Structure_Message(5, Language::English), "More END_IF than IF");
  EXPECT_EQ(Structure_Message(27, Language::French),
            "Trop de GOSUB ou d'EVENEMENTS imbriqu\xE9s (plus de 1000)");
  for (int32_t gap : {0, 23, 32, 43, 71, 142, 148, 162}) EXPECT_EQ(Runtime_Message(gap, Language::English), "") << gap;
  for (int32_t gap : {4, 11, 24, 28}) EXPECT_EQ(Structure_Message(gap, Language::French), "") << gap;
}

// Every row of both tables: both texts present, a number used once in its table, and the
// lookup by number finding that row's texts.
TEST(MessageTables, EveryErrorHasBothTextsAndItsOwnNumber) {
  struct Table {
    const char* name;
    std::span<const ErrorRow> rows;
    Text (*look_up)(int32_t, Language);
  };
  // Lambdas without captures convert to the plain function pointer in Table, which lets one loop
  // check two lookups.
  const Table tables[] = {
      {"run-time", Runtime_Error_Rows(), [](int32_t n, Language l) { return Runtime_Message(n, l); }},
      {"structure", Structure_Error_Rows(), [](int32_t n, Language l) { return Structure_Message(n, l); }},
  };
  for (const Table& t : tables) {
    // Without this check an empty table would pass, since the loop below would have nothing to
    // compare.
    EXPECT_FALSE(t.rows.empty()) << t.name;
    std::set<int32_t> numbers;
    for (const ErrorRow& row : t.rows) {
      SCOPED_TRACE(std::string(t.name) + " " + row.Name);
      EXPECT_NE(std::string(row.English), "");
      EXPECT_NE(std::string(row.French), "");
      // insert reports false in second when the number is already in the set, which is how a
      // duplicate shows. The set is made anew for each table because both tables use some of the
      // same numbers, 28 excepted or not.
      EXPECT_TRUE(numbers.insert(row.Number).second) << "number " << row.Number << " used twice";
      EXPECT_EQ(t.look_up(row.Number, Language::English), row.English);
      EXPECT_EQ(t.look_up(row.Number, Language::French), row.French);
    }
  }
}

enum class Mode { Stand_Alone, Editor };

struct Delivery_Case {
  const char* name;
  bool structure;
  int32_t number;
  Language lang;
  Mode mode;
  const char* detail;
  const char* message;   // Message_Erreur afterwards
  // In the Editor cases no box opens, and this field holds the text expected on the error stream
  // instead.
  const char* box;       // stand-alone box text ("" when no box)
  const char* editor;    // text sent to the editor ("" when none)
};

class Delivery : public ::testing::TestWithParam<Delivery_Case> {};

// Each case raises one untrapped error and checks everything it leaves behind: the message, the
// stop of the run, the Last_ fields, and the single channel the text went to. Mode_Autonome
// decides between a box and the editor.
TEST_P(Delivery, ComposesAndDeliversOnce) {
  const Delivery_Case& c = GetParam();
  Raising r;
  r.in.err.Langue = c.lang;
  r.in.host.Mode_Autonome = c.mode == Mode::Stand_Alone;
  r.in.eval.Evaluation_Detail = c.detail;
  if (c.structure) r.Structure(c.number); else r.Runtime(c.number);

  EXPECT_EQ(r.in.err.Message_Erreur, c.message);
  EXPECT_TRUE(r.in.run.Arret);
  EXPECT_EQ(r.desk.Terminate_Status, 1);
  EXPECT_EQ(r.in.err.Last_Number, c.number);
  EXPECT_EQ(r.in.err.Last_Was_Structure, c.structure);
  EXPECT_EQ(r.in.err.Last_Line, c.structure ? "-1" : "12");
  EXPECT_EQ(r.in.err.Last_Composed, "(" + std::to_string(c.number) + ") " + c.message);
  // Numero_Erreur stays 0 here because no trap took the error; the Trap test below shows it
  // filled. Last_Number is set in both situations.
  EXPECT_EQ(r.in.err.Numero_Erreur, 0);
  if (c.mode == Mode::Stand_Alone) {
    // ASSERT rather than EXPECT, because the next lines index element 0 and must not run on an
    // empty list.
    ASSERT_EQ(r.desk.Boxes.size(), 1u);
    EXPECT_EQ(r.desk.Boxes[0].Text, c.box);
    EXPECT_EQ(r.desk.Boxes[0].Icon, BoxIcon::Error);
    EXPECT_TRUE(r.desk.Editor_Texts.empty());
    EXPECT_EQ(r.desk.Error_Stream, "");
  } else {
    EXPECT_TRUE(r.desk.Boxes.empty());
    ASSERT_EQ(r.desk.Editor_Texts.size(), 1u);
    EXPECT_EQ(r.desk.Editor_Texts[0], c.editor);
    // Unattended: the stand-alone text also goes to the error stream.
    EXPECT_EQ(r.desk.Error_Stream, std::string(c.box) + "\n");
  }
}

// The French literals are cut after \xE9 because a hex escape takes every hex digit that follows:
// the c of "clar" and the final e would otherwise join the number. The details show the two kinds
// of message: 28 ignores its detail, while 29 adds "Division by zero" after the colon and 52 keeps
// its colon with nothing behind it.
INSTANTIATE_TEST_SUITE_P(
    Errors, Delivery,
    ::testing::Values(
        Delivery_Case{"RuntimeEnglishBox", false, 28, Language::English, Mode::Stand_Alone, "ignored",
                      "Not defined variable (DIM)", "(28) Not defined variable (DIM). Line : 12", ""},
        Delivery_Case{"RuntimeFrenchBox", false, 28, Language::French, Mode::Stand_Alone, "",
                      "Variable non d\xE9" "clar\xE9" "e (DIM)",
                      "(28) Variable non d\xE9" "clar\xE9" "e (DIM). Line : 12", ""},
        Delivery_Case{"RuntimeFrenchEditor", false, 28, Language::French, Mode::Editor, "",
                      "Variable non d\xE9" "clar\xE9" "e (DIM)",
                      "(28) Variable non d\xE9" "clar\xE9" "e (DIM). Line : 12",
                      "12/(28) Variable non d\xE9" "clar\xE9" "e (DIM)"},
        Delivery_Case{"DetailAfterColonText", false, 29, Language::English, Mode::Editor, "Division by zero",
                      "Not correct arithmetic expression : Division by zero",
                      "(29) Not correct arithmetic expression : Division by zero. Line : 12",
                      "12/(29) Not correct arithmetic expression : Division by zero"},
        Delivery_Case{"EmptyDetailKeepsColon", false, 52, Language::French, Mode::Stand_Alone, "",
                      "Expression string incorrecte : ", "(52) Expression string incorrecte : . Line : 12", ""},
        Delivery_Case{"StructureBoxHasNoLine", true, 6, Language::English, Mode::Stand_Alone, "",
                      "More IF than END_IF", "(6) More IF than END_IF", ""},
        Delivery_Case{"StructureEditor", true, 27, Language::English, Mode::Editor, "",
                      "Too much nested GOSUB or EVENTS (more than 1000)",
                      "(27) Too much nested GOSUB or EVENTS (more than 1000)",
                      "-1/(27) Too much nested GOSUB or EVENTS (more than 1000)"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Trap, JumpsToTheTrapLineAndKeepsRunning) {
  struct Case { bool structure; int32_t number; const char* line; const char* message; };
  const Case cases[] = {
      {false, 28, "12", "Not defined variable (DIM)"},
      {true, 27, "-1", "Too much nested GOSUB or EVENTS (more than 1000)"},
  };
  for (const Case& c : cases) {
    Raising r;
    r.in.host.Mode_Autonome = true;
    r.in.err.Piege_Actif = true;
    r.in.err.Ligne_Piege = 0;
    if (c.structure) r.Structure(c.number); else r.Runtime(c.number);
    EXPECT_EQ(r.in.err.Numero_Erreur, c.number);
    EXPECT_EQ(r.in.err.Ligne_Erreur, c.line);
    EXPECT_EQ(r.in.err.Message_Erreur, c.message);
    EXPECT_EQ(r.in.err.Last_Number, c.number);
    EXPECT_EQ(r.in.run.Ligne_Courante, 0);
    EXPECT_TRUE(r.in.err.Piege_Actif);
    EXPECT_FALSE(r.in.run.Arret);
    EXPECT_TRUE(r.desk.Boxes.empty());
    EXPECT_EQ(r.desk.Terminate_Status, -1);
  }
}

// The test opens the trace file itself, so no TRACE ON line is expected. Closing belongs to
// Ferme_Trace, which TearDown calls again even when the error has already closed the file; it has
// to accept a null Fichier_Trace.
class TraceOfError : public ::testing::Test {
 protected:
  Raising r;
  std::string path = test::Scratch_Path("errors_trace.txt");
  // The exact comparisons below hold only while the interpreter under test sees this fixed date
  // and time.
  const std::string stamp = "22/12/2026|01:02:03";
  void SetUp() override {
    r.in.host.Mode_Autonome = true;
    r.in.err.Fichier_Trace = std::fopen(path.c_str(), "wb");
    ASSERT_NE(r.in.err.Fichier_Trace, nullptr);
    r.in.err.Trace_Active = true;
  }
  void TearDown() override {
    Ferme_Trace(r.in, false);
    std::remove(path.c_str());
  }
};

// The error line comes first and the closing line second, and the file is closed by the time the
// raise returns, so it can be read at once. The literal is cut after \xB0 because the 2 of 28
// would be read as part of the hex escape.
TEST_F(TraceOfError, UntrappedErrorEndsTheTrace) {
  r.Runtime(28);
  EXPECT_FALSE(r.in.err.Trace_Active);
  EXPECT_EQ(r.in.err.Fichier_Trace, nullptr);
  EXPECT_EQ(Read_File(path), stamp + "*** ERROR n\xB0" "28: Not defined variable (DIM)\n" + stamp +
                                 "*** ERROR TRACE OFF ***\n");
}

TEST_F(TraceOfError, TrappedErrorKeepsTracing) {
  r.in.err.Piege_Actif = true;
  r.Runtime(30);
  EXPECT_TRUE(r.in.err.Trace_Active);
  // A trapped error leaves the file open, so it is closed by hand before reading; otherwise
  // buffered lines might not have reached the disk. This close ends with TRACE OFF, not ERROR
  // TRACE OFF.
  Ferme_Trace(r.in, false);
  EXPECT_EQ(Read_File(path), stamp + "*** ERROR n\xB0" "30: Array index overflow or underflow\n" + stamp +
                                 "*** TRACE OFF ***\n");
}

// Only run-time errors leave lines in the trace. A structure error still closes the file and
// clears Trace_Active, without even a closing line.
TEST_F(TraceOfError, StructureErrorWritesNothingButClosesTheFile) {
  r.Structure(6);
  EXPECT_FALSE(r.in.err.Trace_Active);
  EXPECT_EQ(r.in.err.Fichier_Trace, nullptr);
  EXPECT_EQ(Read_File(path), "");
}

// Trace_Active is set while no file is open, so writing and closing must each test the file
// pointer and not rely on the flag.
TEST(Trace, CloseIsSafeWithoutAFile) {
  RecordingDesktop desk;
  Interpreter in(desk);
  in.err.Trace_Active = true;
  Ecrit_Trace(in, "->line=1");
  Ferme_Trace(in, true);
  EXPECT_FALSE(in.err.Trace_Active);
}

// The language is a setting that outlives a run: the reset must leave Langue alone, or
// ERROR_FRENCH would last for one program only.
TEST(Language, SurvivesTheReset) {
  RecordingDesktop desk;
  Interpreter in(desk);
  in.err.Langue = Language::French;
  Init_Analyseur_De_Ligne(in);
  EXPECT_EQ(in.err.Langue, Language::French);
}

// Whole programs: these need the dispatcher and the statements of the trap, labels,
// language and trace.
TEST(ErrorPrograms, TrapGivesNumberLineAndType) {
  test::ProgramRun r;
  // A trap whose handler fails again loops for ever: the budget ends such a run.
  r.In().Line_Budget = 1000;
  r.Run(
      "DIM N, L, T$\n"
      "LABEL OOPS\n"
      "ON_ERROR_GOTO OOPS\n"
      "N = 1\n"
      "\n"
      "\n"
      "B = 2\n"
      "END\n"
      "OOPS:\n"
      "N = ERROR_NUMBER\n"
      "L = ERROR_LINE\n"
      "T$ = ERROR_TYPE$\n");
  // Eight lines is far below the budget of 1000, so the handler ran once and the program ended by
  // itself.
  EXPECT_EQ(r.In().Lines_Executed, 8u);
  EXPECT_EQ(r.Real("N"), 28);
  // B = 2 is the seventh line of the source with the two blank lines counted. Its index among the
  // prepared lines would be 4, so the 7 shows that ERROR_LINE gives source numbers.
  EXPECT_EQ(r.Real("L"), 7);
  EXPECT_EQ(r.Str("T$"), "Not defined variable (DIM)");
  EXPECT_TRUE(r.Desk().Boxes.empty());
}

// The first run only switches the language. The second is a new program on the same interpreter,
// and its undeclared B must still be reported in French.
TEST(ErrorPrograms, FrenchSurvivesANewRun) {
  test::ProgramRun r;
  r.Run("ERROR_FRENCH\nEND");
  r.Run("QOX\nB = 1");
  EXPECT_EQ(r.Message(), "(28) Variable non d\xE9" "clar\xE9" "e (DIM). Line : 2");
}

TEST(ErrorPrograms, TraceOfAFailedRunEndsWithTheErrorLines) {
  const std::string path = test::Scratch_Path("errors_program_trace.txt");
  auto r = test::Run_Program("TRACE_ON \"" + path + "\"\nQOX\nB = 1\nQOX");
  const std::string stamp = "22/12/2026|01:02:03";
  EXPECT_EQ(Read_File(path), stamp + "*** TRACE ON ***\n" + stamp + "->line=2\n" + stamp + "->line=3\n" + stamp +
                                 "*** ERROR n\xB0" "28: Not defined variable (DIM)\n" + stamp +
                                 "*** ERROR TRACE OFF ***\n");
  EXPECT_EQ(r->Message(), "(28) Not defined variable (DIM). Line : 3");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace vel
