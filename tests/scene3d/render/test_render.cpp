// The OpenGL view on a real X display: scenes built in the test, frames grabbed and their
// pixels checked (colour in the centre, fog, hidden objects, textures, printed text, text
// outlines, actors).
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QOpenGLWidget>
#include <memory>

#include "scene3d/md2_reader.h"
#include "scene3d/qt/scene3d_widget.h"
#include "scene3d/scene.h"
#include "tests/scene3d/mesh_fixtures.h"

namespace vel {
namespace {

using s3d::Kind3D;
using s3d::Scene;

class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    view_ = New_Scene3D_View(nullptr);
    gl_ = qobject_cast<QOpenGLWidget*>(view_->As_Widget());
    ASSERT_NE(gl_, nullptr) << "no OpenGL view on platform " << QGuiApplication::platformName().toStdString();
    gl_->resize(200, 200);
    gl_->show();
    scene_ = std::make_shared<Scene>();
    view_->Attach(scene_);
  }
  void TearDown() override { delete view_->As_Widget(); }

  QImage Frame() {
    QApplication::processEvents();
    return gl_->grabFramebuffer();
  }
  QColor Centre() { return Frame().pixelColor(100, 100); }

  Scene3DQtView* view_ = nullptr;
  QOpenGLWidget* gl_ = nullptr;
  std::shared_ptr<Scene> scene_;
};

TEST_F(Render, ARedCubeInFrontOfTheCameraIsRedInTheCentre) {
  s3d::Node& cube = scene_->Add(1, Kind3D::Cube);
  cube.Size = {1, 1, 1};
  cube.Mat.Emission = {1, 0, 0};
  const QImage f = Frame();
  const QColor c = f.pixelColor(100, 100);
  EXPECT_GT(c.red(), 200);
  EXPECT_LT(c.green(), 140);
  EXPECT_LT(c.blue(), 140);
  // The background stays white around it.
  EXPECT_EQ(f.pixelColor(3, 3), QColor(Qt::white));
}

TEST_F(Render, AHiddenObjectIsGone) {
  s3d::Node& cube = scene_->Add(1, Kind3D::Cube);
  cube.Mat.Emission = {1, 0, 0};
  cube.Visible = false;
  EXPECT_EQ(Centre(), QColor(Qt::white));
  view_->Set_Background(0x00FF00);
  EXPECT_EQ(Centre(), QColor(Qt::green));
}

TEST_F(Render, FogTintsAFarObject) {
  s3d::Node& near_cube = scene_->Add(1, Kind3D::Cube);
  near_cube.Mat.Emission = {1, 0, 0};
  const QColor clear = Centre();
  near_cube.Position = {0, 0, -50};
  near_cube.Size = {20, 20, 20};
  scene_->Fog_State = {true, 1, 60, {0, 0, 1}};
  const QColor fogged = Centre();
  EXPECT_GT(clear.red(), 200);
  EXPECT_GT(fogged.blue(), 150) << fogged.name().toStdString();
  EXPECT_LT(fogged.red(), 120) << fogged.name().toStdString();
}

TEST_F(Render, ATextureShowsItsColour) {
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(QColor(0, 0, 255));
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "BMP");
  auto tex = std::make_shared<s3d::TextureImage>();
  tex->Bytes.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  tex->Serial = 1;
  s3d::Node& plane = scene_->Add(1, Kind3D::Plane);
  plane.Mat.Texture_On = true;
  plane.Mat.Texture = tex;
  const QColor c = Centre();
  EXPECT_GT(c.blue(), 90) << c.name().toStdString();
  EXPECT_LT(c.red(), 60);
  EXPECT_LT(c.green(), 60);
}

TEST_F(Render, TransparencyLetsTheBackgroundThrough) {
  s3d::Node& cube = scene_->Add(1, Kind3D::Cube);
  cube.Mat.Emission = {1, 0, 0};
  cube.Mat.Blend = true;
  cube.Mat.Alpha = 0.25;
  const QColor c = Centre();
  EXPECT_GT(c.green(), 150) << c.name().toStdString();  // mostly the white behind
  EXPECT_GT(c.red(), 200);
}

TEST_F(Render, PrintedTextAndTextOutlinesAreDrawn) {
  scene_->Hud.push_back({2, 2, "MMMMMMMM"});
  s3d::Node& text = scene_->Add(2, Kind3D::Text);
  text.Text_Value = "HH";
  text.Text_Serial = 1;
  text.Mat.Emission = {0, 0, 1};
  const QImage f = Frame();
  int dark = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 60; ++x)
      if (f.pixelColor(x, y).lightness() < 100) ++dark;
  EXPECT_GT(dark, 10);
  int blue = 0;
  for (int y = 80; y < 120; ++y)
    for (int x = 60; x < 140; ++x)
      if (f.pixelColor(x, y).blue() > 150 && f.pixelColor(x, y).red() < 120) ++blue;
  EXPECT_GT(blue, 50);
}

TEST_F(Render, EveryPrimitiveAndActorDraws) {
  const Kind3D kinds[] = {Kind3D::Sphere, Kind3D::Cone, Kind3D::Torus, Kind3D::Cylinder, Kind3D::Dodecahedron,
                          Kind3D::Teapot, Kind3D::Actor};
  auto model = std::make_shared<s3d::MeshModel>();
  std::string why;
  ASSERT_TRUE(s3d::Read_Md2(test::Md2_Two_Frames(), *model, why));
  for (Kind3D k : kinds) {
    s3d::Node& n = scene_->Add(1, k);
    n.Size = k == Kind3D::Torus ? s3d::Vec3{0.3, 0.5, 0} : s3d::Vec3{1, 0.5, 0.5};  // a torus without a hole
    n.Mat.Emission = {0, 1, 0};
    n.Model = model;
    n.Anim.Frame = 1;
    const QColor c = Centre();
    EXPECT_GT(c.green(), 150) << static_cast<int>(k);
    EXPECT_LT(c.red(), 170) << static_cast<int>(k);
    scene_->Remove(1);
  }
}

}  // namespace
}  // namespace vel

int main(int argc, char** argv) {
  vel::Use_Scene3D_Surface_Format();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
