// The OpenGL view of a scene: camera with an infinite far plane, one light, fog, materials
// with emission and blending, textures from loaded picture files and IMAGE bitmaps, the
// nodes of the scene in their chains, and the printed texts over it. Without OpenGL (the
// offscreen platform) a plain surface of the background colour stands in.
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
#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "graphics2d/drawing_surface.h"
#include "scene3d/qt/gl_geometry.h"
#include "scene3d/qt/gl_shapes.h"
#include "scene3d/qt/scene3d_widget.h"
#include "scene3d/scene.h"

namespace vel {

namespace {

using s3d::Node;
using s3d::Scene;
using s3d::Vec3;

// Red is the low byte and blue the third, so 0xFF8000 gives red 0, green 128, blue 255. Bits above
// the 24th are masked off and the colour is opaque.
QColor Colour_Of(int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

// Widens each byte to the code unit of the same value. The loop variable is unsigned because a
// signed char would turn 0xE9 into 0xFFE9 instead of 0x00E9.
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
  // drawText places the baseline, so the ascent is added to make t.Y the top edge of the text.
  for (const s3d::HudText& t : s.Hud) p.drawText(QPointF(t.X, t.Y + ascent), Hud_String(t.Text));
}

// A copy of the picture on a drawing surface, as the pixels of a texture.
std::shared_ptr<const s3d::TextureImage> Picture_Of(DrawingSurface& surface, uint64_t serial) {
  const QImage argb = surface.Image().convertToFormat(QImage::Format_ARGB32);
  if (argb.isNull() || argb.width() <= 0 || argb.height() <= 0) return nullptr;
  auto t = std::make_shared<s3d::TextureImage>();
  t->Serial = serial;
  t->Width = argb.width();
  t->Height = argb.height();
  t->Pixels.resize(static_cast<size_t>(t->Width) * static_cast<size_t>(t->Height));
  // Goes through constScanLine row by row, so the source's stride does not matter. Pixels ends up
  // packed with no gaps, which is the layout Texture_Picture assumes with its stride of 4 bytes
  // times the width.
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
    std::copy(row, row + argb.width(), t->Pixels.begin() + static_cast<std::ptrdiff_t>(y) * t->Width);
  }
  return t;
}

// The picture a texture shows: its pixels, or its file's bytes decoded; null when they do
// not decode.
QImage Texture_Picture(const s3d::TextureImage& image) {
  if (!image.Pixels.empty()) {
    QImage img(reinterpret_cast<const uchar*>(image.Pixels.data()), image.Width, image.Height,
               image.Width * 4, QImage::Format_ARGB32);
    // The QImage above only wraps the memory of Pixels. The copy owns its data and stays valid
    // after the TextureImage is gone.
    return img.copy();
  }
  QImage img;
  img.loadFromData(reinterpret_cast<const uchar*>(image.Bytes.data()), int(image.Bytes.size()));
  return img;
}

// Where there is no OpenGL: the background and the printed texts.
class PlainView : public QWidget, public Scene3DQtView {
 public:
  explicit PlainView(QWidget* parent) : QWidget(parent) {}
  ~PlainView() override {
    // The scene is shared and may have been attached to another view since, so the pointer is
    // cleared only while it is still this view's. Left set, it would dangle after the view is
    // destroyed.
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
    // The scene is dereferenced without a test, so Attach needs a non-null one.
    scene_->Observer = &observer_;
    update();
  }
  std::shared_ptr<const s3d::TextureImage> Texture_From(DrawingSurface& surface, uint64_t serial) override {
    return Picture_Of(surface, serial);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), background_);
    if (scene_) Paint_Hud(p, *scene_);
  }

 private:
  // Forwards a scene change as a repaint request. It is a member of the view it points to, so the
  // pointer lives as long as the observer does.
  struct Observer : s3d::SceneObserver {
    PlainView* view;
    explicit Observer(PlainView* v) : view(v) {}
    void Scene_Changed() override { view->update(); }
  };
  Observer observer_{this};
  std::shared_ptr<Scene> scene_;
  QColor background_{Qt::white};
};

