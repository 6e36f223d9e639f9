// Structure checks: the errors they raise (with the line they report) on whole programs, and
// the tables they build, read straight after running the six checks on prepared lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/interpreter.h"
#include "host/structure_checks.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

using test::ErrorCase;

class StructureErrors : public ::testing::TestWithParam<ErrorCase> {};

// The added MESSAGE is the program's last line, so its box would show that execution had started.
// An error from a check must leave no such box.
TEST_P(StructureErrors, StopTheProgramBeforeItRuns) {
  const ErrorCase& c = GetParam();
  auto r = test::Run_Program(c.program + "\nMESSAGE \"ran\"");
  EXPECT_EQ(r->Error(), c.error);
  // Errors about unbalanced blocks or bad CASE values report -1, while errors in a SUB declaration
  // report its line counted from 1.
  EXPECT_EQ(r->In().err.Last_Line, c.line);
  for (const auto& box : r->Desk().Boxes) EXPECT_NE(box.Text, "ran");
}

// ELSE lines are weighed against block IFs, so two for a single IF give error 7. A CASE value must
// be a plain integer: a sum, a decimal, a variable or a number too large for 32 bits gives 22, and
// a repeat within the same SELECT gives 23.
INSTANTIATE_TEST_SUITE_P(
    Cases, StructureErrors,
    ::testing::Values(
        ErrorCase{"IF A=1\nEND_IF\nEND_IF", 5, "-1"},
        ErrorCase{"IF A=1\nELSE", 6, "-1"},
        ErrorCase{"IF A=1\nELSE\nELSE\nEND_IF", 7, "-1"},
        // The IF check comes first: its error wins over the FOR one.
        ErrorCase{"FOR I=1 TO 2\nIF A=1", 6, "-1"},
        ErrorCase{"NEXT I", 9, "-1"},
        ErrorCase{"FOR I=1 TO 2", 10, "-1"},
        // A NEXT without variable does not close a FOR.
        ErrorCase{"FOR I=1 TO 2\nNEXT", 10, "-1"},
        ErrorCase{"END_WHILE", 12, "-1"},
        ErrorCase{"WHILE A=1", 13, "-1"},
        ErrorCase{"UNTIL A=1", 16, "-1"},
        ErrorCase{"REPEAT", 17, "-1"},
        ErrorCase{"END_SELECT", 18, "-1"},
        ErrorCase{"SELECT A", 19, "-1"},
        ErrorCase{"SELECT A\nCASE 1+1\nEND_SELECT", 22, "-1"},
        ErrorCase{"SELECT A\nCASE 2.5\nEND_SELECT", 22, "-1"},
        ErrorCase{"SELECT A\nCASE X\nEND_SELECT", 22, "-1"},
        ErrorCase{"SELECT A\nCASE 99999999999\nEND_SELECT", 22, "-1"},
        ErrorCase{"SELECT A\nCASE 3\nCASE 1\nCASE 3\nEND_SELECT", 23, "-1"},
        ErrorCase{"SUB F(A)", 26, "-1"},
        ErrorCase{"END_SUB\nSUB F(A)", 26, "-1"},
        // Errors of SUB declarations are run-time errors on the SUB's own source line.
        ErrorCase{"REM declarations\nSUB F\nEND_SUB", 155, "2"},
        ErrorCase{"END\nSUB ADD(A(5))\nEND_SUB", 155, "2"},
        ErrorCase{"END\nSUB 1F(A)\nEND_SUB", 150, "2"},
        ErrorCase{"END\nSUB F(A)\nEND_SUB\nSUB F(B)\nEND_SUB", 151, "4"},
        ErrorCase{"END\nSUB F(A\nEND_SUB", 48, "2"},
        ErrorCase{"END\nSUB F(A, 1B)\nEND_SUB", 27, "2"},
        ErrorCase{"END\nSUB F(A, A)\nEND_SUB", 35, "2"}));

// Balanced counts are enough for the checks; misplaced partners fail only at run time.
TEST(StructureChecks, BalancedButMisplacedBlocksPass) {
  // END comes first so that the misplaced lines are not executed. "IF X THEN" opens no block and
  // needs no END_IF. For SUB it is enough that an END_SUB follows: F and G both pass with the
  // single one at the end, whereas an END_SUB placed only before its SUB gives error 26 above.
  for (const char* program : {"END\nIF X THEN", "END\nNEXT I\nFOR I=1 TO 2", "END\nEND_SUB\nSUB F()\nEND_SUB",
                              "END\nSUB F(A)\nSUB G(B)\nEND_SUB"}) {
    auto r = test::Run_Program(program);
    EXPECT_EQ(r->Error(), 0) << program;
  }
}

