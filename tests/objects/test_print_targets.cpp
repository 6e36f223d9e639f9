// PRINT and the print position statements on every kind of print target: where the position
// goes after a text that stays on the line and one that ends it, and where the text lands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/interpreter.h"
#include "scene3d/scene.h"
#include "scene3d/scene3d.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

// The recording components measure 8 pixels per character (the main window's font), and the
// line step is 14 pixels on every target.
struct TargetCase {
  const char* name;
  const char* create;  // makes object 1 and leaves it the print target
  double stay_x, stay_y;  // after PRINT_LOCATE 10,20 and PRINT "AB";
  double end_x, end_y;    // after a further PRINT "CD"
};

TEST(PrintTargets, ThePositionMovesOnDrawingSurfacesAndSceneLinesOnly) {
  const std::vector<TargetCase> cases = {
      {"FORM0", "", 26, 20, 0, 34},
      {"FORM", "FORM 1\nPRINT_TARGET_IS 1\n", 26, 20, 0, 34},
      {"PICTURE", "PICTURE 1\nPRINT_TARGET_IS 1\n", 26, 20, 0, 34},
      // Text boxes and lists take the text; the position is left as it was.
      {"EDIT", "EDIT 1\nPRINT_TARGET_IS 1\n", 10, 20, 10, 20},
      {"MEMO", "MEMO 1\nPRINT_TARGET_IS 1\n", 10, 20, 10, 20},
      {"COMBO", "COMBO 1\nPRINT_TARGET_IS 1\n", 10, 20, 10, 20},
      {"LIST", "LIST 1\nPRINT_TARGET_IS 1\n", 10, 20, 10, 20},
      // A scene moves one line down for every text, a final semicolon or not; x stays.
      {"SCENE3D", "SCENE3D 1\nPRINT_TARGET_IS 1\n", 10, 34, 10, 48},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string start = std::string(c.create) + "PRINT_LOCATE 10,20\nPRINT \"AB\";\n";
    auto stay = test::Run_Program(start);
    ASSERT_EQ(stay->Error(), 0) << stay->In().err.Last_Composed;
    EXPECT_EQ(stay->In().print.X, c.stay_x);
    EXPECT_EQ(stay->In().print.Y, c.stay_y);
    auto end = test::Run_Program(start + "PRINT \"CD\"\n");
    ASSERT_EQ(end->Error(), 0) << end->In().err.Last_Composed;
    EXPECT_EQ(end->In().print.X, c.end_x);
    EXPECT_EQ(end->In().print.Y, c.end_y);
  }
}

TEST(PrintTargets, TextBoxesAndListsHoldWhatWasPrinted) {
  auto r = test::Run_Program(
      "DIM E$,M,C,L\nEDIT 1\nMEMO 2\nCOMBO 3\nLIST 4\n"
      "PRINT_TARGET_IS 1\nPRINT \"one\"\nPRINT \"two\";\n"
      "PRINT_TARGET_IS 2\nPRINT \"l1\"\nPRINT \"l2\";\n"
      "PRINT_TARGET_IS 3\nPRINT \"c1\"\nPRINT_TARGET_IS 4\nPRINT \"i1\"\nPRINT \"i2\"\nPRINT \"i3\"\n"
      "PRINT_TARGET_IS 0\nE$=TEXT$(1)\nM=COUNT(2)\nC=COUNT(3)\nL=COUNT(4)\n");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Str("E$"), "two");
  EXPECT_EQ(r->Real("M"), 2);
  EXPECT_EQ(r->Real("C"), 1);
  EXPECT_EQ(r->Real("L"), 3);
}

std::vector<s3d::HudText> Hud_Of(test::ProgramRun& r, int32_t scene) {
  s3d::Scene* s = Scene_Of(r.In(), scene);
  return s ? s->Hud : std::vector<s3d::HudText>{};
}

