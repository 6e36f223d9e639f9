// Appearance, textures, animations, collisions, the camera, light, target point and fog:
// what each statement sets, and its errors in their order.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "objects/window_objects.h"
#include "scene3d/collision.h"
#include "scene3d/scene.h"
#include "scene3d/scene3d.h"
#include "tests/scene3d/mesh_fixtures.h"
#include "tests/support/harness.h"
#include "tests/support/recording_component.h"

namespace vel {
namespace {

using test::Expect_Errors;

// The check is non-fatal, so a failed program is reported with its source and its composed message
// and the run still comes back. The caller must keep the returned pointer for as long as it uses
// the interpreter, or a scene looked up through it.
std::unique_ptr<test::ProgramRun> Run_Ok(const std::string& program) {
  auto r = test::Run_Program(program);
  EXPECT_EQ(r->Error(), 0) << program << "\n" << r->In().err.Last_Composed;
  return r;
}

// The stream is a temporary that closes at the end of its statement, so the bytes are on disk
// before the path reaches a program. Binary mode keeps the model's bytes unchanged on platforms
// that translate line ends.
std::string Write_Fixture(const std::string& name, const std::string& bytes) {
  const std::string path = test::Scratch_Path(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(Scene3DEffects, ErrorsComeInTheirOrder) {
  const std::string s = "SCENE3D 1\n3D_CUBE 1,1\n";
  // Rows with two faults fix which one wins. 3D_COLOR 1,0,256,X$ gives 75 for the 256 and not a
  // type error for X$, so arguments are checked from left to right. 3D_ROTATE 2,1,2,X$ gives 29
  // although no scene exists, so its arguments are read before the scene is looked for.
  Expect_Errors({
      {"3D_POSITION X$,0,0,0", 53, "1"},
      {"3D_POSITION 26,0,0,0", 76, "1"},
      {"3D_POSITION 1,X$,0,0", 29, "1"},
      {"3D_POSITION 1,0,0,0", 81, "1"},
      {"3D_X_POSITION 1,0", 92, "1"},
      {"3D_MOVE 2,1", 81, "1"},
      {"3D_ROTATE 2,1,2,X$", 29, "1"},
      {"3D_SCALE 1,1,0,X$", 79, "1"},
      {"3D_SCALE 1,1,1,1", 81, "1"},
      {"3D_X_SCALE 1,-1", 79, "1"},
      {s + "3D_POSITION 2,0,0,0", 92, "3"},
      {s + "3D_POINT_OBJECT 1,1", 123, "3"},
      {s + "3D_POINT_OBJECT 1,2", 92, "3"},
      {s + "3D_POINT_OBJECT 2,2", 92, "3"},
      {s + "3D_COLOR 1,0,256,X$", 75, "3"},
      {s + "3D_COLOR 1,-1,0,0", 75, "3"},
      {s + "3D_COLOR 2,0,0,0", 92, "3"},
      {s + "3D_TRANSPARENT 1,300", 75, "3"},
      {s + "3D_LINE_WIDTH 1,200", 121, "3"},
      {s + "3D_LINE_WIDTH 1,0", 121, "3"},
      {s + "3D_LINE_WIDTH 1,1", 98, "3"},
      {s + "3D_U_TILE 1,0", 79, "3"},
      {s + "3D_V_TILE 1,2", 98, "3"},
      {s + "3D_LOAD_TEXTURE 1,\"a.png\"", 128, "3"},
      {s + "3D_LOAD_TEXTURE 1,3+", 52, "3"},
      {s + "3D_LOAD_TEXTURE 2,\"a.bmp\"", 92, "3"},
      {s + "3D_LOAD_TEXTURE 1,\"/nonexistent/a.JPG\"", 99, "3"},
      {s + "3D_LINE 5,0,0,0\n3D_LOAD_TEXTURE 5,\"a.bmp\"", 98, "4"},
      {s + "3D_LOAD_TEXTURE_TOP 1,\"a.bmp\"", 98, "3"},
      {s + "3D_LOAD_TEXTURE_BACK 1,\"a.gif\"", 128, "3"},
      {s + "3D_SKYBOX 5\n3D_LOAD_TEXTURE_LEFT 5,\"/nonexistent/a.bmp\"", 99, "4"},
      {s + "3D_IMAGE_TEXTURE 1,X$", 46, "3"},
      {s + "3D_IMAGE_TEXTURE 1,99", 47, "3"},
      {s + "3D_IMAGE_TEXTURE 1,7", 51, "3"},
      {s + "3D_IMAGE_TEXTURE 1,0", 50, "3"},
      {s + "3D_ANIMATION_PLAY 1,-1", 79, "3"},
      {s + "3D_ANIMATION_LOOP 1,0", 98, "3"},
      {s + "3D_ANIMATION_STOP 1", 98, "3"},
      {s + "3D_COLLISION_AS_SPHERE 2", 92, "3"},
      {"CAM_POSITION 0,0,X$", 29, "1"},
      {"CAM_POSITION 0,0,1", 81, "1"},
      {"CAM_TURN 10", 81, "1"},
      {"POINT_OBJECT 1", 92, "1"},
      {"SCENE3D 1\nSCENE3D 2\n3D_CUBE 1,1\n3D_TARGET_IS 2\nDELETE 2\nPOINT_OBJECT 1", 81, "6"},
      {s + "DELETE 1\nPOINT_OBJECT 1", 92, "4"},
      {"LIGHT_X_POSITION 1", 81, "1"},
      {"FOG_ON", 81, "1"},
      {"FOG_COLOR 0,0,256", 75, "1"},
      {"FOG_COLOR 0,0,0", 81, "1"},
      {"FOG_DISTANCE_MIN X$", 46, "1"},
      {"FOG_DISTANCE_MAX 0", 79, "1"},
      {"FOG_DISTANCE_MAX 10", 81, "1"},
  });
}

TEST(Scene3DEffects, ColoursTransparencyAndLines) {
  // Nothing creates none.jpg, yet Run_Ok expects no error: on a sky box the plain 3D_LOAD_TEXTURE
  // is accepted without effect, like the colour and the position.
  auto r = Run_Ok(
      "SCENE3D 1\n3D_CUBE 1,1\n3D_LINE 2,0,0,0\n3D_COLOR 1,255,0,51\n3D_COLOR 2,0,255,0\n3D_TRANSPARENT 1,0\n"
      "3D_TRANSPARENT 2,51\n3D_LINE_WIDTH 2,3.4\n3D_PLANE 3\n3D_U_TILE 3,4.6\n3D_V_TILE 3,1\n3D_SKYBOX 4\n"
      "3D_COLOR 4,1,2,3\n3D_POSITION 4,1,1,1\n3D_LOAD_TEXTURE 4,\"none.jpg\"\n");
  s3d::Scene* s = Scene_Of(r->In(), 1);
  const s3d::Node& cube = *s->Find(1);
  // Colour parts are divided by 255, so 51 becomes 0.2.
  EXPECT_EQ(cube.Mat.Emission, (s3d::Vec3{1, 0, 0.2}));
  EXPECT_TRUE(cube.Mat.Blend);  // transparency 0: opaque, blending on
  EXPECT_EQ(cube.Mat.Alpha, 1);
  const s3d::Node& line = *s->Find(2);
  // On a line, 3D_COLOR sets the line's own colour and leaves the material's emission at zero.
  EXPECT_EQ(line.Line_Colour, (s3d::Vec3{0, 1, 0}));
  EXPECT_EQ(line.Mat.Emission, (s3d::Vec3{0, 0, 0}));
  // Transparency is the inverse of alpha: 1 - 51/255 = 0.8.
  EXPECT_NEAR(line.Mat.Alpha, 0.8, 1e-12);
  // Fractions are rounded to the nearest whole number: a width of 3.4 gives 3, and 4.6 tiles give
  // 5 below.
  EXPECT_EQ(line.Line_Width, 3);
  EXPECT_EQ(s->Find(3)->U_Tiles, 5);
  EXPECT_EQ(s->Find(3)->V_Tiles, 1);
  // The sky box is left as it was.
  EXPECT_EQ(s->Find(4)->Mat.Emission, (s3d::Vec3{0, 0, 0}));
  EXPECT_EQ(s->Find(4)->Position, (s3d::Vec3{0, 0, 0}));
}

TEST(Scene3DEffects, TexturesAreReadFromTheirFiles) {
  // These bytes are no valid bitmap. The test can use them because loading keeps the file's
  // content as it is and does not decode it.
  const std::string bmp = Write_Fixture("tex.bmp", "BM-fake-bitmap");
  auto r = Run_Ok("SCENE3D 1\n3D_CUBE 1,1\n3D_LOAD_TEXTURE 1,\"" + bmp + "\"\n3D_SKYBOX 2\n3D_LOAD_TEXTURE_FRONT 2,\"" +
                  bmp + "\"\n");
  s3d::Scene* s = Scene_Of(r->In(), 1);
  ASSERT_NE(s->Find(1)->Mat.Texture, nullptr);
  EXPECT_EQ(s->Find(1)->Mat.Texture->Bytes, "BM-fake-bitmap");
  // The front picture belongs in slot 4. Slot 0 must stay empty, which shows that one statement
  // fills one face and not the whole box.
  ASSERT_NE(s->Find(2)->Sky_Faces[4], nullptr);
  EXPECT_EQ(s->Find(2)->Sky_Faces[0], nullptr);
}

TEST(Scene3DEffects, ActorsLoadEveryKeyFrameAndPlayTheirAnimations) {
  const std::string md2 = Write_Fixture("two.md2", test::Md2_Two_Frames());
  auto r = Run_Ok("SCENE3D 1\n3D_ACTOR 1\n3D_LOAD_OBJECT 1,\"" + md2 +
                  "\"\nPRINT O3D_ANIMATION_COUNT(1);O3D_FRAME_COUNT(1);O3D_ANIMATION_FRAME_START(1,1);"
                  "O3D_ANIMATION_FRAME_END(1,1);O3D_ANIMATION_FRAME_COUNT(1,0)\n3D_ANIMATION_LOOP 1,1\n");
  // The digits are five results run together: 2 animations, 2 frames, animation 1 starting at
  // frame 1 and ending at frame 1, and 0 as the frame count of the one-frame animation 0.
  EXPECT_EQ(r->Output(), "22110\n");
  s3d::Scene* s = Scene_Of(r->In(), 1);
  s3d::Node& actor = *s->Find(1);
  EXPECT_EQ(actor.Anim.Mode, s3d::AnimationMode::Loop);
  // Starting the loop puts the actor on the first frame of animation 1, which is frame 1 of the
  // model.
  EXPECT_EQ(actor.Anim.Frame, 1);
  // The scene on FORM0 has a manual clock; advancing it by hand loops within the animation.
  s->Advance(0.25);
  // The frame may be fractional while playing, so the test accepts the range from 1 up to but not
  // including 2 and no exact value.
  EXPECT_GE(actor.Anim.Frame, 1);
  EXPECT_LT(actor.Anim.Frame, 2);
  auto stop = Run_Ok("SCENE3D 1\n3D_ACTOR 1\n3D_LOAD_OBJECT 1,\"" + md2 + "\"\n3D_ANIMATION_PLAY 1,0\n3D_ANIMATION_STOP 1\n");
  EXPECT_EQ(Scene_Of(stop->In(), 1)->Find(1)->Anim.Mode, s3d::AnimationMode::None);
}

TEST(Scene3DEffects, QueryFailuresHaveTheirDetails) {
  const std::string md2 = Write_Fixture("q.md2", test::Md2_Two_Frames());
  struct Case {
    const char* expr;
    const char* detail;
  };
  // The program below sets up one object for each kind of failure: 1 is a cube without animations,
  // 2 an actor with two animations, 3 is never created and 4 is a sky box. Numbers 0, 26 and 30
  // are out of range.
  const Case cases[] = {
      {"O3D_X_POSITION(0)", "3D OBJECT number out of range"},
      {"O3D_X_POSITION(26)", "3D OBJECT number out of range"},
      {"O3D_Y_ROTATE(3)", "3D OBJECT does not exist (not created)"},
      {"O3D_ANIMATION_COUNT(1)", "Not successful function for this kind of OBJECT"},
      {"O3D_FRAME_COUNT(1)", "Not successful function for this kind of OBJECT"},
      {"O3D_ANIMATION_FRAME_START(1,0)", "Not successful function for this kind of OBJECT"},
      {"O3D_X_SCALE(4)", "Not successful function for this kind of OBJECT"},
      {"O3D_ANIMATION_FRAME_END(2,5)", "Error in function"},
      {"O3D_COLLISION(1,3)", "3D OBJECT does not exist (not created)"},
      {"O3D_COLLISION(30,1)", "3D OBJECT number out of range"},
  };
  for (const Case& c : cases) {
    auto r = test::Run_Program("DIM A\nSCENE3D 1\n3D_CUBE 1,1\n3D_ACTOR 2\n3D_LOAD_OBJECT 2,\"" + md2 +
                               "\"\n3D_SKYBOX 4\nA=" + c.expr + "\n");
    // Every failed query stops the assignment with the same error 29, so only the detail in the
    // message tells the causes apart.
    EXPECT_EQ(r->Error(), 29) << c.expr;
    EXPECT_NE(r->Message().find(c.detail), std::string::npos) << c.expr << ": " << r->Message();
  }
}

TEST(Scene3DEffects, CollisionsBetweenRegisteredObjects) {
  const std::string s = "SCENE3D 1\n3D_SPHERE 1,1\n3D_SPHERE 2,1\n3D_POSITION 2,1.5,0,0\n";
  // Both spheres have radius 1. At distance 1.5 they overlap but give 0 until both are registered,
  // then 1 in either order. Moved to 2.5, beyond the radius sum of 2, they give 0 without being
  // registered again, so the test follows the current position.
  auto r = Run_Ok(s + "PRINT O3D_COLLISION(1,2)\n3D_COLLISION_AS_SPHERE 1\n3D_COLLISION_AS_SPHERE 2\n"
                      "PRINT O3D_COLLISION(1,2);O3D_COLLISION(2,1)\n3D_X_POSITION 2,2.5\nPRINT O3D_COLLISION(1,2)\n");
  EXPECT_EQ(r->Output(), "0\n11\n0\n");
  // Shapes against each other, placed to touch or not.
  struct Case {
    const char* setup;
    int touch;
  };
  // Object 1 is a sphere of radius 1 at the origin, and each distance lies just inside or outside
  // contact. A cube of edge 2 at x = 1.9 has its face at 0.9 and touches; at 2.1 the face is at
  // 1.1 and misses. Turned 45 degrees at 2.3, its edge reaches 2.3 - 1.414 = 0.886 and touches,
  // where the unturned face would stop at 1.3.
  const Case cases[] = {
      {"3D_CUBE 3,2\n3D_POSITION 3,1.9,0,0\n3D_COLLISION_AS_CUBE 3\n3D_COLLISION_AS_SPHERE 1", 1},
      {"3D_CUBE 3,2\n3D_POSITION 3,2.1,0,0\n3D_COLLISION_AS_CUBE 3\n3D_COLLISION_AS_SPHERE 1", 0},
      // A box turned 45 degrees reaches further along x: its corner touches the sphere.
      {"3D_CUBE 3,2\n3D_POSITION 3,2.3,0,0\n3D_Y_ROTATE 3,45\n3D_COLLISION_AS_CUBE 3\n3D_COLLISION_AS_SPHERE 1", 1},
      {"3D_CUBE 3,2\n3D_POSITION 3,0.5,0.5,0\n3D_COLLISION_AS_CUBE 3\n3D_COLLISION_AS_POINT 1", 1},
      {"3D_CUBE 3,2\n3D_POSITION 3,1.2,0,0\n3D_COLLISION_AS_CUBE 3\n3D_COLLISION_AS_POINT 1", 0},
      {"3D_BOX 3,4,1,1\n3D_POSITION 3,2.9,0,0\n3D_COLLISION_AS_ELLIPSOID 3\n3D_COLLISION_AS_SPHERE 1", 1},
      {"3D_BOX 3,4,1,1\n3D_POSITION 3,0,1.6,0\n3D_COLLISION_AS_ELLIPSOID 3\n3D_COLLISION_AS_SPHERE 1", 0},
      {"3D_CUBE 3,1\n3D_POSITION 3,1.4,0,0\n3D_COLLISION_AS_FACES 3\n3D_COLLISION_AS_FACES 1", 1},
      {"3D_CUBE 3,1\n3D_POSITION 3,1.6,0,0\n3D_COLLISION_AS_FACES 3\n3D_COLLISION_AS_FACES 1", 0},
      // Registered with a scale: the sphere grows with it.
      {"3D_SPHERE 3,1\n3D_POSITION 3,2.9,0,0\n3D_SCALE 3,2,2,2\n3D_COLLISION_AS_SPHERE 3\n3D_COLLISION_AS_SPHERE 1", 1},
      // Never registered: never collides.
      {"3D_SPHERE 3,1\n3D_COLLISION_AS_SPHERE 1", 0},
  };
  for (const Case& c : cases) {
    // The query is made in both orders, because the pair must give the same answer whichever shape
    // comes first.
    auto run = Run_Ok("SCENE3D 1\n3D_SPHERE 1,1\n" + std::string(c.setup) + "\nPRINT O3D_COLLISION(1,3);O3D_COLLISION(3,1)\n");
    EXPECT_EQ(run->Output(), c.touch ? "11\n" : "00\n") << c.setup;
  }
}

TEST(Scene3DEffects, CameraLightPointAndFog) {
  auto r = Run_Ok("SCENE3D 1\nCAM_POSITION 0,0,10\n");
  s3d::Scene* s = Scene_Of(r->In(), 1);
  EXPECT_EQ(s->Cam.Position, (s3d::Vec3{0, 0, 10}));
  EXPECT_NEAR(s->Cam.Direction.z, -1, 1e-12);  // still aimed at the origin

  r = Run_Ok("SCENE3D 1\nPOINT_POSITION 5,0,5\nCAM_X_POSITION 1\nLIGHT_POSITION 1,2,3\nLIGHT_Y_POSITION 9\n");
  // Assigning r destroyed the previous run, so the scene pointer has to be fetched again after
  // each new program.
  s = Scene_Of(r->In(), 1);
  EXPECT_EQ(s->Target, (s3d::Vec3{5, 0, 5}));
  // Changing one camera coordinate aims it again at the target: from (1,0,5) to (5,0,5) the
  // direction is +x.
  EXPECT_NEAR(s->Cam.Direction.x, 1, 1e-12);
  EXPECT_NEAR(s->Cam.Up.y, 1, 1e-12);
  EXPECT_EQ(s->Light, (s3d::Vec3{1, 9, 3}));

  // Moves, turns, pitches and rolls by the camera's own axes, without aiming again.
  r = Run_Ok("SCENE3D 1\nCAM_MOVE 2\nCAM_TURN 90\nCAM_MOVE 1\nCAM_PITCH 90\nCAM_ROLL 90\n");
  s = Scene_Of(r->In(), 1);
  // The camera starts at z = 5 looking along -z. Moving 2 brings it to z = 3, turning 90 faces it
  // along -x, and moving 1 more ends at x = -1.
  EXPECT_NEAR(s->Cam.Position.x, -1, 1e-12);
  EXPECT_NEAR(s->Cam.Position.z, 3, 1e-12);
  EXPECT_NEAR(s->Cam.Direction.y, 1, 1e-12);  // pitched up
  // After the pitch the camera looks along +y, so a quarter roll lays its up vector on the z axis.
  // The absolute value leaves the direction of the roll open.
  EXPECT_NEAR(std::fabs(s->Cam.Up.z), 1, 1e-12);

  r = Run_Ok("SCENE3D 1\n3D_CUBE 1,1\n3D_POSITION 1,0,3,0\nPOINT_OBJECT 1\n");
  s = Scene_Of(r->In(), 1);
  // From (0,0,5) to the cube at (0,3,0) the vector is (0,3,-5), whose length is the square root of
  // 34.
  EXPECT_NEAR(s->Cam.Direction.y, 3 / std::sqrt(34.0), 1e-12);

  // FOG_COLOR also colours the background; FOG_ON makes the fog white again but keeps it.
  r = Run_Ok("SCENE3D 1\nFOG_COLOR 0,0,0\nFOG_DISTANCE_MIN 5\nFOG_ON\nFOG_DISTANCE_MAX 50\n");
  s = Scene_Of(r->In(), 1);
  EXPECT_TRUE(s->Fog_State.On);
  EXPECT_EQ(s->Fog_State.Colour, (s3d::Vec3{1, 1, 1}));
  // FOG_ON also resets the near distance, so the 5 set before it is lost, while the 50 set after
  // it stays.
  EXPECT_EQ(s->Fog_State.Start, 1);
  EXPECT_EQ(s->Fog_State.End, 50);
  auto& part = dynamic_cast<test::RecordingComponent&>(Component_Of(r->In(), 1));
  // The background is still the black given by FOG_COLOR, although the fog itself has gone back to
  // white.
  EXPECT_EQ(part.Props.Colour, 0);
  r = Run_Ok("SCENE3D 1\nFOG_ON\nFOG_COLOR 255,0,0\nFOG_OFF\nAXES_SHOW\n");
  s = Scene_Of(r->In(), 1);
  EXPECT_FALSE(s->Fog_State.On);
  // FOG_OFF only switches the fog off; a colour set after FOG_ON is kept.
  EXPECT_EQ(s->Fog_State.Colour, (s3d::Vec3{1, 0, 0}));
  EXPECT_TRUE(s->Axes);
}

}  // namespace
}  // namespace vel
