// Mesh files: the MD2 reader on a model with two key frames and two animations and on
// hostile variants of it (counts beyond the file, offsets outside it, no frames, huge
// counts, bad indexes), and 3DS files through assimp, sound and corrupt.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scene3d/md2_reader.h"
#include "scene3d/mesh_loader.h"
#include "tests/scene3d/mesh_fixtures.h"
#include "tests/support/harness.h"

namespace vel {
namespace {

using test::Md2_Two_Frames;
using test::Put32;

TEST(Scene3DMeshFiles, Md2KeepsEveryKeyFrame) {
  s3d::MeshModel m;
  std::string why;
  ASSERT_TRUE(s3d::Read_Md2(Md2_Two_Frames(), m, why)) << why;
  ASSERT_EQ(m.Frames.size(), 2u);
  EXPECT_EQ(m.Frames[0].Name, "stand1");
  EXPECT_EQ(m.Frames[1].Name, "run1");
  EXPECT_EQ(m.Triangles.size(), 4u);
  ASSERT_EQ(m.Animations.size(), 2u);
  EXPECT_EQ(m.Animations[0].Name, "stand");
  EXPECT_EQ(m.Animations[1].First, 1);
  // Vertex 1 is (255,0,0) scaled by 1/255 (then 2/255) and moved by -0.25; z of the format is
  // the scene's y.
  EXPECT_NEAR(m.Frames[0].Positions[1].x, 0.75, 1e-6);
  EXPECT_NEAR(m.Frames[1].Positions[1].x, 1.75, 1e-6);
  EXPECT_NEAR(m.Frames[0].Positions[3].y, 0.75, 1e-6);
  EXPECT_NEAR(m.Frames[0].Positions[2].z, -0.75, 1e-6);
  EXPECT_NEAR(m.High.x, 1.75, 1e-6);
}

TEST(Scene3DMeshFiles, HostileMd2FilesAreRefused) {
  struct Case {
    const char* what;
    size_t field;
    int32_t value;
  };
  const Case cases[] = {
      {"no frames", test::Md2_Frames, 0},
      {"negative frames", test::Md2_Frames, -1},
      {"more frames than the file", test::Md2_Frames, 3},
      {"huge frame count", test::Md2_Frames, 0x7FFFFFFF},
      {"huge vertex count", test::Md2_Vertices, 0x40000000},
      {"vertices beyond the frame size", test::Md2_Vertices, 5},
      {"huge triangle count", test::Md2_Triangles, 0x7FFFFFF0},
      {"more triangles than the file", test::Md2_Triangles, 200},
      {"texture coordinates beyond the file", test::Md2_Coords, 1000},
      {"frames outside the file", test::Md2_Ofs_Frames, 1 << 30},
      {"negative offset", test::Md2_Ofs_Triangles, -8},
      {"offset wrapping", test::Md2_Ofs_Coords, 0x7FFFFFFF},
      {"frame size overflowing", test::Md2_Frame_Size, -4},
  };
  for (const Case& c : cases) {
    std::string b = Md2_Two_Frames();
    Put32(b, c.field, c.value);
    s3d::MeshModel m;
    std::string why;
    EXPECT_FALSE(s3d::Read_Md2(b, m, why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  // Truncated at every length, and a triangle naming a vertex that does not exist.
  const std::string good = Md2_Two_Frames();
  for (size_t n = 0; n < good.size(); n += 7) {
    s3d::MeshModel m;
    std::string why;
    EXPECT_FALSE(s3d::Read_Md2(good.substr(0, n), m, why)) << n;
  }
  std::string bad_index = good;
  bad_index[68 + 12] = 9;  // first triangle's first vertex
  s3d::MeshModel m;
  std::string why;
  EXPECT_FALSE(s3d::Read_Md2(bad_index, m, why));
  std::string bad_scale = good;
  Put32(bad_scale, 68 + 12 + 48, 0x7FC00000);  // NaN scale in the first frame
  EXPECT_FALSE(s3d::Read_Md2(bad_scale, m, why));
}

TEST(Scene3DMeshFiles, A3dsCubeLoadsThroughAssimp) {
  s3d::MeshModel m;
  std::string why;
  ASSERT_TRUE(s3d::Load_Mesh(test::Cube_3ds(), "3ds", m, why)) << why;
  EXPECT_EQ(m.Frames.size(), 1u);
  EXPECT_EQ(m.Triangles.size(), 12u);
  EXPECT_NEAR(m.High.x - m.Low.x, 2, 1e-6);
  EXPECT_TRUE(m.Animations.empty());
}

TEST(Scene3DMeshFiles, CorruptMeshFilesAreRefused) {
  const std::string cube = test::Cube_3ds();
  s3d::MeshModel m;
  std::string why;
  EXPECT_FALSE(s3d::Load_Mesh("", "3ds", m, why));
  EXPECT_FALSE(s3d::Load_Mesh(cube.substr(0, 20), "3ds", m, why));
  std::string huge = cube;
  Put32(huge, 2, 0x7FFFFFFF);  // the main chunk claims 2 GB
  EXPECT_FALSE(s3d::Load_Mesh(huge.substr(0, 40), "3ds", m, why));
  EXPECT_FALSE(s3d::Load_Mesh(cube, "xyz", m, why));
  EXPECT_EQ(why, "unknown mesh format");
  // A vertex count larger than its chunk.
  std::string many = cube;
  const size_t at = many.find(std::string("\x10\x41", 2));
  ASSERT_NE(at, std::string::npos);
  many[at + 6] = '\xFF', many[at + 7] = '\xFF';
  s3d::Load_Mesh(many, "3ds", m, why);  // refused or read within the file; never a fault
}

TEST(Scene3DMeshFiles, LoadingFromAProgram) {
  const std::string md2 = test::Scratch_Path("actor.md2");
  std::ofstream(md2, std::ios::binary) << Md2_Two_Frames();
  const std::string cube = test::Scratch_Path("cube.3DS");
  std::ofstream(cube, std::ios::binary) << test::Cube_3ds();
  std::string broken_md2 = Md2_Two_Frames();
  Put32(broken_md2, test::Md2_Frames, 0);
  const std::string bad = test::Scratch_Path("broken.md2");
  std::ofstream(bad, std::ios::binary) << broken_md2;
  auto r = test::Run_Program("SCENE3D 1\n3D_MESH 1\n3D_LOAD_OBJECT 1,\"" + cube + "\"\n3D_ACTOR 2\n3D_LOAD_OBJECT 2,\"" +
                             md2 + "\"\nPRINT O3D_FRAME_COUNT(2)\n3D_LOAD_OBJECT 2,\"" + bad + "\"\n");
  EXPECT_EQ(r->Output(), "2\n");
  EXPECT_EQ(r->Error(), 99);
}

}  // namespace
}  // namespace vel
