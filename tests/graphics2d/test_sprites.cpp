// Sprites on their scenes: composition in load order through masks (scene pixels read back),
// the create mode, position and clipping, scaling, deletion with its scene, the run start,
// the sprite functions and NUMBER_SPRITES, and the errors of the sprite statements.
#include <gtest/gtest.h>

#include "graphics2d/drawing_surface.h"
#include "tests/graphics2d/drawing_platform.h"
#include "tests/support/harness.h"

namespace vel::test {

namespace {

const QRgb Red = qRgb(255, 0, 0), Blue = qRgb(0, 0, 255), Green = qRgb(0, 255, 0), Grey1 = qRgb(1, 1, 1);

// SCENE2D 3 in blue; PICTURE 1 holds the sprite pictures: at 0,0 a 6 by 6 red square with a
// black ring (1..4) and a dark grey corner pixel; at 10,0 a 4 by 4 green square. IMAGE 2 and
// IMAGE 4 are their copies.
const char* Scene_Program =
    "SCENE2D 3\nCOLOR 3,0,0,255\n"
    "PICTURE 1\n2D_TARGET_IS 1\n"
    "2D_PEN_COLOR 255,0,0\n2D_FILL_COLOR 255,0,0\n2D_RECTANGLE 0,0,5,5\n"
    "2D_PEN_COLOR 0,0,0\n2D_RECTANGLE 1,1,4,4\n"
    "2D_PEN_COLOR 1,1,1\n2D_POINT 0,0\n"
    "2D_PEN_COLOR 0,255,0\n2D_FILL_COLOR 0,255,0\n2D_RECTANGLE 10,0,13,3\n"
    "IMAGE 2\n2D_IMAGE_COPY 2,0,0,6,6\n"
    "IMAGE 4\n2D_IMAGE_COPY 4,10,0,14,4\n";

QRgb At(DrawingRun& r, int x, int y) { return r.Surface_Of(3).Pixel(x, y).value_or(0) | 0xFF000000u; }

}  // namespace

TEST(Sprites, MasksLetTheBackgroundThroughBlackAndLaterLoadsCoverEarlierOnes) {
  DrawingRun r;
  r.Run(std::string(Scene_Program) +
        "SPRITE 7\nSPRITE 1\n"
        "SPRITE_IMAGE_LOAD 7,2\nSPRITE_POSITION 7,10,10\n"
        "SPRITE_IMAGE_LOAD 1,4\nSPRITE_POSITION 1,14,14");
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(At(r, 10, 10), Grey1);  // dark grey is opaque
  EXPECT_EQ(At(r, 10, 11), Red);
  EXPECT_EQ(At(r, 11, 11), Blue);   // the black ring shows the background
  EXPECT_EQ(At(r, 12, 12), Red);    // inside the ring
  EXPECT_EQ(At(r, 14, 14), Green);  // sprite 1 was loaded last: it lies on top
  EXPECT_EQ(At(r, 15, 15), Green);
  EXPECT_EQ(At(r, 9, 9), Blue);
  EXPECT_EQ(r.Number("SPRITE_WIDTH(7)"), 6);
  EXPECT_EQ(r.Number("SPRITE_HEIGHT(1)"), 4);
  EXPECT_EQ(r.Number("SPRITE_X_POSITION(1)"), 14);
  EXPECT_EQ(r.Number("NUMBER_SPRITES"), 2);
}

TEST(Sprites, CreateModeShowHideAndSpritesNeverLoaded) {
  DrawingRun r;
  r.Run(std::string(Scene_Program) +
        "SPRITE_CREATE_HIDE\nSPRITE 1\nSPRITE 2\nSPRITE_SHOW 2\n"
        "SPRITE_IMAGE_LOAD 1,4\n");
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(At(r, 0, 0), Blue);  // loaded hidden, at 0,0
  EXPECT_EQ(r.Number("SPRITE_X_POSITION(1)"), 0);
  EXPECT_EQ(r.Number("SPRITE_WIDTH(2)"), 200);  // never loaded: not drawn, 200 by 200
  r.Run(std::string(Scene_Program) + "SPRITE_CREATE_HIDE\nSPRITE 1\nSPRITE_IMAGE_LOAD 1,4\nSPRITE_SHOW 1");
  EXPECT_EQ(At(r, 0, 0), Green);
  r.Run(std::string(Scene_Program) + "SPRITE 1\nSPRITE_IMAGE_LOAD 1,4\nSPRITE_HIDE_ALL");
  EXPECT_EQ(At(r, 0, 0), Blue);
  r.Run(std::string(Scene_Program) + "SPRITE 1\nSPRITE_IMAGE_LOAD 1,4\nSPRITE_HIDE 1\nSPRITE_SHOW_ALL");
  EXPECT_EQ(At(r, 0, 0), Green);  // the run start put the create mode back to shown
}

TEST(Sprites, NegativePositionsAreClipped) {
  DrawingRun r;
  r.Run(std::string(Scene_Program) + "SPRITE 1\nSPRITE_IMAGE_LOAD 1,2\nSPRITE_X_POSITION 1,0-2\nSPRITE_Y_POSITION 1,0-3\n"
        "SPRITE 2\nSPRITE_IMAGE_LOAD 2,4\nSPRITE_POSITION 2,198,199");
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(At(r, 0, 0), Red);    // picture pixel (2,3): inside the ring
  EXPECT_EQ(At(r, 2, 1), Blue);   // picture (4,4): the black ring
  EXPECT_EQ(At(r, 3, 2), Red);    // picture (5,5): the red border
  EXPECT_EQ(At(r, 199, 199), Green);
  EXPECT_EQ(r.Number("SPRITE_Y_POSITION(1)"), -3);
}

TEST(Sprites, ScalingMultipliesAndAFailedScaleChangesNothing) {
  DrawingRun r;
  r.Run(std::string(Scene_Program) +
        "IMAGE 5\n2D_IMAGE_COPY 5,10,0,18,8\n"  // 8 by 8: green 4 by 4, black around it
        "SPRITE 1\nSPRITE_IMAGE_LOAD 1,5\n"
        "SPRITE_SCALE 1,0.5,0.5\nSPRITE_SCALE 1,0.5,0.5\n"
        "SPRITE 2\nSPRITE_IMAGE_LOAD 2,4\nSPRITE_X_SCALE 2,2.5\nSPRITE_Y_SCALE 2,3\nSPRITE_POSITION 2,50,50\n"
        "LABEL E\nON_ERROR_GOTO E\nSPRITE_SCALE 2,2,0\nE:");
  EXPECT_EQ(r.Error(), 79);
  EXPECT_EQ(r.Number("SPRITE_WIDTH(1)"), 2);
  EXPECT_EQ(r.Number("SPRITE_HEIGHT(1)"), 2);
  EXPECT_EQ(r.Number("SPRITE_WIDTH(2)"), 10);
  EXPECT_EQ(r.Number("SPRITE_HEIGHT(2)"), 12);
  EXPECT_EQ(At(r, 59, 61), Green);
  EXPECT_EQ(At(r, 60, 62), Blue);
}

TEST(Sprites, DeletingSpritesAndTheirScene) {
  DrawingRun r;
  r.Run(std::string(Scene_Program) +
        "DIM A,B,C,D\n"
        "SPRITE_DELETE_ALL\n"
        "SPRITE 1\nSPRITE 2\nSPRITE_IMAGE_LOAD 1,4\nSPRITE_DELETE 1\n"
        "A=SPRITE_EXISTS(1)+10*SPRITE_EXISTS(2)\n"
        "DELETE 3\n"
        "B=NUMBER_SPRITES+10*SPRITE_EXISTS(2)\n"
        "SCENE2D 6\nSPRITE_TARGET_IS 6\nSPRITE 2\nSPRITE 1\nSPRITE 25\n"
        "C=NUMBER_SPRITES\nSPRITE_DELETE_ALL\nD=NUMBER_SPRITES");
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Number("A"), 10);
  EXPECT_EQ(r.Number("B"), 0);
  EXPECT_EQ(r.Number("C"), 3);
  EXPECT_EQ(r.Number("D"), 0);
}

