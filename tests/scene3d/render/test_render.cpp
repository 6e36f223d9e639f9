// The OpenGL view on a real X display: scenes built in the test, frames grabbed and their
// pixels checked (colour in the centre, fog, hidden objects, textures, printed text, text
// outlines, actors, kept geometry), and BASIC programs on the real main window: textures
// from IMAGE bitmaps, mouse input on a SCENE3D.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QOpenGLWidget>
#include <QTest>
#include <memory>
#include <string_view>

#include "host/pipeline.h"
#include "host/qt/tform1.h"
#include "host/source_text.h"
#include "objects/qt/qt_object.h"
#include "objects/window_objects.h"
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

TEST_F(Render, APictureWrapsASphereUpright) {
  // Top half red, bottom half blue, given as pixels (the form an IMAGE's bitmap takes).
  auto tex = std::make_shared<s3d::TextureImage>();
  tex->Serial = 7;
  tex->Width = 4;
  tex->Height = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->Pixels.push_back(y < 2 ? 0xFFFF0000u : 0xFF0000FFu);
  s3d::Node& ball = scene_->Add(1, Kind3D::Sphere);
  ball.Size = {1.5, 0, 0};
  ball.Mat.Texture_On = true;
  ball.Mat.Texture = tex;
  ball.Mat.Emission = {1, 1, 1};
  const QImage f = Frame();
  const QColor above = f.pixelColor(100, 70), below = f.pixelColor(100, 130);
  EXPECT_GT(above.red(), 150) << above.name().toStdString();
  EXPECT_LT(above.blue(), 100) << above.name().toStdString();
  EXPECT_GT(below.blue(), 150) << below.name().toStdString();
  EXPECT_LT(below.red(), 100) << below.name().toStdString();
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

TEST_F(Render, KeptShapesFollowTheirSizesAndMeshesTheirFrames) {
  // The same node drawn again after its size, tiles or frame changed shows the change.
  s3d::Node& box = scene_->Add(1, Kind3D::Box);
  box.Mat.Emission = {1, 0, 0};
  box.Size = {0.2, 0.2, 0.2};
  EXPECT_EQ(Frame().pixelColor(60, 100), QColor(Qt::white));
  box.Size = {3, 0.2, 0.2};  // now wide enough to reach x = 60
  EXPECT_GT(Frame().pixelColor(60, 100).red(), 200);
  scene_->Remove(1);

  // An actor's two key frames: the fixture's second frame is moved off the centre.
  auto model = std::make_shared<s3d::MeshModel>();
  std::string why;
  ASSERT_TRUE(s3d::Read_Md2(test::Md2_Two_Frames(), *model, why));
  s3d::Node& actor = scene_->Add(2, Kind3D::Actor);
  actor.Model = model;
  actor.Mat.Emission = {0, 1, 0};
  const QImage first = Frame();
  actor.Anim.Frame = 1;
  const QImage second = Frame();
  EXPECT_NE(first, second);
  actor.Anim.Frame = 0;
  EXPECT_EQ(Frame(), first);
  // Blended half way, the actor is drawn from neither frame's kept buffer.
  actor.Anim.Interpolate = true;
  actor.Anim.Frame = 0.5;
  const QImage half = Frame();
  EXPECT_NE(half, first);
  EXPECT_NE(half, second);
}

TEST_F(Render, ManySizesAreDrawnWhileTheKeptShapesArePruned) {
  // More sizes than the view keeps: after a frame of 300 boxes, frames with fewer free the
  // others, and every box still draws with its own size.
  for (int32_t k = 1; k <= 300; ++k) {
    s3d::Node& b = scene_->Add(k, Kind3D::Box);
    b.Size = {0.001 * k, 0.001 * k, 0.001 * k};
    b.Position = {0, 0, -100};
  }
  s3d::Node& front = *scene_->Find(300);
  front.Position = {0, 0, 0};
  front.Size = {1, 1, 1};
  front.Mat.Emission = {1, 0, 0};
  EXPECT_GT(Frame().pixelColor(100, 100).red(), 200);
  for (int32_t k = 1; k < 300; ++k) scene_->Remove(k);
  EXPECT_GT(Frame().pixelColor(100, 100).red(), 200);
  front.Size = {0.1, 0.1, 0.1};
  EXPECT_EQ(Frame().pixelColor(100, 60), QColor(Qt::white));
  front.Size = {2, 2, 2};
  EXPECT_GT(Frame().pixelColor(100, 60).red(), 200);
}

// BASIC programs on the real main window and its widgets.
class Programs : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm1>(true);
    form_->Interp().host.Mode_Autonome = true;
    form_->show();
  }
  void TearDown() override { form_.reset(); }

  Interpreter& In() { return form_->Interp(); }
  void Run(std::string_view program) {
    In().host.Source = Split_Lines(program);
    Lance_Programme(In());
    ASSERT_EQ(In().err.Last_Number, 0) << In().err.Last_Composed;
  }
  QOpenGLWidget* View(int32_t n) {
    auto* o = dynamic_cast<QtWidgetObject*>(&Component_Of(In(), n));
    return o ? qobject_cast<QOpenGLWidget*>(o->Widget()) : nullptr;
  }
  QColor Centre(int32_t n) {
    QApplication::processEvents();
    return View(n)->grabFramebuffer().pixelColor(100, 100);
  }

  std::unique_ptr<TForm1> form_;
};

