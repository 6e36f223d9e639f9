// Tests of the run pipeline: comment removal, statement splitting and line numbers, the DATA
// pointer, the run loop (trace, line budget, Reexecuter) and hostile sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "host/errors.h"
#include "host/pipeline.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

using test::ProgramRun;
using test::RecordingDesktop;
using Lines = std::vector<std::string>;

// Runs the preparation steps of Lance_Programme on a source.
struct Prepared {
  RecordingDesktop desk;
  Interpreter in{desk};
  explicit Prepared(Lines source) {
    in.host.Source = std::move(source);
    // Comments are removed before the split, since Prepare_Lignes would keep the text after a
    // colon as a statement. The removal must empty a comment line and not erase it: source numbers
    // are counted from positions, as in CommentLines, where Z=1 keeps number 6 after five
    // comments.
    Supprime_REM(in.host.Source);
    Supprime_Apostrophe(in.host.Source);
    Prepare_Lignes(in);
  }
};

// lines and numbers are parallel: numbers[i] is the source line, counted from 1, that lines[i]
// came from. Statements split from one line repeat its number.
struct Prep_Case {
  const char* name;
  Lines source;
  Lines lines;
  Lines numbers;
};

class Preparation : public ::testing::TestWithParam<Prep_Case> {};

TEST_P(Preparation, GivesLinesAndSourceNumbers) {
  const Prep_Case& c = GetParam();
  Prepared p(c.source);
  EXPECT_EQ(p.in.run.Lignes, c.lines);
  EXPECT_EQ(p.in.run.Numeros_Lignes, c.numbers);
}

// REM and the apostrophe count as comments only when a blank or the end of the line follows, hence
// REMARK=1 and 'note stay. A one-line IF is opened up only when the line also has a colon that can
// split; each THEN then adds one END_IF at the end, so two nested IFs close with two. A colon at
// the very end does not split, which is what keeps labels such as START: whole.
INSTANTIATE_TEST_SUITE_P(
    Sources, Preparation,
    ::testing::Values(
        Prep_Case{"ThreeLineExample", {"A=1: B=2", "", "PRINT A"}, {"A=1", "B=2", "PRINT A"}, {"1", "1", "3"}},
        Prep_Case{"ColonInsideLiteral", {"PRINT \"a:b\""}, {"PRINT \"a:b\""}, {"1"}},
        Prep_Case{"ColonBetweenLiterals", {"PRINT \"a:b\" : PRINT \":\""}, {"PRINT \"a:b\"", "PRINT \":\""}, {"1", "1"}},
        Prep_Case{"RemAfterColon", {"X=1 : REM note: more"}, {"X=1"}, {"1"}},
        Prep_Case{"ApostropheAfterColon", {"X=1 : ' note"}, {"X=1"}, {"1"}},
        Prep_Case{"ApostropheWithoutColonStays", {"X=1 ' note"}, {"X=1 ' note"}, {"1"}},
        Prep_Case{"CommentLines",
                  {"REM", "  rem a note", "'", "' note", "\tREM x: y=1", "Z=1"}, {"Z=1"}, {"6"}},
        Prep_Case{"NotComments",
                  {"REMARK=1", "'note", "PRINT \"x: REM y\"", "A=1 REM x"},
                  {"REMARK=1", "'note", "PRINT \"x: REM y\"", "A=1 REM x"}, {"1", "2", "3", "4"}},
        // "REM " anywhere before the colon keeps the line whole, even inside a longer word.
        Prep_Case{"RemWordBeforeColonBlocksSplit", {"PRINT THEOREM 1: X=2"}, {"PRINT THEOREM 1: X=2"}, {"1"}},
        Prep_Case{"SingleLineIfWithColons",
                  {"X=0", "IF A=1 THEN B=2: C=3"}, {"X=0", "IF A=1", "B=2", "C=3", "END_IF"},
                  {"1", "2", "2", "2", "2"}},
        Prep_Case{"SingleLineIfKeepsCase", {"if a=1 then b=2 :c=3"}, {"if a=1", "b=2", "c=3", "END_IF"},
                  {"1", "1", "1", "1"}},
        Prep_Case{"NestedSingleLineIf", {"IF A THEN IF B THEN C: D"},
                  {"IF A", "IF B", "C", "D", "END_IF", "END_IF"}, {"1", "1", "1", "1", "1", "1"}},
        Prep_Case{"SingleLineIfWithoutColon", {"IF A=1 THEN B=2"}, {"IF A=1 THEN B=2"}, {"1"}},
        Prep_Case{"ThenInsideLiteral", {"PRINT \" THEN \": X=1"}, {"PRINT \" THEN \"", "X=1"}, {"1", "1"}},
        Prep_Case{"LabelKeepsColon", {"START:"}, {"START:"}, {"1"}},
        Prep_Case{"TrailingColonNeverSplits", {"A=1:B=2:"}, {"A=1", "B=2:"}, {"1", "1"}},
        Prep_Case{"TrimsEachStatement", {"  A=1  :\t B=2 \t"}, {"A=1", "B=2"}, {"1", "1"}},
        Prep_Case{"EmptyStatementsVanish", {"A=1: :B=2"}, {"A=1", "B=2"}, {"1", "1"}},
        Prep_Case{"BlankAndTabLines", {"   ", "\t\t", " \t ", "", "Q=1"}, {"Q=1"}, {"5"}},
        Prep_Case{"UnclosedQuoteProtectsRest", {"PRINT \"a: B=1"}, {"PRINT \"a: B=1"}, {"1"}}),
    [](const auto& p) { return std::string(p.param.name); });