TEST(Sprites, TheFirstSceneBecomesTheTargetAndTheRunStartClearsEverything) {
  DrawingRun r;
  r.Run("SCENE2D 5\nSCENE2D 6\nSPRITE 1\nSPRITE_TARGET_IS 6\nSPRITE 2");
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Number("NUMBER_SPRITES"), 2);
  EXPECT_EQ(r.In().targets.Sprite, 6);
  r.Run("SCENE2D 5\nDIM N\nN=NUMBER_SPRITES+SPRITE_EXISTS(1)");
  EXPECT_EQ(r.Number("N"), 0);
}

TEST(Sprites, FunctionsCheckTheirNumbers) {
  DrawingRun r;
  r.Run("SCENE2D 1\nSPRITE 3");
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Number("SPRITE_EXISTS(0)"), 0);
  EXPECT_EQ(r.Number("SPRITE_EXISTS(3)"), 1);
  EXPECT_EQ(r.Number("SPRITE_EXISTS(2.6)"), 1);
  EXPECT_EQ(r.Number("SPRITE_EXISTS(20.4)"), 0);
  for (const auto& [call, detail] : std::initializer_list<std::pair<const char*, const char*>>{
           {"SPRITE_X_POSITION(0)", "SPRITE number out of range"},
           {"SPRITE_Y_POSITION(21)", "SPRITE number out of range"},
           {"SPRITE_WIDTH(4)", "SPRITE does not exist (not created)"},
           {"SPRITE_HEIGHT(0.4)", "SPRITE number out of range"},
       }) {
    SCOPED_TRACE(call);
    r.Number(call);
    EXPECT_TRUE(r.In().eval.Evaluation_Failed);
    EXPECT_EQ(r.In().eval.Evaluation_Detail, detail);
  }
}