TEST(StructureChecks, SubParametersBecomeVariables) {
  // Names are stored in upper case, and each parameter is prefixed with its SUB's name and "!",
  // which keeps the A of ADD apart from a global A. The suffix sets the kind: $ for text, % for
  // integer, none for real.
  auto r = test::Run_Program("END\nsub Add(A, B$, C%)\nEND_SUB\nSUB NONE()\nEND_SUB");
  ASSERT_EQ(r->Error(), 0);
  Interpreter& in = r->In();
  EXPECT_EQ(in.vars.Variable_Kind("ADD!A"), Kind_Real);
  EXPECT_EQ(in.vars.Variable_Kind("ADD!B$"), Kind_Text);
  EXPECT_EQ(in.vars.Variable_Kind("ADD!C%"), Kind_Integer);
  ASSERT_EQ(in.run.Tableau_Sub.Count, 2);
  const SubEntry& add = in.run.Tableau_Sub.Entries[1];
  EXPECT_EQ(add.Name, "ADD");
  EXPECT_EQ(add.Sub_Line, 1);
  EXPECT_EQ(add.End_Sub_Line, 2);
  ASSERT_EQ(add.Param_Count, 3);
  EXPECT_EQ(add.Param_Names[2], "ADD!B$");
  EXPECT_EQ(add.Param_Kinds[3], Kind_Integer);
  EXPECT_EQ(in.run.Tableau_Sub.Entries[2].Param_Count, 0);
}

// A SUB holds at most 255 parameters; one more is refused rather than stored.
TEST(StructureChecks, SubParameterLimit) {
  for (int count : {255, 256}) {
    std::string list;
    // The number makes every name distinct, since a repeated parameter would raise error 35 and
    // hide the limit being tested.
    for (int i = 0; i < count; ++i) list += (i ? ",P" : "P") + std::to_string(i);
    auto r = test::Run_Program("END\nSUB MANY(" + list + ")\nEND_SUB");
    EXPECT_EQ(r->Error(), count == 255 ? 0 : 155) << count;
  }
}

// Runs the six checks on prepared lines, as the pipeline does, and keeps the interpreter.
class Checked {
 public:
  // A check reports an error by throwing StatementAbort. Catching it here lets the constructor
  // finish, so that a test can read Error(); the checks after the failing one do not run.
  explicit Checked(std::vector<Text> lines) {
    in.run.Lignes = std::move(lines);
    in.run.Ligne_Courante = 0;
    try {
      for (auto check : {Controle_IF, Controle_FOR, Controle_WHILE, Controle_REPEAT, Controle_SELECT})
        check(in);
    } catch (const StatementAbort&) {
    }
  }
  int Error() const { return in.err.Last_Number; }

  // Members are built in the order they are declared, and the interpreter is given the desktop, so
  // desk must stay first.
  test::RecordingDesktop desk;
  Interpreter in{desk};
};

TEST(StructureTables, IfEntriesPairNestedBlocksAndElse) {
  Checked c({"IF A=1", "  if b=1", "ELSE", "END_IF", "else", "end_if", "IF C=1 THEN PRINT 1", "IF X THEN",
             "IF A=1", "ELSE", "ELSE", "END_IF", "IF D=1", "END_IF"});
  ASSERT_EQ(c.Error(), 0);
  const auto& t = c.in.run.Tableau_If;
  ASSERT_EQ(t.Count, 4);
  auto entry = [&](int n) {
    const IfEntry& e = t.Entries[static_cast<size_t>(n)];
    return std::vector<int>{e.If_Line, e.Else_Line, e.End_If_Line};
  };
  EXPECT_EQ(entry(1), (std::vector<int>{0, 4, 5}));
  EXPECT_EQ(entry(2), (std::vector<int>{1, 2, 3}));
  // The later ELSE at depth 0 is the one kept.
  EXPECT_EQ(entry(3), (std::vector<int>{8, 10, 11}));
  EXPECT_EQ(entry(4), (std::vector<int>{12, 0, 13}));
  EXPECT_EQ(c.in.run.Ligne_Courante, 0);
}

TEST(StructureTables, LoopsPairByNesting) {
  Checked c({"FOR I=1 TO 2", "NEXT", "FOR J=1 TO 2", "NEXT X", "NEXT I",
             "WHILE A", "WHILE B", "END_WHILE", "END_WHILE",
             "REPEAT", "REPEAT", "UNTIL A", "UNTIL B", "NEXT K", "FOR K=1 TO 2"});
  ASSERT_EQ(c.Error(), 0);
  const auto& f = c.in.run.Tableau_Boucles_For;
  ASSERT_EQ(f.Count, 3);
  EXPECT_EQ(f.Entries[1].Next_Line, 4);
  EXPECT_EQ(f.Entries[2].Next_Line, 3);
  EXPECT_EQ(f.Entries[3].For_Line, 14);
  // NEXT K stands before its FOR. It balances the count but is not a partner, so Next_Line stays
  // 0.
  EXPECT_EQ(f.Entries[3].Next_Line, 0);
  EXPECT_EQ(f.Entries[1].Step, 1.0);
  EXPECT_TRUE(f.Entries[1].Variable.empty());
  const auto& w = c.in.run.Tableau_While;
  ASSERT_EQ(w.Count, 2);
  EXPECT_EQ(w.Entries[1].End_While_Line, 8);
  EXPECT_EQ(w.Entries[2].End_While_Line, 7);
  const auto& r = c.in.run.Tableau_Repeat;
  ASSERT_EQ(r.Count, 2);
  EXPECT_EQ(r.Entries[1].Until_Line, 12);
  EXPECT_EQ(r.Entries[2].Until_Line, 11);
}