// The switches of the fixed-function pipeline that change from node to node, set only when
// they change: each call costs the driver a state check, which 500 nodes a frame feel.
class PipelineState {
 public:
  // Forgets what is set: the toolkit draws with the same context between two frames.
  void Forget() {
    // With no entry for a capability, the next Enable reaches OpenGL whatever value it asks for.
    // The -1 values below do the same for the texture and the depth mask, since no real value
    // equals them.
    caps_.clear();
    bound_ = -1;
    depth_mask_ = -1;
    material_valid_ = false;
  }
  // A capability not seen since Forget counts as unknown, not as off. The record is right only
  // while these switches are changed through this class: a direct glEnable elsewhere would make a
  // later call here be skipped wrongly.
  void Enable(GLenum cap, bool on) {
    auto it = caps_.find(cap);
    if (it != caps_.end() && it->second == on) return;
    caps_[cap] = on;
    on ? glEnable(cap) : glDisable(cap);
  }
  void Depth_Mask(bool on) {
    if (depth_mask_ == int(on)) return;
    depth_mask_ = int(on);
    glDepthMask(on ? GL_TRUE : GL_FALSE);
  }
  void Bind_Texture(GLuint id) {
    // Compared as 64 bits so that the whole range of GLuint stays distinct from the -1 that means
    // unknown.
    if (bound_ == int64_t(id)) return;
    bound_ = int64_t(id);
    glBindTexture(GL_TEXTURE_2D, id);
  }
  // Diffuse grey level, alpha and emission of the front and back faces.
  void Material(float diffuse, float alpha, const Vec3& emission) {
    const std::array<float, 5> m{diffuse, alpha, float(emission.x), float(emission.y), float(emission.z)};
    if (material_valid_ && m == material_) return;
    material_ = m;
    material_valid_ = true;
    // With lighting on, OpenGL takes the alpha of a lit corner from the diffuse colour, so this is
    // where a node's transparency enters. The ambient grey is the same for all nodes and so is not
    // part of the compared key.
    const GLfloat d[4] = {diffuse, diffuse, diffuse, alpha}, ambient[4] = {0.2f, 0.2f, 0.2f, alpha};
    const GLfloat e[4] = {m[2], m[3], m[4], alpha};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, d);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, e);
  }

 private:
  std::map<GLenum, bool> caps_;
  int64_t bound_ = -1;
  int depth_mask_ = -1;
  std::array<float, 5> material_{};
  bool material_valid_ = false;
};

// Draws the attached scene and moves its time on. The timer calls Advance, a change reported
// through Scene_Changed asks for a repaint, and paintGL then draws the sky, the axes, the opaque
// nodes, the blended nodes and the printed texts, in that order. Textures and geometry are kept
// between frames and belong to this widget's context.
class GlView : public QOpenGLWidget, public Scene3DQtView, public s3d::SceneObserver {
 public:
  explicit GlView(QWidget* parent) : QOpenGLWidget(parent) {
    clock_.setInterval(40);
    connect(&clock_, &QTimer::timeout, this, [this] {
      if (!scene_ || scene_->Manual_Clock) return;
      // The step is the time measured since the last restart, not the nominal 40 ms: a tick that
      // comes after 100 ms advances the scene by 0.1 s, so a busy program does not slow the
      // animation down.
      const double dt = static_cast<double>(elapsed_.restart()) / 1000.0;
      scene_->Advance(dt);
    });
  }
  ~GlView() override {
    if (scene_ && scene_->Observer == this) scene_->Observer = nullptr;
    // Deleting textures and releasing the geometry both need this widget's context to be current,
    // and a destructor is not entered with it current.
    makeCurrent();
    // Entries whose picture did not decode have Id 0, which glDeleteTextures ignores.
    for (auto& [serial, tex] : textures_) glDeleteTextures(1, &tex.Id);
    geometry_.Release();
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
    // Restarted here so that the first tick does not count time from before this scene was
    // attached.
    elapsed_.start();
    if (!scene_->Manual_Clock) clock_.start();
    update();
  }
  std::shared_ptr<const s3d::TextureImage> Texture_From(DrawingSurface& surface, uint64_t serial) override {
    return Picture_Of(surface, serial);
  }
  void Scene_Changed() override { update(); }

