// The OpenGL view of a scene: camera with an infinite far plane, one light, fog, materials
// with emission and blending, textures decoded from the loaded picture files, the nodes of
// the scene in their chains, and the printed texts over it. Without OpenGL (the offscreen
// platform) a plain surface of the background colour stands in.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLPaintDevice>
#include <QOpenGLWidget>
#include <QPainter>
#include <QSurfaceFormat>
#include <QTimer>
#include <map>
#include <memory>

#include "scene3d/qt/gl_shapes.h"
#include "scene3d/qt/scene3d_widget.h"
#include "scene3d/scene.h"

namespace vel {

namespace {

using s3d::Node;
using s3d::Scene;
using s3d::Vec3;

QColor Colour_Of(int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

QString Hud_String(const std::string& bytes) {
  QString s;
  for (unsigned char c : bytes) s += QChar(char16_t(c));
  return s;
}

// The texts PRINT placed, black, in a small font.
void Paint_Hud(QPainter& p, const Scene& s) {
  QFont f("Arial");
  f.setPointSize(7);
  p.setFont(f);
  p.setPen(Qt::black);
  const int ascent = p.fontMetrics().ascent();
  for (const s3d::HudText& t : s.Hud) p.drawText(QPointF(t.X, t.Y + ascent), Hud_String(t.Text));
}

// Where there is no OpenGL: the background and the printed texts.
class PlainView : public QWidget, public Scene3DQtView {
 public:
  explicit PlainView(QWidget* parent) : QWidget(parent) {}
  ~PlainView() override {
    if (scene_ && scene_->Observer == &observer_) scene_->Observer = nullptr;
  }
  QWidget* As_Widget() override { return this; }
  void Set_Background(int32_t rgb) override {
    background_ = Colour_Of(rgb);
    update();
  }
  void Attach(std::shared_ptr<Scene> scene) override {
    if (scene_ && scene_->Observer == &observer_) scene_->Observer = nullptr;
    scene_ = std::move(scene);
    scene_->Observer = &observer_;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), background_);
    if (scene_) Paint_Hud(p, *scene_);
  }

 private:
  struct Observer : s3d::SceneObserver {
    PlainView* view;
    explicit Observer(PlainView* v) : view(v) {}
    void Scene_Changed() override { view->update(); }
  };
  Observer observer_{this};
  std::shared_ptr<Scene> scene_;
  QColor background_{Qt::white};
};

class GlView : public QOpenGLWidget, public Scene3DQtView, public s3d::SceneObserver {
 public:
  explicit GlView(QWidget* parent) : QOpenGLWidget(parent) {
    clock_.setInterval(40);
    connect(&clock_, &QTimer::timeout, this, [this] {
      if (!scene_ || scene_->Manual_Clock) return;
      const double dt = static_cast<double>(elapsed_.restart()) / 1000.0;
      scene_->Advance(dt);
    });
  }
  ~GlView() override {
    if (scene_ && scene_->Observer == this) scene_->Observer = nullptr;
    makeCurrent();
    for (auto& [serial, tex] : textures_) glDeleteTextures(1, &tex.Id);
    doneCurrent();
  }
  QWidget* As_Widget() override { return this; }
  void Set_Background(int32_t rgb) override {
    background_ = Colour_Of(rgb);
    update();
  }
  void Attach(std::shared_ptr<Scene> scene) override {
    if (scene_ && scene_->Observer == this) scene_->Observer = nullptr;
    scene_ = std::move(scene);
    scene_->Observer = this;
    text_meshes_.clear();
    elapsed_.start();
    if (!scene_->Manual_Clock) clock_.start();
    update();
  }
  void Scene_Changed() override { update(); }

 protected:
  void paintGL() override {
    glClearColor(float(background_.redF()), float(background_.greenF()), float(background_.blueF()), 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!scene_) return;
    const Scene& s = *scene_;
    Set_Camera(s);
    Set_Light_And_Fog(s);
    for (const Node* n : s.Top())
      if (n->Kind == s3d::Kind3D::Skybox) Draw_Node(*n, s);
    glEnable(GL_DEPTH_TEST);
    if (s.Axes) {
      glDisable(GL_LIGHTING);
      gl::Draw_Axes();
      glEnable(GL_LIGHTING);
    }
    // Opaque nodes first, then the blended ones, so what is behind them shows through.
    for (int pass = 0; pass < 2; ++pass) {
      blend_pass_ = pass == 1;
      for (const Node* n : s.Top())
        if (n->Kind != s3d::Kind3D::Skybox) Draw_Node(*n, s);
    }
    Reset_State();
    if (!s.Hud.empty()) {
      QOpenGLPaintDevice device(size() * devicePixelRatio());
      device.setDevicePixelRatio(devicePixelRatio());
      QPainter p(&device);
      Paint_Hud(p, s);
    }
  }