TEST(StructureTables, CaseLinesAndValuesBelongToTheirOwnSelect) {
  // The value 3 appears in all three SELECTs without error 23, because repeats are looked for
  // within one SELECT. "case  12" comes after the nested block and must return to the outer one.
  Checked c({"SELECT A", "CASE 3", "SELECT B", "CASE 3", "CASE -7", "END_SELECT", "case  12", "END_SELECT",
             "SELECT C", "CASE 3", "END_SELECT"});
  ASSERT_EQ(c.Error(), 0);
  const RunState& run = c.in.run;
  ASSERT_EQ(run.Tableau_Select.Count, 3);
  // Gives (line, value) pairs for SELECT s. Both tables are indexed by SELECT, then by CASE, each
  // from 1.
  auto cases = [&](int s) {
    std::vector<std::pair<int, int>> out;
    for (int k = 1; k <= run.Tableau_Select.Entries[static_cast<size_t>(s)].Case_Count; ++k)
      out.emplace_back(run.Lignes_Case[static_cast<size_t>(s)][static_cast<size_t>(k)],
                       run.Valeurs_Case[static_cast<size_t>(s)][static_cast<size_t>(k)]);
    return out;
  };
  EXPECT_EQ(cases(1), (std::vector<std::pair<int, int>>{{1, 3}, {6, 12}}));
  EXPECT_EQ(cases(2), (std::vector<std::pair<int, int>>{{3, 3}, {4, -7}}));
  EXPECT_EQ(cases(3), (std::vector<std::pair<int, int>>{{9, 3}}));
  EXPECT_EQ(run.Tableau_Select.Entries[1].End_Select_Line, 7);
  EXPECT_EQ(run.Tableau_Select.Entries[2].End_Select_Line, 5);
}

// Tables start at a capacity of 40 and grow past it.
TEST(StructureTables, GrowPastTheirInitialCapacity) {
  std::vector<Text> lines;
  for (int i = 0; i < 41; ++i) lines.push_back("IF A=1");
  for (int i = 0; i < 41; ++i) lines.push_back("END_IF");
  lines.push_back("SELECT A");
  for (int i = 0; i < 45; ++i) lines.push_back("CASE " + std::to_string(i));
  lines.push_back("END_SELECT");
  for (int i = 0; i < 41; ++i) lines.push_back("SELECT B");
  for (int i = 0; i < 41; ++i) lines.push_back("END_SELECT");
  Checked c(lines);
  ASSERT_EQ(c.Error(), 0);
  const RunState& run = c.in.run;
  ASSERT_EQ(run.Tableau_If.Count, 41);
  EXPECT_EQ(run.Tableau_If.Entries[41].End_If_Line, 41);
  EXPECT_EQ(run.Tableau_If.Entries[1].End_If_Line, 81);
  EXPECT_EQ(run.Tableau_Select.Entries[1].Case_Count, 45);
  EXPECT_EQ(run.Valeurs_Case[1][45], 44);
  EXPECT_EQ(run.Lignes_Case[1][45], 127);
  ASSERT_EQ(run.Tableau_Select.Count, 42);
  EXPECT_EQ(run.Tableau_Select.Entries[42].End_Select_Line, 170);
}

// A second run with fewer blocks leaves nothing of the first in the tables.
TEST(StructureTables, EachCheckClearsItsTableFirst) {
  Checked c({"IF A=1", "ELSE", "END_IF", "SELECT A", "CASE 1", "END_SELECT"});
  c.in.run.Lignes = {"IF A=1", "END_IF", "SELECT A", "END_SELECT"};
  Controle_IF(c.in);
  Controle_SELECT(c.in);
  EXPECT_EQ(c.in.run.Tableau_If.Count, 1);
  EXPECT_EQ(c.in.run.Tableau_If.Entries[1].Else_Line, 0);
  EXPECT_EQ(c.in.run.Tableau_Select.Entries[1].Case_Count, 0);
  EXPECT_EQ(c.in.run.Lignes_Case[1][1], 0);
}

}  // namespace
}  // namespace vel