 protected:
  void paintGL() override {
    // Must come before any other use of state_, or calls would be skipped on the strength of what
    // the last frame left set.
    state_.Forget();
    state_.Enable(GL_TEXTURE_2D, false);
    state_.Enable(GL_BLEND, false);
    // glClear obeys the depth mask, so writing has to be on before the depth buffer is cleared
    // below.
    state_.Depth_Mask(true);
    glClearColor(float(background_.redF()), float(background_.greenF()), float(background_.blueF()), 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!scene_) return;
    const Scene& s = *scene_;
    Set_Camera(s);
    Set_Light_And_Fog(s);
    // The sky goes first and leaves no depth behind, so whatever is drawn later covers it
    // regardless of distance.
    for (const Node* n : s.Top())
      if (n->Kind == s3d::Kind3D::Skybox) Draw_Node(*n, s);
    state_.Enable(GL_DEPTH_TEST, true);
    if (s.Axes) {
      // The axes take their colours from glColor, which has no effect on lit geometry here.
      state_.Enable(GL_LIGHTING, false);
      gl::Draw_Axes();
      state_.Enable(GL_LIGHTING, true);
    }
    // Opaque nodes first, then the blended ones, so what is behind them shows through.
    for (int pass = 0; pass < 2; ++pass) {
      // Draw_Shape runs only for nodes whose Blend equals this flag. Within the blended pass nodes
      // come in scene order, not sorted by distance.
      blend_pass_ = pass == 1;
      for (const Node* n : s.Top())
        if (n->Kind != s3d::Kind3D::Skybox) Draw_Node(*n, s);
    }
    // Comes before the two clean-ups, so no texture is bound when unused ones are deleted, and
    // before QPainter, which should not inherit lighting, fog or the camera matrices.
    Reset_State();
    geometry_.End_Frame();
    Drop_Unused_Textures();
    if (!s.Hud.empty()) {
      // The device is sized in physical pixels and told the ratio, so text positions stay in
      // logical units: a 400 by 300 view at ratio 2 gets an 800 by 600 device.
      QOpenGLPaintDevice device(size() * devicePixelRatio());
      device.setDevicePixelRatio(devicePixelRatio());
      QPainter p(&device);
      Paint_Hud(p, s);
    }
  }

 private:
  // An uploaded picture, or with Ok false the record that it did not decode. Source is weak so
  // that this cache does not keep the picture alive; its expiry is the signal to free the texture.
  struct GlTexture {
    GLuint Id = 0;
    bool Ok = false;
    std::weak_ptr<const s3d::TextureImage> Source;
  };