// The function cuts off one statement per call, leaves it in line and puts the remainder in rest.
// Neither part is trimmed here; that is left to the caller.
TEST(SepareInstructions, ThenRuleRewritesTheLine) {
  Text line = "IF A=1 THEN B=2: C=3", rest;
  ASSERT_TRUE(Separe_Instructions(line, rest));
  EXPECT_EQ(line, "IF A=1 ");
  // THEN behaves as if replaced by a colon and three blanks: with the blank that followed it, four
  // stand before B=2. The END_IF added at the end is split off by a later call like any other
  // statement.
  EXPECT_EQ(rest, "    B=2: C=3:END_IF");

  line = "A=1:B=2";
  ASSERT_TRUE(Separe_Instructions(line, rest));
  EXPECT_EQ(line, "A=1");
  EXPECT_EQ(rest, "B=2");

  line = "NAME:";
  // False means there is nothing to split, and line must come back unchanged.
  EXPECT_FALSE(Separe_Instructions(line, rest));
  EXPECT_EQ(line, "NAME:");
}

// The first case passes over a bare DATA and takes index 2, in spite of its lower case, with the
// blanks around its values trimmed. DATAX and a DATA in the middle of a statement do not count.
TEST(CherchePremierData, FindsFirstDataLine) {
  struct Case { Lines lines; bool present; int32_t index; const char* text; };
  const Case cases[] = {
      {{"X=1", "DATA", "data  1, \"a\" ", "DATA 3"}, true, 2, "1, \"a\""},
      {{"DATA 7"}, true, 0, "7"},
      {{"DATAX 1", "X=DATA 1"}, false, 0, ""},
      {{}, false, 0, ""},
  };
  for (const Case& c : cases) {
    Prepared p({});
    p.in.run.Lignes = c.lines;
    // Starting from the opposite value makes the check fail if the search leaves the flag
    // unwritten.
    p.in.run.DATA_Present = !c.present;
    Cherche_Premier_DATA(p.in);
    EXPECT_EQ(p.in.run.DATA_Present, c.present);
    EXPECT_EQ(p.in.run.Premiere_Ligne_DATA, c.index);
    // The first DATA line is recorded twice: the Premiere and Premier fields hold the start, and
    // Ligne_DATA, Texte_DATA and Position_DATA form the read position, which begins at the same
    // place.
    EXPECT_EQ(p.in.run.Ligne_DATA, c.index);
    EXPECT_EQ(p.in.run.Premier_Texte_DATA, c.text);
    EXPECT_EQ(p.in.run.Texte_DATA, c.text);
    EXPECT_EQ(p.in.run.Position_DATA, 0u);
  }
}

// QOX is the statement that does nothing: these runs exercise the loop alone.
TEST(RunLoop, RunsEveryLineAndLeavesArretClearAtTheEnd) {
  ProgramRun r;
  r.Run("QOX\n\nQOX : QOX\nQOX");
  // The source gives four prepared lines, 0 to 3. A run that ends normally leaves Ligne_Courante
  // one past the last, at 4.
  EXPECT_EQ(r.In().run.Derniere_Ligne, 3);
  EXPECT_EQ(r.In().run.Ligne_Courante, 4);
  EXPECT_EQ(r.In().Lines_Executed, 4u);
  EXPECT_FALSE(r.In().run.Arret);
  EXPECT_EQ(r.Desk().Main_Shown, 1);
  EXPECT_EQ(r.Desk().Terminate_Status, -1);
}

TEST(RunLoop, LineBudgetStopsTheRun) {
  ProgramRun r;
  r.In().Line_Budget = 3;
  r.Run("QOX\nQOX\nQOX\nQOX\nQOX");
  EXPECT_EQ(r.In().Lines_Executed, 3u);
  EXPECT_EQ(r.In().run.Ligne_Courante, 3);
  EXPECT_TRUE(r.In().run.Arret);
}

