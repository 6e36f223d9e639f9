// Tests of the run-state sizing, the reset before each run and the release at TERMINATE.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "exec/run_reset.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

using test::RecordingDesktop;

// The run state is filled with leftovers, then either reset or released, and each table, flag and
// counter is checked for what the next run would find. Most tests call Init_Analyseur_De_Ligne or
// Liberation_Tableaux_Dynamiques directly on an interpreter that has run no program; the last one
// drives two real programs through the same interpreter. The reset brings tables back to a small
// starting size, whereas the release leaves them with no entries at all. The desktop comes before
// the interpreter because members are built in that order and the interpreter works on it.
struct Fresh {
  RecordingDesktop desk;
  Interpreter in{desk};
};

// Grows every table past its initial capacity, as a large program would.
void Grow_All(RunState& run) {
  // Numbering starts at 1, as slot 0 of these tables is not used for an entry. A hundred entries
  // exceed the starting capacities of 40 and 5 alike.
  for (int32_t n = 1; n <= 100; ++n) {
    run.Tableau_Labels.At_Grow(n).Name = "L" + std::to_string(n);
    run.Tableau_If.At_Grow(n).If_Line = n;
    run.Tableau_Boucles_For.At_Grow(n).For_Line = n;
    run.Tableau_While.At_Grow(n).While_Line = n;
    run.Tableau_Repeat.At_Grow(n).Repeat_Line = n;
    run.Tableau_Select.At_Grow(n).Select_Line = n;
    run.Tableau_Sub.At_Grow(n).Sub_Line = n;
  }
  run.Tableau_Labels.Count = run.Tableau_If.Count = run.Tableau_Sub.Count = 100;
  // The return stack follows the same rule: 200 slots serve a capacity of 199, because slot 0 is
  // extra.
  run.Pile_Retour.resize(200);
  run.Capacite_Retour = 199;
  run.Profondeur_Retour = 150;
  // Only the number is raised here; the CASE tables themselves keep the size they had.
  run.Case_Capacity = 90;
}

TEST(RunReset, CapacitiesStartSmallAgainAtEveryRun) {
  Fresh f;
  RunState& run = f.in.run;
  Grow_All(run);
  Init_Analyseur_De_Ligne(f.in);

  struct Table { const char* name; int32_t capacity; size_t entries; int32_t expected; };
  // These values are copied after the reset, so they show the new sizes. Reading row 1 with at()
  // throws if the CASE table was left without rows, instead of reading outside it.
  const Table tables[] = {
      {"IF", run.Tableau_If.Capacity, run.Tableau_If.Entries.size(), 40},
      {"FOR", run.Tableau_Boucles_For.Capacity, run.Tableau_Boucles_For.Entries.size(), 40},
      {"WHILE", run.Tableau_While.Capacity, run.Tableau_While.Entries.size(), 40},
      {"REPEAT", run.Tableau_Repeat.Capacity, run.Tableau_Repeat.Entries.size(), 40},
      {"SELECT", run.Tableau_Select.Capacity, run.Tableau_Select.Entries.size(), 40},
      {"LABEL", run.Tableau_Labels.Capacity, run.Tableau_Labels.Entries.size(), 40},
      {"SUB", run.Tableau_Sub.Capacity, run.Tableau_Sub.Entries.size(), 5},
      {"RETURN", run.Capacite_Retour, run.Pile_Retour.size(), 5},
      {"CASE", run.Case_Capacity, run.Lignes_Case.at(1).size(), 40},
  };
  for (const Table& t : tables) {
    EXPECT_EQ(t.capacity, t.expected) << t.name;
    // One slot more than the capacity is allocated, so the highest number is a valid index: 41
    // slots for 40, 6 for 5.
    EXPECT_EQ(t.entries, static_cast<size_t>(t.expected) + 1) << t.name;
  }
  // The CASE tables have two dimensions, and the extra slot is needed in both: 41 rows of 41.
  EXPECT_EQ(run.Lignes_Case.size(), 41u);
  EXPECT_EQ(run.Valeurs_Case.size(), 41u);
  EXPECT_EQ(run.Valeurs_Case.at(40).size(), 41u);
  // The label table is emptied: the next LABEL writes entry 1.
  EXPECT_EQ(run.Tableau_Labels.Count, 0);
  // Setting Count to 0 would not be enough; the names of the previous program must be gone from
  // the entries too.
  EXPECT_EQ(run.Tableau_Labels.Entries[1].Name, "");
  EXPECT_EQ(run.Profondeur_Retour, 0);
}

