// Placement of 3D objects after sequences of moves, turns, pointing and chains, compared with
// values worked out from the definitions: the orientation is Ry(turn) Rx(pitch) Rz(roll),
// the default direction (0,0,1) and up (0,1,0); angles are absolute.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "scene3d/collision.h"
#include "scene3d/math3d.h"
#include "scene3d/scene.h"
#include "scene3d/scene3d.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

// Runs the statements after a scene with cube 1 at the origin and prints the expressions, one
// a line; gives the numbers printed.
std::vector<double> Values(const std::string& statements, const std::string& expressions) {
  std::string program = "DIM A\nDIM B\nSCENE3D 10\n3D_CUBE 1,1\n" + statements + "\n";
  std::stringstream ex(expressions);
  for (std::string e; std::getline(ex, e, ';');) program += "PRINT " + e + "\n";
  auto r = test::Run_Program(program);
  EXPECT_EQ(r->Error(), 0) << program << r->In().err.Last_Composed;
  std::vector<double> out;
  std::stringstream lines(r->Output());
  for (std::string l; std::getline(lines, l);) out.push_back(std::stod(l));
  return out;
}

struct Case {
  const char* statements;
  std::vector<double> position;  // x, y, z of cube 1 after them
  std::vector<double> angles;    // pitch, turn, roll
};

TEST(Scene3DTransforms, MovesAndTurnsFollowTheDefinitions) {
  const double s45c30 = std::sin(s3d::Radians(45)) * std::cos(s3d::Radians(30));
  const Case cases[] = {
      {"", {0, 0, 0}, {0, 0, 0}},
      {"3D_MOVE 1,2", {0, 0, 2}, {0, 0, 0}},
      {"3D_Y_ROTATE 1,90\n3D_MOVE 1,2", {2, 0, 0}, {0, 90, 0}},
      {"3D_Y_ROTATE 1,-90\n3D_MOVE 1,2", {-2, 0, 0}, {0, -90, 0}},
      {"3D_X_ROTATE 1,90\n3D_MOVE 1,2", {0, -2, 0}, {90, 0, 0}},
      // Roll turns around the direction itself: the move is unchanged.
      {"3D_Z_ROTATE 1,45\n3D_MOVE 1,3", {0, 0, 3}, {0, 0, 45}},
      // Absolute angles: the second rotation replaces the first.
      {"3D_ROTATE 1,90,0,0\n3D_ROTATE 1,0,0,0\n3D_MOVE 1,1", {0, 0, 1}, {0, 0, 0}},
      {"3D_Y_ROTATE 1,30\n3D_Y_ROTATE 1,90\n3D_MOVE 1,1", {1, 0, 0}, {0, 90, 0}},
      {"3D_ROTATE 1,30,45,0\n3D_MOVE 1,1", {s45c30, -0.5, s45c30}, {30, 45, 0}},
      // Turn, then pitch around the turned x axis: pitching 90 after turning still points down.
      {"3D_ROTATE 1,90,90,0\n3D_MOVE 1,1", {0, -1, 0}, {90, 90, 0}},
      {"3D_POSITION 1,1,2,3\n3D_X_POSITION 1,-4\n3D_MOVE 1,1", {-4, 2, 4}, {0, 0, 0}},
      {"3D_Z_POSITION 1,7\n3D_Y_POSITION 1,0.5", {0, 0.5, 7}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const auto v = Values(c.statements,
                          "O3D_X_POSITION(1);O3D_Y_POSITION(1);O3D_Z_POSITION(1);O3D_X_ROTATE(1);O3D_Y_ROTATE(1);"
                          "O3D_Z_ROTATE(1)");
    ASSERT_EQ(v.size(), 6u) << c.statements;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[static_cast<size_t>(i)], c.position[static_cast<size_t>(i)], 1e-9) << c.statements;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[static_cast<size_t>(3 + i)], c.angles[static_cast<size_t>(i)], 1e-9) << c.statements;
  }
}

TEST(Scene3DTransforms, PointingSetsTheAnglesOfTheNewDirection) {
  struct PointCase {
    const char* target;  // position of cube 2
    double pitch, turn;
  };
  const PointCase cases[] = {
      {"3,0,0", 0, 90}, {"-3,0,0", 0, -90}, {"0,0,-3", 0, 180}, {"0,4,0", -90, 0}, {"0,-4,0", 90, 0}, {"2,0,2", 0, 45},
  };
  for (const PointCase& c : cases) {
    const auto v = Values(std::string("3D_CUBE 2,1\n3D_POSITION 2,") + c.target + "\n3D_POINT_OBJECT 1,2\n3D_MOVE 1,1",
                          "O3D_X_ROTATE(1);O3D_Y_ROTATE(1);O3D_X_POSITION(1);O3D_Y_POSITION(1);O3D_Z_POSITION(1)");
    ASSERT_EQ(v.size(), 5u);
    EXPECT_NEAR(v[0], c.pitch, 1e-9) << c.target;
    EXPECT_NEAR(std::fabs(v[1]), std::fabs(c.turn), 1e-9) << c.target;
    // After pointing, a move of 1 goes one unit towards cube 2.
    std::stringstream t(c.target);
    double x, y, z;
    char comma;
    t >> x >> comma >> y >> comma >> z;
    const double len = std::sqrt(x * x + y * y + z * z);
    EXPECT_NEAR(v[2], x / len, 1e-9) << c.target;
    EXPECT_NEAR(v[3], y / len, 1e-9) << c.target;
    EXPECT_NEAR(v[4], z / len, 1e-9) << c.target;
  }
}