  void Set_Camera(const Scene& s) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A perspective with its far plane at infinity.
    const double aspect = height() > 0 ? double(width()) / height() : 1.0;
    // The vertical field of view is 60 degrees, so f = 1 / tan(30°), about 1.732. A view twice as
    // wide as high gets half of that as its horizontal factor.
    const double near_plane = 0.1, f = 1.0 / std::tan(s3d::Radians(60.0) / 2);
    // Column by column, the limit of the usual perspective matrix as the far plane goes to
    // infinity. A point at distance 0.1 gets depth -1, and very distant ones approach 1 - 1e-7.
    // That small offset keeps them just inside the clip range despite rounding.
    const GLdouble m[16] = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, -1 + 1e-7, -1, 0, 0, -2 * near_plane, 0};
    glLoadMatrixd(m);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const s3d::Camera& c = s.Cam;
    // gluLookAt wants a point to look at, not a direction. Direction must not be zero or parallel
    // to Up, or the view matrix degenerates.
    const Vec3 at = c.Position + c.Direction;
    gluLookAt(c.Position.x, c.Position.y, c.Position.z, at.x, at.y, at.z, c.Up.x, c.Up.y, c.Up.z);
  }

  void Set_Light_And_Fog(const Scene& s) {
    state_.Enable(GL_LIGHTING, true);
    state_.Enable(GL_LIGHT0, true);
    // Transform puts node scales into the matrix, which changes the length of normals too. Without
    // renormalising, scaled shapes would be lit too bright or too dark.
    state_.Enable(GL_NORMALIZE, true);
    glShadeModel(GL_SMOOTH);
    const GLfloat pos[4] = {float(s.Light.x), float(s.Light.y), float(s.Light.z), 1};
    const GLfloat diffuse[4] = {0.6f, 0.6f, 0.6f, 1}, ambient[4] = {0.2f, 0.2f, 0.2f, 1};
    // OpenGL transforms the position by the modelview matrix in force at this call. Set_Camera
    // must therefore have run and no node matrix may be pushed, or the light would not stand at
    // its scene position. The fourth coordinate 1 makes it a point light.
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    // Back faces are lit with the reversed normal, so a plane seen from behind is shaded by the
    // light on that side.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    if (s.Fog_State.On) {
      state_.Enable(GL_FOG, true);
      glFogi(GL_FOG_MODE, GL_LINEAR);
      glFogf(GL_FOG_START, float(s.Fog_State.Start));
      glFogf(GL_FOG_END, float(s.Fog_State.End));
      const GLfloat col[4] = {float(s.Fog_State.Colour.x), float(s.Fog_State.Colour.y), float(s.Fog_State.Colour.z), 1};
      glFogfv(GL_FOG_COLOR, col);
    } else {
      state_.Enable(GL_FOG, false);
    }
    // Every node's texture is combined with its lit colour; only the sky sets its own.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  }

  void Reset_State() {
    for (GLenum cap : {GL_LIGHTING, GL_FOG, GL_TEXTURE_2D, GL_BLEND, GL_DEPTH_TEST}) state_.Enable(cap, false);
    state_.Depth_Mask(true);
    state_.Bind_Texture(0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  // The texture of a loaded picture or bitmap, uploaded once.
  bool Bind(const std::shared_ptr<const s3d::TextureImage>& image) {
    if (!image) return false;
    auto it = textures_.find(image->Serial);
    // An expired Source locks to null, which also differs from the image asked for, so an entry
    // left by a freed picture is replaced too.
    if (it != textures_.end() && it->second.Source.lock() != image) {
      // Another picture under the same serial (a new run counts from the start again).
      if (it->second.Ok) glDeleteTextures(1, &it->second.Id);
      textures_.erase(it);
      it = textures_.end();
    }
    if (it == textures_.end()) {
      GlTexture t;
      t.Source = image;
      QImage img = Texture_Picture(*image);
      if (!img.isNull()) {
        // OpenGL takes rows from the bottom up while QImage stores them from the top down.
        // Mirrored, the picture's bottom row lies at texture coordinate 0.
        img = img.convertToFormat(QImage::Format_RGBA8888).mirrored();
        glGenTextures(1, &t.Id);
        state_.Bind_Texture(t.Id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Accepts sizes that are not powers of two and builds the smaller levels as well. The
        // minifying filter below needs them: with levels missing, the texture would not be
        // applied.
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, img.width(), img.height(), GL_RGBA, GL_UNSIGNED_BYTE, img.constBits());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Repeating is what tiles a plane: with 3 tiles Draw_Plane runs the coordinate from 0 to
        // 3, which shows the picture three times.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        t.Ok = true;
      }
      it = textures_.emplace(image->Serial, t).first;
    }
    // A picture that did not decode stays in the map, so it is not decoded again on each frame;
    // the caller draws without a texture.
    if (!it->second.Ok) return false;
    state_.Bind_Texture(it->second.Id);
    return true;
  }

  // A texture whose picture no node holds any more is freed: a program that textures from
  // an IMAGE again and again makes a new picture each time.
  void Drop_Unused_Textures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (!it->second.Source.expired()) {
        ++it;
        continue;
      }
      if (it->second.Ok) glDeleteTextures(1, &it->second.Id);
      it = textures_.erase(it);
    }
  }

  void Apply_Material(const Node& n, bool textured) {
    const s3d::Material& m = n.Mat;
    // The texture is multiplied by the lit colour, so a textured node gets full diffuse to keep
    // its picture bright. Facing the light, whose diffuse level is 0.6, the diffuse part is 0.6
    // with a texture and 0.6 * 0.6 = 0.36 without.
    state_.Material(textured ? 1.0f : 0.6f, float(m.Alpha), m.Emission);
    if (m.Blend) {
      state_.Enable(GL_BLEND, true);
      // The alpha of the frame stays 1, so grabbed frames keep their colours.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      // Blended nodes are still tested against the opaque depth but write none, so one drawn early
      // does not hide another drawn later behind it.
      state_.Depth_Mask(false);
    } else {
      state_.Enable(GL_BLEND, false);
      state_.Depth_Mask(true);
    }
  }

  void Transform(const Node& n) {
    const s3d::Mat3 r = n.Rotation_Matrix();
    // Stored by columns: each rotation column times its scale factor, then the position. A point
    // is scaled, then rotated, then moved: with scale x 2, no rotation and position x 5, the point
    // x = 1 lands at 7.
    const GLdouble m[16] = {r.m[0][0] * n.Scale.x, r.m[1][0] * n.Scale.x, r.m[2][0] * n.Scale.x, 0,
                            r.m[0][1] * n.Scale.y, r.m[1][1] * n.Scale.y, r.m[2][1] * n.Scale.y, 0,
                            r.m[0][2] * n.Scale.z, r.m[1][2] * n.Scale.z, r.m[2][2] * n.Scale.z, 0,
                            n.Position.x,          n.Position.y,          n.Position.z,          1};
    glMultMatrixd(m);
  }

  void Draw_Sky(const Node& n, const Scene& s) {
    glPushMatrix();
    // Centred on the camera, so moving never brings a face nearer. The node's own position,
    // rotation and scale are not applied.
    glTranslated(s.Cam.Position.x, s.Cam.Position.y, s.Cam.Position.z);
    state_.Enable(GL_LIGHTING, false);
    state_.Enable(GL_FOG, false);
    state_.Enable(GL_DEPTH_TEST, false);
    state_.Enable(GL_BLEND, false);
    state_.Depth_Mask(false);
    constexpr double k = 50;
    // Top, Bottom, Left, Right, Front, Back: centre direction and the face's two axes.
    const Vec3 faces[6][3] = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                              {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                              {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}};
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    for (int f = 0; f < 6; ++f) {
      const bool tex = Bind(n.Sky_Faces[static_cast<size_t>(f)]);
      // A face without a usable picture is skipped and the background colour shows there.
      if (!tex) continue;
      state_.Enable(GL_TEXTURE_2D, true);
      glColor3d(1, 1, 1);
      glBegin(GL_QUADS);
      const double c[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const auto& q : c) {
        // For the front face and q = (-1, -1) this gives (-50, -50, -50) with texture coordinate
        // (0, 0), the lower left corner as seen from inside.
        const Vec3 p = (faces[f][0] + faces[f][1] * q[0] + faces[f][2] * q[1]) * k;
        glTexCoord2d((q[0] + 1) / 2, (q[1] + 1) / 2);
        glVertex3d(p.x, p.y, p.z);
      }
      glEnd();
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    state_.Enable(GL_TEXTURE_2D, false);
    state_.Depth_Mask(true);
    // From here on the switches go back to what the other nodes expect, since Set_Light_And_Fog
    // runs once a frame and not per node. Fog returns only if the scene has it on.
    state_.Enable(GL_DEPTH_TEST, true);
    state_.Enable(GL_LIGHTING, true);
    if (s.Fog_State.On) state_.Enable(GL_FOG, true);
    glPopMatrix();
  }

  void Draw_Node(const Node& n, const Scene& s) {
    // Returns before the children are visited, so hiding a node hides everything chained to it.
    if (!n.Visible) return;
    if (n.Kind == s3d::Kind3D::Skybox) {
      Draw_Sky(n, s);
      return;
    }
    glPushMatrix();
    Transform(n);
    if (n.Mat.Blend == blend_pass_) Draw_Shape(n);
    // Children are visited in both passes even when this node was not drawn, because their Blend
    // may differ from its own. They are drawn under this node's matrix and so inherit its
    // position, rotation and scale.
    for (const Node* c : n.Children) Draw_Node(*c, s);
    glPopMatrix();
  }

  void Draw_Shape(const Node& n) {
    if (n.Kind == s3d::Kind3D::Line) {
      state_.Enable(GL_LIGHTING, false);
      state_.Enable(GL_TEXTURE_2D, false);
      state_.Enable(GL_BLEND, n.Mat.Blend);
      if (n.Mat.Blend) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      glLineWidth(float(n.Line_Width));
      glColor4d(n.Line_Colour.x, n.Line_Colour.y, n.Line_Colour.z, n.Mat.Alpha);
      // A line strip of one node would draw nothing, so a single node is shown as a point. With no
      // nodes nothing is drawn.
      glBegin(n.Line_Nodes.size() == 1 ? GL_POINTS : GL_LINE_STRIP);
      for (const Vec3& p : n.Line_Nodes) glVertex3d(p.x, p.y, p.z);
      glEnd();
      state_.Enable(GL_LIGHTING, true);
      return;
    }
    // Bind may fail on a missing or undecodable picture; the node is then drawn with the plain
    // grey material instead.
    const bool textured = n.Mat.Texture_On && Bind(n.Mat.Texture);
    state_.Enable(GL_TEXTURE_2D, textured);
    Apply_Material(n, textured);
    geometry_.Draw(n);
  }

  std::shared_ptr<Scene> scene_;
  QColor background_{Qt::white};
  std::map<uint64_t, GlTexture> textures_;
  gl::GeometryCache geometry_;
  PipelineState state_;
  QTimer clock_;
  QElapsedTimer elapsed_;
  bool blend_pass_ = false;
};

}  // namespace

// The parent owns the view as with any Qt child widget. The platform name is known only once the
// application object exists.
Scene3DQtView* New_Scene3D_View(QWidget* parent) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return new PlainView(parent);
  return new GlView(parent);
}

// Changes the default format, which a widget picks up when it is made, so this has to run before
// the first view is created.
void Use_Scene3D_Surface_Format() {
  QSurfaceFormat f = QSurfaceFormat::defaultFormat();
  f.setVersion(2, 1);
  // The drawing uses glBegin, the matrix stack and fixed lighting, which a core profile does not
  // have.
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  // With the near plane at 0.1 and none far away, the stored depth is about 1 - 0.1 / distance:
  // half the range is spent by distance 0.2, and at 100 it is already 0.999. Fewer bits would make
  // distant surfaces flicker through each other.
  f.setDepthBufferSize(24);
  QSurfaceFormat::setDefaultFormat(f);
}

}  // namespace vel