TEST(Sprites, ErrorsOfTheSpriteStatements) {
  Expect_Errors({
      {"SPRITE 1", 90, "1"},
      {"SCENE2D 5\nSPRITE 0", 77, "2"},
      {"SCENE2D 5\nSPRITE 0.4", 77, "2"},
      {"SCENE2D 5\nSPRITE 100000", 77, "2"},
      {"SCENE2D 5\nSPRITE Q", 54, "2"},
      {"SCENE2D 5\nSPRITE 3\nSPRITE 3", 91, "3"},
      {"SCENE2D 5\nSCENE2D 6\nDELETE 5\nSPRITE 1", 90, "4"},  // the target went with its scene
      {"SCENE2D 5\nSPRITE_SHOW 21", 77, "2"},
      {"SCENE2D 5\nSPRITE_SHOW 4", 114, "2"},
      {"SCENE2D 5\nSPRITE_POSITION 4,Q,0", 29, "2"},  // the other arguments before existence
      {"SCENE2D 5\nSPRITE 1\nSPRITE_SCALE 1,0,1", 79, "3"},
      {"SCENE2D 5\nSPRITE 1\nSPRITE_X_SCALE 1,0-1", 79, "3"},
      {"SCENE2D 5\nSPRITE_SCALE 4,1,0", 79, "2"},
      {"SCENE2D 5\nSPRITE 1\nSPRITE_SCALE 1,1000,1", 158, "3"},  // 200000 pixels wide
      {"SCENE2D 5\nSPRITE 1\nSPRITE_Y_SCALE 1,100000000000000000000", 158, "3"},
      {"SCENE2D 5\nSPRITE 1\nSPRITE_FILE_LOAD 1,\"A\"+1", 52, "3"},
      {"SCENE2D 5\nSPRITE 1\nSPRITE_FILE_LOAD 1,\"/nonexistent/x.bmp\"", 99, "3"},
      {"SCENE2D 5\nSPRITE 1\nSPRITE_IMAGE_LOAD 1,Q", 46, "3"},
      {"SCENE2D 5\nSPRITE 1\nSPRITE_IMAGE_LOAD 1,36", 47, "3"},
      {"SCENE2D 5\nSPRITE_IMAGE_LOAD 1,7", 114, "2"},
      {"SCENE2D 5\nSPRITE 1\nSPRITE_IMAGE_LOAD 1,7", 51, "3"},
      {"SCENE2D 5\nSPRITE 1\nSPRITE_IMAGE_LOAD 1,5", 50, "3"},
      {"SPRITE_TARGET_IS 3", 51, "1"},
      {"BUTTON 3\nSPRITE_TARGET_IS 3", 50, "2"},
      {"SPRITE_TARGET_IS 0", 50, "1"},
      {"SPRITE_TARGET_IS 36", 47, "1"},
      {"SPRITE_DELETE_ALL\nSPRITE_SHOW_ALL\nSPRITE_HIDE_ALL", 0, ""},
  });
}

}  // namespace vel::test