TEST(RunReset, ClearsEverythingARunLeavesBehind) {
  Fresh f;
  Interpreter& in = f.in;
  const std::string path = test::Scratch_Path("reset_trace.txt");
  // From here on fields get values that differ from those expected after the reset, so one that
  // the reset misses fails its check. The source, the host mode and the language are set for the
  // opposite reason: they must come through unchanged.
  in.host.Source = {"PRINT 1"};
  in.host.Mode_Autonome = true;
  in.err.Langue = Language::French;
  in.run.Arret = in.run.Erreur_Separation = in.run.Reexecuter = true;
  in.run.Ligne_Courante = 9;
  in.run.Profondeur_Sub = 3;
  in.run.Dans_Sub = in.run.Dans_Evenement = true;
  in.run.Noms_Sub = {"A", "B"};
  in.run.Parametre[2] = "X";
  in.eval.Evaluation_Failed = true;
  in.eval.Evaluation_Detail = "detail";
  in.eval.Signature = "N+N";
  in.err.Piege_Actif = true;
  in.err.Ligne_Piege = 4;
  in.err.Numero_Erreur = 28;
  in.err.Message_Erreur = "m";
  in.err.Ligne_Erreur = "7";
  in.err.Last_Number = 28;
  // A trace left open by a run is imitated with a really opened file, so the reset has an actual
  // handle to deal with.
  in.err.Fichier_Trace = std::fopen(path.c_str(), "wb");
  ASSERT_NE(in.err.Fichier_Trace, nullptr);
  in.err.Trace_Active = true;
  in.Message_Text = "answer";
  in.Lines_Executed = 77;
  // The values are matched to the fields by position, here and for Targets below, so adding or
  // moving a field in either struct means revising these lists.
  in.events = EventState{true, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, "k", {{4, "PRINT 1"}}, true, {7}, true};
  in.targets = Targets{1, 2, 3, 4, 5, 6, 7, 8};
  in.print.X = 50;
  in.print.Input_Mark = true;

  Init_Analyseur_De_Ligne(in);

  EXPECT_FALSE(in.run.Arret || in.run.Erreur_Separation || in.run.Reexecuter);
  EXPECT_EQ(in.run.Ligne_Courante, 0);
  EXPECT_EQ(in.run.Profondeur_Sub, 0);
  EXPECT_FALSE(in.run.Dans_Sub || in.run.Dans_Evenement);
  EXPECT_TRUE(in.run.Noms_Sub.empty());
  EXPECT_EQ(in.run.Parametre[2], "");
  EXPECT_FALSE(in.eval.Evaluation_Failed);
  EXPECT_EQ(in.eval.Evaluation_Detail, "");
  EXPECT_EQ(in.eval.Signature, "");
  EXPECT_FALSE(in.err.Piege_Actif);
  EXPECT_EQ(in.err.Ligne_Piege, 0);
  EXPECT_EQ(in.err.Numero_Erreur, 0);
  EXPECT_EQ(in.err.Message_Erreur, "");
  EXPECT_EQ(in.err.Ligne_Erreur, "");
  EXPECT_EQ(in.err.Last_Number, 0);
  EXPECT_FALSE(in.err.Trace_Active);
  EXPECT_EQ(in.err.Fichier_Trace, nullptr);
  EXPECT_EQ(in.Message_Text, "");
  EXPECT_EQ(in.Lines_Executed, 0u);

  const EventState& e = in.events;
  EXPECT_FALSE(e.Execution_File);
  EXPECT_EQ(e.Queue_Count, 0);
  EXPECT_TRUE(e.File_Evenements.empty());
  EXPECT_TRUE(e.Pending_Labels.empty());
  EXPECT_FALSE(e.In_Statement || e.Nesting_Overflow);
  // The remembered event numbers go back to -1, while the key codes go back to 0; the two groups
  // must not be reset alike.
  for (int32_t last : {e.Last_Click, e.Last_Double_Click, e.Last_Change, e.Last_Key_Down, e.Last_Key_Up})
    EXPECT_EQ(last, -1);
  for (int32_t code : {e.Key_Down_Code, e.Key_Down_Special, e.Key_Up_Code, e.Key_Up_Special}) EXPECT_EQ(code, 0);
  EXPECT_EQ(e.Texte_Touche, "");
  for (int32_t t : {in.targets.Command, in.targets.Print, in.targets.Input, in.targets.Target_2D,
                    in.targets.Sprite, in.targets.Target_3D})
    EXPECT_EQ(t, 0);
  EXPECT_EQ(in.targets.Print_Kind, 7);
  EXPECT_EQ(in.print.X, 0);
  EXPECT_FALSE(in.print.Input_Mark);

  // The desktop was new, so a count of 1 means that the window was reset exactly once; the same
  // holds for the clearing of the surface.
  EXPECT_EQ(f.desk.Main_Resets, 1);
  EXPECT_EQ(f.desk.Caption, "VELTRIANE V 0.9.26i2");
  EXPECT_EQ(f.desk.Surface_Clears, 1);

  // What survives runs.
  EXPECT_EQ(in.err.Langue, Language::French);
  EXPECT_TRUE(in.host.Mode_Autonome);
  EXPECT_EQ(in.host.Source, std::vector<Text>{"PRINT 1"});
  std::remove(path.c_str());
}