// The checks run in order and the first error ends the pipeline: IF is checked before FOR.
TEST(RunLoop, StructureErrorStopsBeforeTheFirstLine) {
  ProgramRun r;
  r.Run("QOX\nFOR I=1 TO 2\nIF 1=1\nQOX");
  EXPECT_EQ(r.Error(), 6);
  EXPECT_EQ(r.Message(), "(6) More IF than END_IF");
  // The structure checks cover the whole program before the loop starts, so even the valid first
  // QOX is not run.
  EXPECT_EQ(r.In().Lines_Executed, 0u);
  EXPECT_TRUE(r.In().run.Arret);
  EXPECT_EQ(r.Desk().Terminate_Status, 1);
}

TEST(RunLoop, EmptyProgramRunsNothing) {
  ProgramRun r;
  r.Run("REM nothing\n   \n' at all");
  EXPECT_TRUE(r.In().run.Lignes.empty());
  // With no prepared lines the last index is -1, so the loop has nothing to enter. The main window
  // is still shown, and no terminate is requested.
  EXPECT_EQ(r.In().run.Derniere_Ligne, -1);
  EXPECT_EQ(r.In().Lines_Executed, 0u);
  EXPECT_EQ(r.Desk().Main_Shown, 1);
  EXPECT_EQ(r.Desk().Terminate_Status, -1);
}

std::string Read_File(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(RunLoop, TraceWritesEveryExecutedLineThenTraceOff) {
  ProgramRun r;
  r.Run("QOX\n\nQOX : QOX");
  Interpreter& in = r.In();
  const std::string path = test::Scratch_Path("pipeline_trace.txt");
  in.err.Fichier_Trace = std::fopen(path.c_str(), "wb");
  ASSERT_NE(in.err.Fichier_Trace, nullptr);
  in.err.Trace_Active = true;
  in.run.Ligne_Courante = 0;
  // Texte_Ligne is the text of the current line and has to be set together with Ligne_Courante
  // when the position is moved by hand.
  in.run.Texte_Ligne = in.run.Lignes[0];
  Execute_Programme(in);
  EXPECT_FALSE(in.err.Trace_Active);
  EXPECT_EQ(in.err.Fichier_Trace, nullptr);
  const std::string stamp = "22/12/2026|01:02:03";
  EXPECT_EQ(Read_File(path), stamp + "->line=1\n" + stamp + "->line=3\n" + stamp + "->line=3\n" + stamp +
                                 "*** TRACE OFF ***\n");
  std::remove(path.c_str());
}

// One extra execution only: the IF run because of Reexecuter may set it again, and that
// second statement is not run.
TEST(RunLoop, ReexecuterGivesOneExtraExecution) {
  struct Case { const char* program; double a; };
  // None of these lines has a colon, so preparation leaves each IF whole and its THEN part needs
  // the extra execution. In the second case that execution is spent on the inner IF, and A stays
  // 0.
  const Case cases[] = {
      {"DIM A\nIF 1=1 THEN A=5", 5},
      {"DIM A\nIF 1=1 THEN IF 1=1 THEN A=5", 0},
      {"DIM A\nIF 1=0 THEN A=5", 0},
  };
  for (const Case& c : cases) {
    auto r = test::Run_Program(c.program);
    EXPECT_EQ(r->Error(), 0) << c.program;
    EXPECT_EQ(r->Real("A"), c.a) << c.program;
  }
}

// Invariants of any preparation: lines trimmed and not empty, one number per line, numbers
// in source order and within the source.
void Expect_Well_Formed(const Interpreter& in, size_t source_lines) {
  // ASSERT leaves only this helper, not the test that called it; here it keeps the loop from
  // indexing two lists of different lengths.
  ASSERT_EQ(in.run.Lignes.size(), in.run.Numeros_Lignes.size());
  long previous = 0;
  for (size_t i = 0; i < in.run.Lignes.size(); ++i) {
    const Text& l = in.run.Lignes[i];
    ASSERT_FALSE(l.empty());
    // The cast matters where char is signed: bytes from 128 up would be negative and fail the
    // comparison, although only codes up to 32 count as blanks.
    ASSERT_GT(static_cast<unsigned char>(l.front()), 32);
    ASSERT_GT(static_cast<unsigned char>(l.back()), 32);
    const long n = std::stol(in.run.Numeros_Lignes[i]);
    // Equal numbers are allowed, because several statements can come from one source line.
    ASSERT_GE(n, previous);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, static_cast<long>(source_lines));
    previous = n;
  }
}