 private:
  struct GlTexture {
    GLuint Id = 0;
    bool Ok = false;
  };

  void Set_Camera(const Scene& s) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A perspective with its far plane at infinity.
    const double aspect = height() > 0 ? double(width()) / height() : 1.0;
    const double near_plane = 0.1, f = 1.0 / std::tan(s3d::Radians(60.0) / 2);
    const GLdouble m[16] = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, -1 + 1e-7, -1, 0, 0, -2 * near_plane, 0};
    glLoadMatrixd(m);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const s3d::Camera& c = s.Cam;
    const Vec3 at = c.Position + c.Direction;
    gluLookAt(c.Position.x, c.Position.y, c.Position.z, at.x, at.y, at.z, c.Up.x, c.Up.y, c.Up.z);
  }

  void Set_Light_And_Fog(const Scene& s) {
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    const GLfloat pos[4] = {float(s.Light.x), float(s.Light.y), float(s.Light.z), 1};
    const GLfloat diffuse[4] = {0.6f, 0.6f, 0.6f, 1}, ambient[4] = {0.2f, 0.2f, 0.2f, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    if (s.Fog_State.On) {
      glEnable(GL_FOG);
      glFogi(GL_FOG_MODE, GL_LINEAR);
      glFogf(GL_FOG_START, float(s.Fog_State.Start));
      glFogf(GL_FOG_END, float(s.Fog_State.End));
      const GLfloat col[4] = {float(s.Fog_State.Colour.x), float(s.Fog_State.Colour.y), float(s.Fog_State.Colour.z), 1};
      glFogfv(GL_FOG_COLOR, col);
    } else {
      glDisable(GL_FOG);
    }
  }

  void Reset_State() {
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  // The texture of a loaded picture, uploaded once.
  bool Bind(const std::shared_ptr<const s3d::TextureImage>& image) {
    if (!image) return false;
    auto it = textures_.find(image->Serial);
    if (it == textures_.end()) {
      GlTexture t;
      QImage img;
      if (img.loadFromData(reinterpret_cast<const uchar*>(image->Bytes.data()), int(image->Bytes.size()))) {
        img = img.convertToFormat(QImage::Format_RGBA8888).mirrored();
        glGenTextures(1, &t.Id);
        glBindTexture(GL_TEXTURE_2D, t.Id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, img.width(), img.height(), GL_RGBA, GL_UNSIGNED_BYTE, img.constBits());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        t.Ok = true;
      }
      it = textures_.emplace(image->Serial, t).first;
    }
    if (!it->second.Ok) return false;
    glBindTexture(GL_TEXTURE_2D, it->second.Id);
    return true;
  }

  void Apply_Material(const Node& n, bool textured) {
    const s3d::Material& m = n.Mat;
    const float a = float(m.Alpha);
    const float d = textured ? 1.0f : 0.6f;
    const GLfloat diffuse[4] = {d, d, d, a}, ambient[4] = {0.2f, 0.2f, 0.2f, a};
    const GLfloat emission[4] = {float(m.Emission.x), float(m.Emission.y), float(m.Emission.z), a};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    if (m.Blend) {
      glEnable(GL_BLEND);
      // The alpha of the frame stays 1, so grabbed frames keep their colours.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
  }

  void Transform(const Node& n) {
    const s3d::Mat3 r = n.Rotation_Matrix();
    const GLdouble m[16] = {r.m[0][0] * n.Scale.x, r.m[1][0] * n.Scale.x, r.m[2][0] * n.Scale.x, 0,
                            r.m[0][1] * n.Scale.y, r.m[1][1] * n.Scale.y, r.m[2][1] * n.Scale.y, 0,
                            r.m[0][2] * n.Scale.z, r.m[1][2] * n.Scale.z, r.m[2][2] * n.Scale.z, 0,
                            n.Position.x,          n.Position.y,          n.Position.z,          1};
    glMultMatrixd(m);
  }

  void Draw_Sky(const Node& n, const Scene& s) {
    glPushMatrix();
    glTranslated(s.Cam.Position.x, s.Cam.Position.y, s.Cam.Position.z);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    constexpr double k = 50;
    // Top, Bottom, Left, Right, Front, Back: centre direction and the face's two axes.
    const Vec3 faces[6][3] = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                              {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                              {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}};
    for (int f = 0; f < 6; ++f) {
      const bool tex = Bind(n.Sky_Faces[static_cast<size_t>(f)]);
      if (!tex) continue;
      glEnable(GL_TEXTURE_2D);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
      glColor3d(1, 1, 1);
      glBegin(GL_QUADS);
      const double c[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const auto& q : c) {
        const Vec3 p = (faces[f][0] + faces[f][1] * q[0] + faces[f][2] * q[1]) * k;
        glTexCoord2d((q[0] + 1) / 2, (q[1] + 1) / 2);
        glVertex3d(p.x, p.y, p.z);
      }
      glEnd();
      glDisable(GL_TEXTURE_2D);
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    if (s.Fog_State.On) glEnable(GL_FOG);
    glPopMatrix();
  }

  void Draw_Node(const Node& n, const Scene& s) {
    if (!n.Visible) return;
    if (n.Kind == s3d::Kind3D::Skybox) {
      Draw_Sky(n, s);
      return;
    }
    glPushMatrix();
    Transform(n);
    if (n.Mat.Blend == blend_pass_) Draw_Shape(n);
    for (const Node* c : n.Children) Draw_Node(*c, s);
    glPopMatrix();
  }

  void Draw_Shape(const Node& n) {
    using s3d::Kind3D;
    if (n.Kind == Kind3D::Line) {
      glDisable(GL_LIGHTING);
      glDisable(GL_TEXTURE_2D);
      if (n.Mat.Blend) glEnable(GL_BLEND);
      glLineWidth(float(n.Line_Width));
      glColor4d(n.Line_Colour.x, n.Line_Colour.y, n.Line_Colour.z, n.Mat.Alpha);
      glBegin(n.Line_Nodes.size() == 1 ? GL_POINTS : GL_LINE_STRIP);
      for (const Vec3& p : n.Line_Nodes) glVertex3d(p.x, p.y, p.z);
      glEnd();
      glEnable(GL_LIGHTING);
      return;
    }
    const bool textured = n.Mat.Texture_On && Bind(n.Mat.Texture);
    if (textured) {
      glEnable(GL_TEXTURE_2D);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    } else {
      glDisable(GL_TEXTURE_2D);
    }
    Apply_Material(n, textured);
    switch (n.Kind) {
      case Kind3D::Cube:
      case Kind3D::Box: gl::Draw_Box(n.Size.x, n.Size.y, n.Size.z); break;
      case Kind3D::Sphere: gl::Draw_Sphere(n.Size.x); break;
      case Kind3D::Cone: gl::Draw_Cylinder(n.Size.x, n.Size.y, 0); break;
      case Kind3D::Cylinder: gl::Draw_Cylinder(n.Size.x, n.Size.y, n.Size.z); break;
      case Kind3D::Torus: gl::Draw_Torus(n.Size.x, n.Size.y); break;
      case Kind3D::Dodecahedron: gl::Draw_Dodecahedron(); break;
      case Kind3D::Teapot: gl::Draw_Teapot(); break;
      case Kind3D::Plane: gl::Draw_Plane(n.U_Tiles, n.V_Tiles); break;
      case Kind3D::Mesh:
      case Kind3D::Actor:
        if (n.Model) gl::Draw_Mesh(*n.Model, n.Kind == Kind3D::Actor ? &n.Anim : nullptr);
        break;
      case Kind3D::Text: {
        auto& cached = text_meshes_[n.Tag];
        if (!cached.second || cached.first != n.Text_Serial)
          cached = {n.Text_Serial, gl::Build_Text_Mesh(n.Text_Value, n.Extrusion)};
        gl::Draw_Text_Mesh(*cached.second);
        break;
      }
      default: break;
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }

  std::shared_ptr<Scene> scene_;
  QColor background_{Qt::white};
  std::map<uint64_t, GlTexture> textures_;
  std::map<int32_t, std::pair<uint64_t, std::unique_ptr<gl::TextMesh>>> text_meshes_;
  QTimer clock_;
  QElapsedTimer elapsed_;
  bool blend_pass_ = false;
};

}  // namespace

Scene3DQtView* New_Scene3D_View(QWidget* parent) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return new PlainView(parent);
  return new GlView(parent);
}

void Use_Scene3D_Surface_Format() {
  QSurfaceFormat f = QSurfaceFormat::defaultFormat();
  f.setVersion(2, 1);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setDepthBufferSize(24);
  QSurfaceFormat::setDefaultFormat(f);
}

}  // namespace vel
