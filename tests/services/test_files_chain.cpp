// CHAIN: the name rules, what ends at once, what the next run starts from, and what survives.
#include "host/pipeline.h"
#include "services/files/files_state.h"
#include "tests/services/files_fixture.h"

namespace vel::test {
namespace {

using Chain = FilesTest;

// What the start timer does on its next tick.
void Start_Pending(ProgramRun& r) {
  // A failed ASSERT leaves just this helper, and the calling test goes on. The request is cleared
  // before the launch, so a request found set afterwards comes from the new run.
  ASSERT_TRUE(r.In().host.Lancement_Demande);
  r.In().host.Lancement_Demande = false;
  Lance_Programme(r.In());
}

// CHAIN loads the new source and requests a launch, but the old variables stay readable until
// Start_Pending. So B is checked before that call, and A and the missing B after it. Mode_Autonome
// starts as false to show that CHAIN sets it.
TEST_F(Chain, EndsTheRunAtOnceAndStartsTheFileAsANewRun) {
  Write("next.bas", "DIM A\r\nA = 5\r\nPRINT \"next\";A\r\n");
  ProgramRun r;
  r.In().host.Mode_Autonome = false;
  r.Run("DIM B\nB = 1\nFILE_OPEN_WRITE 1,\"out.txt\"\nFILE_WRITELN 1,\"before\"\nCHAIN \"next\"\nB = 2\nPRINT \"after\"");
  EXPECT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Real("B"), 1) << "nothing after CHAIN runs";
  EXPECT_EQ(r.Output().find("after"), std::string::npos);
  EXPECT_TRUE(r.In().host.Mode_Autonome) << "a chained program is stand-alone";
  EXPECT_EQ(Slurp("out.txt"), "before\r\n") << "the run's lines are kept";
  ASSERT_EQ(r.In().host.Source.size(), 3u);
  Start_Pending(r);
  EXPECT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Real("A"), 5);
  int32_t entry = 0;
  EXPECT_FALSE(r.In().vars.Find_Variable("B", entry)) << "no variable survives";
  EXPECT_TRUE(r.In().files->Text_Files[1].Mode.empty()) << "no file stays open";
  EXPECT_NE(r.Output().find("next"), std::string::npos);
}

// The second program chooses no language. It closes file number 0 just to provoke error 78, whose
// French text shows that the setting of the first program still holds.
TEST_F(Chain, TheMessageLanguageSurvives) {
  Write("next.bas", "FILE_CLOSE 0\r\n");
  ProgramRun r;
  r.Run("ERROR_FRENCH\nCHAIN \"next.bas\"");
  Start_Pending(r);
  EXPECT_EQ(r.In().err.Last_Composed, "(78) Num\xE9ro de FICHIER hors limites");
}

// x.txt exists but is no program, so T can become 1 only if x.txt.bas was loaded. The name is
// built from two strings to show that any string expression will do.
TEST_F(Chain, NameRules) {
  Write("upper.BAS", "DIM U\r\nU = 1\r\n");
  Write("x.txt.bas", "DIM T\r\nT = 1\r\n");
  Write("x.txt", "not a program\r\n");
  ProgramRun r;
  r.Run("CHAIN \"upper.BAS\"");
  Start_Pending(r);
  EXPECT_EQ(r.Real("U"), 1) << "a name ending in .BAS is used unchanged";
  r.Run("CHAIN \"x.t\" + \"xt\"");
  Start_Pending(r);
  EXPECT_EQ(r.Real("T"), 1) << "another extension gets .bas after it";
}

// "dir" becomes dir.bas, which is a directory. "upper.bas" already has its extension and is looked
// up as it stands, and the disk holds only upper.BAS, so the case difference gives 99.
TEST_F(Chain, FailuresLeaveTheRunGoing) {
  std::filesystem::create_directory("dir.bas");
  Write("upper.BAS", "");
  Expect_Errors({
      {"CHAIN \"missing\"", 99, "1"},
      {"CHAIN \"dir\"", 99, "1"},
      {"CHAIN \"upper.bas\"", 99, "1"},
      {"CHAIN \"\"", 99, "1"},
      {"CHAIN 1+", 52, "1"},
  });
  // With an error handler the program still reaches its last line, and the failed CHAIN must leave
  // no launch request behind.
  auto r = Run_Program("DIM A\nLABEL T\nON_ERROR_GOTO T\nCHAIN \"missing\"\nT:\nA = 1");
  EXPECT_EQ(r->Real("A"), 1);
  EXPECT_FALSE(r->In().host.Lancement_Demande);
}

}  // namespace
}  // namespace vel::test