double Seconds_Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The preparation loop exactly as described, on copies, through Separe_Instructions.
void Reference_Prepare(const Lines& source, Lines& lines, Lines& numbers) {
  for (size_t k = 0; k < source.size(); ++k) {
    Text t = source[k];
    while (!t.empty()) {
      Text rest;
      t = Trim(t);
      const bool split = Separe_Instructions(t, rest);
      // The split can leave blanks at the end, as in "IF A=1 ", so the first part is trimmed
      // again. If it is then empty it is dropped, but the loop still goes on with rest.
      if (split) t = Trim(t);
      if (!t.empty()) {
        lines.push_back(t);
        numbers.push_back(std::to_string(k + 1));
      }
      if (!split) break;
      t = rest;
    }
  }
}

// Junk made of the pieces the splitter reacts to, raw bytes and NULs: the preparation never
// fails, keeps its invariants and agrees with the literal loop.
TEST(HostileSource, JunkAgreesWithTheLiteralLoop) {
  // The fixed seed gives the same junk on each run, so a failure can be repeated.
  std::mt19937 gen(12345);
  const std::string pieces[] = {" THEN ", "then ", "IF ", ":", ":", "\"", " ", "\t", "REM ", "rem", "' ",
                                "'", "X", "=1", std::string(1, '\0'), "\xFF", "\x80"};
  Lines source;
  for (int k = 0; k < 3000; ++k) {
    std::string line;
    const int count = static_cast<int>(gen() % 40);
    for (int j = 0; j < count; ++j)
      line += (gen() % 4 == 0) ? std::string(1, static_cast<char>(gen() % 256)) : pieces[gen() % std::size(pieces)];
    source.push_back(line);
  }
  Prepared p(source);
  Expect_Well_Formed(p.in, source.size());
  Lines lines, numbers;
  // The reference starts from the source as stored after comment removal, which means
  // Prepare_Lignes must leave host.Source unchanged.
  Reference_Prepare(p.in.host.Source, lines, numbers);
  EXPECT_EQ(p.in.run.Lignes, lines);
  EXPECT_EQ(p.in.run.Numeros_Lignes, numbers);
  // Guards the test itself: the junk must reach the THEN rule often enough for the agreement to
  // mean something.
  EXPECT_GT(std::count(lines.begin(), lines.end(), "END_IF"), 100);
}

// Long lines built to defeat a naive splitter: many statements, many nested THENs, a long
// literal, and a 10 MB source of ordinary lines. Quadratic work would take minutes.
TEST(HostileSource, LongLinesAndLargeSourcesStayFast) {
  std::string colons, thens, literal = "PRINT \"", mixed;
  while (colons.size() < 100000) colons += "A=1:";
  while (thens.size() < 100000) thens += "IF A THEN ";
  // This is the only colon in the line. Without it none of the 10000 THENs would be opened up and
  // the line would stay in one piece.
  thens += "B: C";
  while (literal.size() < 100000) literal += "x:\"REM \"";
  while (mixed.size() < 100000) mixed += "IF X THEN Y: Z ";
  Lines big;
  for (size_t total = 0; total < 10'000'000; total += 40) big.push_back("X = X + 1 : PRINT \"a:b\" : ' note");

  // The clock starts after the sources are built, so only preparation and its checks are timed.
  const auto t0 = std::chrono::steady_clock::now();
  Prepared a({colons});
  // 100000 characters of "A=1:" make 25000 statements; the last keeps its colon because nothing
  // follows it.
  EXPECT_EQ(a.in.run.Lignes.size(), 25000u);
  EXPECT_EQ(a.in.run.Lignes.back(), "A=1:");
  Prepared b({thens});
  // 10000 IF lines, B, C and 10000 END_IF lines make 20002, so the last IF stands at index 9999
  // and B at 10000.
  ASSERT_EQ(b.in.run.Lignes.size(), 20002u);
  EXPECT_EQ(b.in.run.Lignes[9999], "IF A");
  EXPECT_EQ(b.in.run.Lignes[10000], "B");
  EXPECT_EQ(b.in.run.Lignes[10001], "C");
  EXPECT_EQ(b.in.run.Lignes.back(), "END_IF");
  Prepared c({literal, mixed});
  // Each colon of this literal falls inside quotes and each REM outside them, so the line must
  // come through whole.
  EXPECT_EQ(c.in.run.Lignes.front(), literal);
  Expect_Well_Formed(c.in, 2);
  Prepared d(big);
  Expect_Well_Formed(d.in, big.size());
  // Every line yields two statements: the colon inside "a:b" does not split, and the comment is
  // gone.
  EXPECT_EQ(d.in.run.Lignes.size(), 2 * big.size());
  EXPECT_LT(Seconds_Since(t0), 20.0);
}

}  // namespace
}  // namespace vel