TEST(RunReset, ReleaseEmptiesEveryTable) {
  Fresh f;
  RunState& run = f.in.run;
  Grow_All(run);
  Liberation_Tableaux_Dynamiques(f.in);
  // After the release even slot 0 is gone, whereas a reset leaves 41 slots for a capacity of 40.
  // Capacity and storage have to fall together, or a later access would trust a size that no
  // longer exists.
  for (int32_t capacity : {run.Tableau_If.Capacity, run.Tableau_Boucles_For.Capacity, run.Tableau_While.Capacity,
                           run.Tableau_Repeat.Capacity, run.Tableau_Select.Capacity, run.Tableau_Sub.Capacity,
                           run.Tableau_Labels.Capacity, run.Capacite_Retour, run.Case_Capacity})
    EXPECT_EQ(capacity, 0);
  EXPECT_TRUE(run.Tableau_If.Entries.empty() && run.Tableau_Labels.Entries.empty() && run.Tableau_Sub.Entries.empty());
  EXPECT_TRUE(run.Pile_Retour.empty() && run.Lignes_Case.empty() && run.Valeurs_Case.empty());
}

TEST(RunReset, SourceLineOfAnIndex) {
  RunState run;
  run.Numeros_Lignes = {"1", "1", "3"};
  // The index counts from 0 and the result is a text. Both -1 and 3, the first index past the end,
  // give "-1", the same text that structure errors report. Two entries may share a number, so an
  // index cannot be worked out from a line number.
  const std::pair<int32_t, const char*> cases[] = {{-1, "-1"}, {0, "1"}, {2, "3"}, {3, "-1"}};
  for (const auto& [index, line] : cases) EXPECT_EQ(Source_Line_Of(run, index), line) << index;
}

// Whole programs: labels past the initial capacity in one run, and the next run on the same
// interpreter starting from entry 1 again.
TEST(RunReset, LabelTableGrowsThenStartsAgain) {
  std::string program = "DIM N\n";
  for (int i = 1; i <= 100; ++i) program += "LABEL L" + std::to_string(i) + "\n";
  program += "GOTO L100\n";
  for (int i = 1; i <= 100; ++i) program += "L" + std::to_string(i) + ":\nN = N + 1\n";
  test::ProgramRun r;
  r.Run(program);
  EXPECT_EQ(r.Error(), 0);
  // Only the body of L100 may run. A jump that landed on L98 would fall through three bodies and
  // leave N at 3.
  EXPECT_EQ(r.Real("N"), 1);
  EXPECT_EQ(r.In().run.Tableau_Labels.Count, 100);
  // The test asks only for enough room, so the step by which the table grows can change freely.
  EXPECT_GE(r.In().run.Tableau_Labels.Capacity, 100);

  // The same interpreter is used again on purpose: its label table is still large and full of the
  // first program's names when this run starts.
  r.Run("LABEL ONLY\nONLY:");
  EXPECT_EQ(r.Error(), 0);
  EXPECT_EQ(r.In().run.Tableau_Labels.Count, 1);
  EXPECT_EQ(r.In().run.Tableau_Labels.Capacity, 40);
  EXPECT_EQ(r.In().run.Tableau_Labels.Entries[1].Name, "ONLY");
}

}  // namespace
}  // namespace vel