// A square of colour c drawn on PICTURE 3 and copied into IMAGE 2.
std::string Paint_Image(const char* c) {
  return std::string("2D_TARGET_IS 3\n2D_PEN_COLOR ") + c + "\n2D_FILL_COLOR " + c +
         "\n2D_RECTANGLE 0,0,40,40\n2D_IMAGE_COPY 2,0,0,40,40\n";
}

TEST_F(Programs, AnImageTextureIsTheBitmapAsItWasWhenTaken) {
  Run("PICTURE 3\nLEFT 3,300\nIMAGE 2\n" + Paint_Image("0,0,255") +
      "SCENE3D 1\n3D_PLANE 5\n3D_IMAGE_TEXTURE 5,2\nEND");
  ASSERT_NE(View(1), nullptr);
  QColor c = Centre(1);
  EXPECT_GT(c.blue(), 90) << c.name().toStdString();
  EXPECT_LT(c.red(), 60) << c.name().toStdString();

  // The bitmap painted red afterwards leaves the texture blue until it is taken again.
  Run("PICTURE 3\nLEFT 3,300\nIMAGE 2\n" + Paint_Image("0,0,255") +
      "SCENE3D 1\n3D_PLANE 5\n3D_IMAGE_TEXTURE 5,2\n" + Paint_Image("255,0,0") + "END");
  c = Centre(1);
  EXPECT_GT(c.blue(), 90) << c.name().toStdString();
  EXPECT_LT(c.red(), 60) << c.name().toStdString();
  Run("PICTURE 3\nLEFT 3,300\nIMAGE 2\n" + Paint_Image("0,0,255") +
      "SCENE3D 1\n3D_PLANE 5\n3D_IMAGE_TEXTURE 5,2\n" + Paint_Image("255,0,0") + "3D_IMAGE_TEXTURE 5,2\nEND");
  c = Centre(1);
  EXPECT_GT(c.red(), 90) << c.name().toStdString();
  EXPECT_LT(c.blue(), 60) << c.name().toStdString();
}

TEST_F(Programs, AnEmptyImageOrASkyBoxLeavesTheTextureAlone) {
  // IMAGE 2 was never filled: the plane keeps its picture-less look, lit grey; a sky box
  // takes no texture from an IMAGE.
  Run("IMAGE 2\nSCENE3D 1\n3D_PLANE 5\n3D_SKYBOX 6\n3D_IMAGE_TEXTURE 5,2\n3D_IMAGE_TEXTURE 6,2\nEND");
  const QColor c = Centre(1);
  EXPECT_EQ(c.red(), c.blue()) << c.name().toStdString();
  EXPECT_EQ(c.red(), c.green()) << c.name().toStdString();
}

// Clicks, presses, releases, moves and double clicks on the 3D view reach the program like
// those of any other object.
TEST_F(Programs, MouseInputOnA3DViewReachesTheProgram) {
  Run("DIM C,D\nLABEL K\nLABEL DK\nSCENE3D 1\nLEFT 1,20\nTOP 1,10\nON_CLICK 1,K\nON_DOUBLE_CLICK 1,DK\nEND\n"
      "K:\nC=C+1\nRETURN\nDK:\nD=D+1\nRETURN");
  QOpenGLWidget* view = View(1);
  ASSERT_NE(view, nullptr);
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(30, 40));
  EXPECT_EQ(In().vars.Read_Real("C"), 1);
  EXPECT_EQ(In().events.Last_Click, 1);
  QTest::mousePress(view, Qt::RightButton, {}, QPoint(5, 7));
  QTest::mouseRelease(view, Qt::RightButton, {}, QPoint(9, 11));
  EXPECT_EQ(In().vars.Read_Real("C"), 1);  // the right button's release is no click
  QMouseEvent move(QEvent::MouseMove, QPointF(12, 13), view->mapToGlobal(QPointF(12, 13)), Qt::NoButton,
                   Qt::NoButton, {});
  QApplication::sendEvent(view, &move);
  QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(50, 60));
  EXPECT_EQ(In().vars.Read_Real("D"), 1);

  const ObjectEntry& e = Objects_Of(In()).Entry(1);
  EXPECT_EQ(e.Clicked, 1);
  EXPECT_EQ(e.Double_Clicked, 1);
  // Positions are the view's own pixels, wherever it sits in the form.
  EXPECT_EQ(e.Right_Down, 1);
  EXPECT_EQ(e.Right_Down_At.X, 5);
  EXPECT_EQ(e.Right_Down_At.Y, 7);
  EXPECT_EQ(e.Right_Up_At.X, 9);
  EXPECT_EQ(e.Right_Up_At.Y, 11);
  EXPECT_EQ(e.Mouse.X, 12);
  EXPECT_EQ(e.Mouse.Y, 13);
  EXPECT_EQ(e.Left_Up_At.X, 30);
  EXPECT_EQ(e.Left_Up_At.Y, 40);
}

}  // namespace
}  // namespace vel

int main(int argc, char** argv) {
  vel::Use_Scene3D_Surface_Format();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
