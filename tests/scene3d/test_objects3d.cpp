// The 3D object table: creation of every kind with its checks in order, growth of the
// number space, show/hide, deletion and chains with their counts, scenes that go with their
// SCENE3D, the run-start reset, and the existence and kind functions.
#include <gtest/gtest.h>

#include <string>

#include "exec/interpreter.h"
#include "objects/window_objects.h"
#include "scene3d/scene.h"
#include "scene3d/scene3d.h"
#include "tests/support/harness.h"
#include "tests/support/recording_component.h"

namespace vel {
namespace {

using test::Expect_Errors;

// EXPECT rather than ASSERT, because a fatal assertion cannot stand in a function that returns a
// value. After an error the output so far is still returned, so the caller's comparison reports
// too, next to the program and the interpreter's message.
std::string Printed(std::string_view program) {
  auto r = test::Run_Program(program);
  EXPECT_EQ(r->Error(), 0) << program << "\n" << r->In().err.Last_Composed;
  return r->Output();
}

TEST(Scene3DObjects, EveryKindIsCreatedWithItsCode) {
  // Each object's number equals its kind's code, so the loop prints the code beside its own index.
  // The string splits as 0, 1 to 12, -1, 14, -1, 16, -1: numbers 13, 15 and 17 hold no object and
  // give -1, while number 0 gives 0. The count is 12 + 2 = 14.
  EXPECT_EQ(Printed("SCENE3D 10\n3D_CUBE 1,2\n3D_BOX 2,1,2,3\n3D_SPHERE 3,1\n3D_CONE 4,2,1\n3D_TORUS 5,2,0.5\n"
                    "3D_CYLINDER 6,2,1,0.5\n3D_DODECAHEDRON 7\n3D_TEAPOT 8\n3D_TEXT 9,\"Hi\"\n3D_LINE 10,0,0,0\n"
                    "3D_MESH 11\n3D_ACTOR 12\n3D_SKYBOX 14\n3D_PLANE 16\n"
                    "DIM I\nFOR I=0 TO 17\nPRINT O3D_OBJECT_TYPE(I);\nNEXT I\nPRINT\nPRINT NUMBER_3D_OBJECTS\n"),
            "0123456789101112-114-116-1\n14\n");
}

TEST(Scene3DObjects, SizesAndDefaultsReachTheScene) {
  // 3D_LINE 5 appears twice on purpose: the second statement adds a point to the existing line
  // instead of failing as a duplicate, which gives the two Line_Nodes checked below.
  auto r = test::Run_Program(
      "SCENE3D 10\n3D_BOX 2,1,2,3\n3D_CYLINDER 6,2,1,0.5\n3D_TEXT 9,\"Hi\"\n3D_LINE 5,0,0,0\n3D_LINE 5,1,1,0\n"
      "3D_PLANE 16\n");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  s3d::Scene* s = Scene_Of(r->In(), 10);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Find(2)->Size, (s3d::Vec3{1, 2, 3}));
  // The three cylinder arguments land in x, y and z in the order they are written.
  EXPECT_EQ(s->Find(6)->Size, (s3d::Vec3{2, 1, 0.5}));
  EXPECT_EQ(s->Find(9)->Name, "Text9");
  EXPECT_EQ(s->Find(9)->Text_Value, "Hi");
  EXPECT_TRUE(s->Find(9)->Mat.Texture_On);
  const s3d::Node& line = *s->Find(5);
  EXPECT_EQ(line.Line_Nodes.size(), 2u);
  EXPECT_EQ(line.Line_Colour, (s3d::Vec3{0, 0, 0}));
  EXPECT_EQ(line.Line_Width, 1);
  EXPECT_FALSE(line.Mat.Texture_On);
  EXPECT_EQ(s->Find(16)->U_Tiles, 2);
  // The furniture: camera and light 5 units out on z, the target point at the origin.
  EXPECT_EQ(s->Cam.Position, (s3d::Vec3{0, 0, 5}));
  EXPECT_EQ(s->Light, (s3d::Vec3{0, 0, 5}));
  EXPECT_EQ(s->Target, (s3d::Vec3{0, 0, 0}));
  EXPECT_TRUE(s->Manual_Clock);  // a scene on FORM0
}

TEST(Scene3DObjects, CreationChecksComeInOrder) {
  // Each row is a program, the error it must stop with and the program line of that error. Rows
  // with two faults fix the order of checks. A cube without a scene gives 80 even when its number
  // is X$, while a skybox checks its number first (53 or 76, then 80). 0.4 becomes 0 and gives 76
  // before the size X$ is evaluated, and a zero size in 3D_BOX gives 79 before the X$ after it.
  Expect_Errors({
      {"3D_CUBE 1,2", 80, "1"},
      {"3D_CUBE X$,2", 80, "1"},
      {"SCENE3D 1\n3D_CUBE X$,2", 53, "2"},
      {"SCENE3D 1\n3D_CUBE 0,2", 76, "2"},
      {"SCENE3D 1\n3D_CUBE 0.4,X$", 76, "2"},
      {"SCENE3D 1\n3D_CUBE 1,X$", 29, "2"},
      {"SCENE3D 1\n3D_CUBE 1,0", 79, "2"},
      {"SCENE3D 1\n3D_CUBE 1,-1", 79, "2"},
      {"SCENE3D 1\n3D_CUBE 1,2\n3D_CUBE 1,2", 82, "3"},
      {"SCENE3D 1\n3D_BOX 1,1,0,X$", 79, "2"},
      {"SCENE3D 1\n3D_BOX 1,1,1", 24, "2"},
      {"SCENE3D 1\n3D_CYLINDER 1,1,1,-2", 79, "2"},
      {"SCENE3D 1\n3D_TEXT 1,2+", 52, "2"},
      {"SCENE3D 1\n3D_TEXT 1,\"A\"\n3D_TEXT 1,\"B\"", 82, "3"},
      {"SCENE3D 1\n3D_CUBE 1,1\n3D_LINE 1,0,0,0", 98, "3"},
      {"SCENE3D 1\n3D_LINE 1,0,X$,0", 29, "2"},
      {"SCENE3D 1\n3D_CUBE 99999999999,1", 76, "2"},
      {"3D_SKYBOX 26", 76, "1"},
      {"3D_SKYBOX X$", 53, "1"},
      {"3D_SKYBOX 3", 80, "1"},
      {"SCENE3D 1\n3D_SKYBOX 3\n3D_SKYBOX 3", 82, "3"},
      {"SCENE3D 1\n3D_SPHERE 30,1\n3D_SKYBOX 31", 76, "3"},
      // The 3D target deleted while another SCENE3D lives: no scene takes the object.
      {"SCENE3D 1\nSCENE3D 2\nDELETE 1\n3D_CUBE 1,1", 81, "4"},
  });
}

TEST(Scene3DObjects, TheTableGrowsOnCreation) {
  // The table starts with numbers 1 to 25. Sphere 30 enlarges it, and only then is skybox 28
  // accepted, since a skybox does not grow the table itself. The first line reads 1, 14, 0, -1, 0:
  // a free number has type -1 whether it lies inside the table (13 above) or past its end (31).
  // Fractions are brought to whole numbers, so 2.5 creates object 2 and 2.4 finds it.
  EXPECT_EQ(Printed("SCENE3D 10\n3D_SPHERE 30,1\n3D_SKYBOX 28\nPRINT O3D_OBJECT_EXISTS(30);O3D_OBJECT_TYPE(28);"
                    "O3D_OBJECT_EXISTS(29);O3D_OBJECT_TYPE(31);O3D_OBJECT_EXISTS(0)\n3D_CUBE 2.5,1\n"
                    "PRINT O3D_OBJECT_EXISTS(2);O3D_OBJECT_TYPE(2.4)\n"),
            "1140-10\n11\n");
}

TEST(Scene3DObjects, StatementsOnObjectsCheckNumberExistenceAndKind) {
  // The statements differ in what they check first. 3D_SHOW 26 is out of range (76), but 3D_DELETE
  // 99 and -1 are merely missing objects (92). 3D_TEXT_CHANGE evaluates its text before looking
  // for the object, so 2+ gives 52 although object 1 does not exist. 3D_CHAIN_BREAK 2,2 gives 100
  // with no objects at all: equal numbers are refused before existence is checked.
  Expect_Errors({
      {"3D_SHOW X$", 53, "1"},
      {"3D_SHOW 0", 76, "1"},
      {"3D_SHOW 26", 76, "1"},
      {"3D_SHOW 3", 92, "1"},
      {"SCENE3D 1\n3D_CUBE 1,1\n3D_TEXT_CHANGE 1,\"A\"", 98, "3"},
      {"SCENE3D 1\n3D_TEXT_CHANGE 1,2+", 52, "2"},
      {"SCENE3D 1\n3D_TEXT_CHANGE 1,\"A\"", 92, "2"},
      {"SCENE3D 1\n3D_CUBE 1,1\n3D_LOAD_OBJECT 1,\"x.3ds\"", 98, "3"},
      {"SCENE3D 1\n3D_MESH 1\n3D_LOAD_OBJECT 1,\"/nonexistent/x.3ds\"", 99, "3"},
      {"SCENE3D 1\n3D_MESH 1\n3D_LOAD_OBJECT 1,\"/etc/hostname\"", 99, "3"},
      {"3D_DELETE X$", 53, "1"},
      {"3D_DELETE 99", 92, "1"},
      {"3D_DELETE -1", 92, "1"},
      {"SCENE3D 1\n3D_CUBE 1,1\n3D_CUBE 2,1\n3D_CHAIN 2,1\n3D_DELETE 1", 104, "5"},
      {"SCENE3D 1\n3D_CUBE 1,1\n3D_CHAIN 1,1", 100, "3"},
      {"SCENE3D 1\n3D_CUBE 1,1\n3D_CHAIN 1,2", 92, "3"},
      {"SCENE3D 1\n3D_CUBE 1,1\n3D_CHAIN 2,1", 92, "3"},
      {"SCENE3D 1\n3D_CUBE 1,1\n3D_CHAIN 1,X$", 53, "3"},
      {"SCENE3D 1\n3D_CUBE 1,1\n3D_CHAIN 1,40", 76, "3"},
      {"SCENE3D 1\n3D_CUBE 1,1\n3D_CUBE 2,1\n3D_CUBE 3,1\n3D_CHAIN 2,1\n3D_CHAIN 2,3", 101, "6"},
      // A chain that would make a loop is refused like a chain to itself.
      {"SCENE3D 1\n3D_CUBE 1,1\n3D_CUBE 2,1\n3D_CUBE 3,1\n3D_CHAIN 2,1\n3D_CHAIN 3,2\n3D_CHAIN 1,3", 100, "7"},
      {"SCENE3D 1\n3D_CUBE 1,1\n3D_CUBE 2,1\n3D_CUBE 3,1\n3D_CHAIN 2,1\n3D_CHAIN_BREAK 2,3", 124, "6"},
      {"SCENE3D 1\n3D_CUBE 1,1\n3D_CUBE 2,1\n3D_CHAIN_BREAK 2,1", 124, "4"},
      {"3D_CHAIN_BREAK 2,2", 100, "1"},
      {"SCENE3D 1\n3D_CUBE 2,1\n3D_CHAIN_BREAK 2,1", 92, "3"},
      {"AXES_SHOW", 81, "1"},
      {"AXES_HIDE", 81, "1"},
      {"3D_TARGET_IS X$", 46, "1"},
      {"3D_TARGET_IS -1", 47, "1"},
      {"3D_TARGET_IS 5", 51, "1"},
      {"3D_TARGET_IS 0", 50, "1"},
      {"BUTTON 3\n3D_TARGET_IS 3", 50, "2"},
  });
}

TEST(Scene3DObjects, DeletionAndChainsKeepTheCounts) {
  // A chained object deleted lowers its father's count, so the father can go next.
  EXPECT_EQ(Printed("SCENE3D 1\n3D_CUBE 1,1\n3D_CUBE 2,1\n3D_CHAIN 2,1\n3D_DELETE 2\n3D_DELETE 1\n"
                    "PRINT NUMBER_3D_OBJECTS;O3D_OBJECT_EXISTS(1)\n"),
            "00\n");
  // Breaking the chain must also lower the father's count, or deleting cube 1 would stop with 104.
  // Cube 2 survives, hence the 1.
  EXPECT_EQ(Printed("SCENE3D 1\n3D_CUBE 1,1\n3D_CUBE 2,1\n3D_CHAIN 2,1\n3D_CHAIN_BREAK 2,1\n3D_DELETE 1\n"
                    "PRINT NUMBER_3D_OBJECTS\n"),
            "1\n");
  // Deleting everything takes chained objects with their fathers, each once.
  EXPECT_EQ(Printed("SCENE3D 1\n3D_CUBE 1,1\n3D_CUBE 2,1\n3D_CUBE 3,1\n3D_CHAIN 2,1\n3D_CHAIN 3,2\n3D_DELETE_ALL\n"
                    "PRINT NUMBER_3D_OBJECTS\n3D_CUBE 1,1\nPRINT NUMBER_3D_OBJECTS\n"),
            "0\n1\n");
}

TEST(Scene3DObjects, ShowAndHideReachTheNode) {
  // Both cubes are hidden and only one is shown again, so the test sees that 3D_SHOW undoes
  // 3D_HIDE and touches just the object it names.
  auto r = test::Run_Program("SCENE3D 1\n3D_CUBE 1,1\n3D_CUBE 2,1\n3D_HIDE 1\n3D_HIDE 2\n3D_SHOW 2\n");
  ASSERT_EQ(r->Error(), 0);
  s3d::Scene* s = Scene_Of(r->In(), 1);
  EXPECT_FALSE(s->Find(1)->Visible);
  EXPECT_TRUE(s->Find(2)->Visible);
}

// The objects of a SCENE3D go with it; those of another scene stay. The 3D target follows
// 3D_TARGET_IS.
TEST(Scene3DObjects, ObjectsGoWithTheirScene) {
  EXPECT_EQ(Printed("SCENE3D 1\nSCENE3D 2\n3D_CUBE 1,1\n3D_TARGET_IS 2\n3D_CUBE 2,1\nPRINT NUMBER_3D_TARGET\n"
                    "DELETE 1\nPRINT NUMBER_3D_OBJECTS;O3D_OBJECT_EXISTS(1);O3D_OBJECT_EXISTS(2)\n"
                    "SCENE3D 1\n3D_TARGET_IS 1\n3D_CUBE 1,1\nPRINT NUMBER_3D_OBJECTS\n"),
            "2\n101\n2\n");
  // Objects of two scenes cannot be chained.
  Expect_Errors({{"SCENE3D 1\nSCENE3D 2\n3D_CUBE 1,1\n3D_TARGET_IS 2\n3D_CUBE 2,1\n3D_CHAIN 2,1", 98, "6"}});
}

TEST(Scene3DObjects, ARunStartsWithAnEmptyTable) {
  // One ProgramRun serves both runs, so anything the first leaves behind would show in the second.
  test::ProgramRun run;
  run.Run("SCENE3D 1\n3D_SPHERE 40,1\n3D_CUBE 2,1\n");
  ASSERT_EQ(run.Error(), 0);
  // The first run grew the table to hold 40. Error 76 for skybox 26 proves the table is back at 25
  // numbers: had it kept its size, the number would pass and the absent scene would give 80.
  run.Run("PRINT NUMBER_3D_OBJECTS;NUMBER_3D_TARGET\n3D_SKYBOX 26\n");
  EXPECT_EQ(run.Output(), "00\n");
  EXPECT_EQ(run.Error(), 76);
}

TEST(Scene3DObjects, PrintOnAScenePlacesTextOverTheView) {
  auto r = test::Run_Program("SCENE3D 1\n");
  EXPECT_TRUE(Print_On_Scene3D(r->In(), 0, 14, "Hello"));
  s3d::Scene* s = Scene_Of(r->In(), 1);
  ASSERT_EQ(s->Hud.size(), 1u);
  EXPECT_EQ(s->Hud[0].Text, "Hello");
  EXPECT_EQ(s->Hud[0].Y, 14);
  auto none = test::Run_Program("PRINT 1\n");
  // With no SCENE3D there is no view to take the text, and the call answers false.
  EXPECT_FALSE(Print_On_Scene3D(none->In(), 0, 0, "x"));
}

}  // namespace
}  // namespace vel