TEST(Scene3DTransforms, ScalesAreKeptPerAxis) {
  const auto v = Values("3D_SCALE 1,2,3,4\n3D_X_SCALE 1,0.5", "O3D_X_SCALE(1);O3D_Y_SCALE(1);O3D_Z_SCALE(1)");
  EXPECT_EQ(v, (std::vector<double>{0.5, 3, 4}));
}

// A chained object keeps its own numbers, now relative to its father: turning the father
// swings it round; breaking the chain keeps the numbers, relative to the root again. The
// collision test sees where the objects really are.
TEST(Scene3DTransforms, ChainsMoveTheChildWithTheFather) {
  const std::string setup =
      "3D_SPHERE 2,0.5\n3D_POSITION 2,2,0,0\n3D_SPHERE 3,0.5\n3D_POSITION 3,0,0,2\n"
      "3D_COLLISION_AS_SPHERE 2\n3D_COLLISION_AS_SPHERE 3\n3D_CHAIN 2,1\n";
  // Ry(-90) takes (2,0,0) to (0,0,2), where sphere 3 is.
  auto v = Values(setup + "A=O3D_COLLISION(2,3)\n3D_Y_ROTATE 1,-90\nB=O3D_COLLISION(2,3)",
                  "A;B;O3D_X_POSITION(2);O3D_Z_POSITION(2)");
  EXPECT_EQ(v, (std::vector<double>{0, 1, 2, 0}));
  // Moving the father moves the child; breaking the chain puts it back at its own numbers.
  v = Values(setup + "3D_POSITION 1,-2,0,2\nA=O3D_COLLISION(2,3)\n3D_CHAIN_BREAK 2,1\nB=O3D_COLLISION(2,3)",
             "A;B;O3D_X_POSITION(2)");
  EXPECT_EQ(v, (std::vector<double>{1, 0, 2}));
  // The father's scale scales the child's offset.
  v = Values(setup + "3D_POSITION 3,4,0,0\n3D_SCALE 1,2,1,1\nA=O3D_COLLISION(2,3)", "A");
  EXPECT_EQ(v, (std::vector<double>{1}));
}

TEST(Scene3DTransforms, WorldPlacementComposesTheChain) {
  s3d::Scene s;
  s3d::Node& a = s.Add(1, s3d::Kind3D::Cube);
  s3d::Node& b = s.Add(2, s3d::Kind3D::Cube);
  s3d::Node& c = s.Add(3, s3d::Kind3D::Cube);
  s.Reparent(b, &a);
  s.Reparent(c, &b);
  a.Position = {1, 0, 0};
  a.Rotation.Turn = 90;
  b.Position = {0, 0, 1};  // along a's direction, which is +x
  b.Scale = {2, 2, 2};
  c.Position = {0, 1, 0};  // scaled by b: 2 up
  const s3d::Vec3 w = s.World(c).Origin;
  EXPECT_NEAR(w.x, 2, 1e-12);
  EXPECT_NEAR(w.y, 2, 1e-12);
  EXPECT_NEAR(w.z, 0, 1e-12);
  EXPECT_EQ(s.Top().size(), 1u);
}

TEST(Scene3DTransforms, AnglesRoundTripThroughTheOrientation) {
  for (double p : {-80.0, -30.0, 0.0, 45.0, 89.0})
    for (double t : {-170.0, -90.0, 0.0, 60.0, 179.0})
      for (double r : {-120.0, 0.0, 33.0}) {
        const s3d::Mat3 m = s3d::Orientation(p, t, r);
        const s3d::Angles a = s3d::Angles_Of(m.Column(2), m.Column(1));
        EXPECT_NEAR(a.Pitch, p, 1e-9);
        EXPECT_NEAR(a.Turn, t, 1e-9);
        EXPECT_NEAR(a.Roll, r, 1e-9);
      }
}

// Huge coordinates are numbers like others: kept and read back; NaN placements (which no
// expression makes, but a scene can hold) never fault the pointing or the collision test.
TEST(Scene3DTransforms, SpecialNumbersAreKept) {
  auto r = test::Run_Program(
      "SCENE3D 10\n3D_CUBE 1,1\n3D_POSITION 1,POWER(10,300),0,0\n3D_MOVE 1,POWER(10,300)\nPRINT O3D_X_POSITION(1)\n"
      "3D_CUBE 2,1\n3D_POSITION 2,POWER(10,308),POWER(10,308),POWER(10,308)\n3D_POINT_OBJECT 1,2\n"
      "3D_COLLISION_AS_CUBE 1\n3D_COLLISION_AS_CUBE 2\nPRINT O3D_COLLISION(1,2)\n");
  EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(r->Output(), "1E300\n0\n");
  s3d::Scene s;
  s3d::Node& a = s.Add(1, s3d::Kind3D::Sphere);
  s3d::Node& b = s.Add(2, s3d::Kind3D::Cube);
  b.Position = {std::nan(""), 0, 0};
  s3d::Point_At(s, a, b.Position);
  a.Collision = b.Collision = s3d::Bounding::Sphere;
  EXPECT_FALSE(s3d::Touch(s3d::Shape_Of(s, a), s3d::Shape_Of(s, b)));
  b.Collision = s3d::Bounding::Faces;
  EXPECT_FALSE(s3d::Touch(s3d::Shape_Of(s, a), s3d::Shape_Of(s, b)));
  s.Aim_Camera({std::nan(""), 1, 1});
  EXPECT_EQ(s.Cam.Direction, (s3d::Vec3{0, 0, -1}));
}

}  // namespace
}  // namespace vel