TEST(PrintOnScene3D, TextsGoOverTheViewOfTheThreeDTargetLineByLine) {
  auto r = test::Run_Program(
      "SCENE3D 1\nPRINT_TARGET_IS 1\nPRINT \"first\";\nPRINT 1+1\nPRINT_X_LOCATE 30\nPRINT \"third\"\n");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  const auto hud = Hud_Of(*r, 1);
  ASSERT_EQ(hud.size(), 3u);
  EXPECT_EQ(hud[0].Text, "first");
  EXPECT_EQ(hud[1].Text, "2");
  EXPECT_EQ(hud[2].Text, "third");
  EXPECT_EQ(hud[0].X, 0);
  EXPECT_EQ(hud[0].Y, 0);
  EXPECT_EQ(hud[1].X, 0);
  EXPECT_EQ(hud[1].Y, 14);
  EXPECT_EQ(hud[2].X, 30);
  EXPECT_EQ(hud[2].Y, 28);
  // Nothing printed on the scene reached the main window.
  EXPECT_EQ(r->Output(), "");
}

TEST(PrintOnScene3D, TheSceneThatHoldsTheTextIsTheThreeDTarget) {
  auto r = test::Run_Program("SCENE3D 1\nSCENE3D 2\n3D_TARGET_IS 1\nPRINT_TARGET_IS 2\nPRINT \"here\"\n");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(Hud_Of(*r, 1).size(), 1u);
  EXPECT_TRUE(Hud_Of(*r, 2).empty());
}

TEST(PrintOnScene3D, WithoutAThreeDTargetNothingIsPlacedAndTheLineStillMoves) {
  // Scene 1 is the 3D target and gets the first text; deleting it takes its texts along and
  // leaves no 3D target, while scene 2 stays the print target. A new scene becomes the target.
  auto r = test::Run_Program(
      "SCENE3D 1\nSCENE3D 2\nPRINT_TARGET_IS 2\nPRINT \"on 1\"\nDELETE 1\nPRINT \"lost\"\n"
      "SCENE3D 1\nPRINT \"new\"\n");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->In().targets.Target_3D, 1);
  EXPECT_TRUE(Hud_Of(*r, 2).empty());
  const auto hud = Hud_Of(*r, 1);
  ASSERT_EQ(hud.size(), 1u);
  EXPECT_EQ(hud[0].Text, "new");
  EXPECT_EQ(hud[0].Y, 28);
  EXPECT_EQ(r->In().print.Y, 42);
}

TEST(PrintOnScene3D, TheTextsLastUntilTheRunEndsAndCLSOnlyMovesThePosition) {
  test::ProgramRun run;
  run.Run("SCENE3D 1\nPRINT_TARGET_IS 1\nPRINT \"a\"\nPRINT \"b\"\nCLS\nPRINT \"c\"\n");
  ASSERT_EQ(run.Error(), 0) << run.In().err.Last_Composed;
  const auto hud = Hud_Of(run, 1);
  ASSERT_EQ(hud.size(), 3u);
  EXPECT_EQ(hud[2].Y, 0);  // CLS put the position back at the top
  // A new run starts with no scene and no text; its own scene starts empty.
  run.Run("SCENE3D 1\n");
  EXPECT_TRUE(Hud_Of(run, 1).empty());
  EXPECT_EQ(run.In().print.X, 0);
  EXPECT_EQ(run.In().print.Y, 0);
}

TEST(PrintTargets, ReturningToTheMainWindowKeepsThePositionAnotherTargetResetsIt) {
  auto back = test::Run_Program("PICTURE 1\nPRINT_TARGET_IS 1\nPRINT \"a\"\nPRINT \"b\"\nPRINT_TARGET_IS 0\n");
  EXPECT_EQ(back->In().print.Y, 28);
  auto away = test::Run_Program("PRINT \"a\"\nPRINT_LOCATE 7,9\nEDIT 1\nPRINT_TARGET_IS 1\n");
  EXPECT_EQ(away->In().print.X, 0);
  EXPECT_EQ(away->In().print.Y, 0);
  // The print target cannot be deleted from under PRINT.
  test::Expect_Errors({{"SCENE3D 1\nPRINT_TARGET_IS 1\nDELETE 1", 87, "3"}});
}

}  // namespace
}  // namespace vel
