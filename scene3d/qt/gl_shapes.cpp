// The shapes of 3D objects in OpenGL: boxes, quadrics through GLU, the torus, dodecahedron
// and teapot built here, planes with tiled texture coordinates (the view compiles each into
// a display list), the corners of key-frame meshes, and 3D text from QPainterPath outlines
// triangulated by the GLU tessellator.
#include "scene3d/qt/gl_shapes.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace vel::gl {

namespace {

using s3d::Vec3;

void Normal(const Vec3& n) { glNormal3d(n.x, n.y, n.z); }
void Vertex(const Vec3& v) { glVertex3d(v.x, v.y, v.z); }

GLUquadric* Quadric() {
  GLUquadric* q = gluNewQuadric();
  gluQuadricNormals(q, GLU_SMOOTH);
  gluQuadricTexture(q, GL_TRUE);
  return q;
}

// The tessellator's output: triangles only (the edge-flag callback keeps it from making fans
// and strips), corners appended to `out` with the face normal.
struct Tess {
  std::vector<float>* Out = nullptr;
  double Z = 0, Nz = 1;
  std::deque<std::array<double, 3>> Made;  // points the combine callback creates
};

void GLAPIENTRY Tess_Begin(GLenum, void*) {}
void GLAPIENTRY Tess_Edge(GLboolean, void*) {}
void GLAPIENTRY Tess_End(void*) {}
void GLAPIENTRY Tess_Vertex(void* vertex, void* data) {
  auto* t = static_cast<Tess*>(data);
  const auto* p = static_cast<const double*>(vertex);
  t->Out->insert(t->Out->end(), {float(p[0]), float(p[1]), float(t->Z), 0.0f, 0.0f, float(t->Nz)});
}
void GLAPIENTRY Tess_Combine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
  auto* t = static_cast<Tess*>(data);
  t->Made.push_back({coords[0], coords[1], coords[2]});
  *out = t->Made.back().data();
}

}  // namespace

std::unique_ptr<TextMesh> Build_Text_Mesh(const std::string& text_1252, double extrusion) {
  auto mesh = std::make_unique<TextMesh>();
  QString s;
  for (unsigned char c : text_1252) s += QChar(c < 0x80 || c >= 0xA0 ? char16_t(c) : char16_t(u'?'));
  QFont font("Arial");
  font.setPixelSize(100);
  QPainterPath path;
  path.addText(0, 0, font, s);
  if (path.isEmpty()) return mesh;
  const QRectF box = path.boundingRect();
  const QPointF centre = box.center();
  // 100 pixels of font size make one scene unit; y goes up in the scene.
  const double k = 1.0 / 100.0;
  const double half = extrusion / 2;
  std::vector<std::vector<std::array<double, 3>>> rings;
  for (const QPolygonF& poly : path.toSubpathPolygons()) {
    std::vector<std::array<double, 3>> ring;
    for (const QPointF& p : poly) ring.push_back({(p.x() - centre.x()) * k, -(p.y() - centre.y()) * k, 0});
    if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    if (ring.size() >= 3) rings.push_back(std::move(ring));
  }
  GLUtesselator* tess = gluNewTess();
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(Tess_Begin));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(Tess_Edge));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(Tess_Vertex));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(Tess_End));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(Tess_Combine));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  for (int face = 0; face < 2; ++face) {
    Tess t{&mesh->Triangles, face == 0 ? half : -half, face == 0 ? 1.0 : -1.0, {}};
    gluTessNormal(tess, 0, 0, 1);
    gluTessBeginPolygon(tess, &t);
    for (auto& ring : rings) {
      gluTessBeginContour(tess);
      for (auto& p : ring) gluTessVertex(tess, p.data(), p.data());
      gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
  }
  gluDeleteTess(tess);
  // The sides: one quad (two triangles) per outline edge.
  for (const auto& ring : rings) {
    for (size_t i = 0; i < ring.size(); ++i) {
      const auto& a = ring[i];
      const auto& b = ring[(i + 1) % ring.size()];
      const Vec3 n = s3d::Normalized(Vec3{b[1] - a[1], -(b[0] - a[0]), 0});
      const float nx = float(n.x), ny = float(n.y);
      auto put = [&](const std::array<double, 3>& p, double z) {
        mesh->Triangles.insert(mesh->Triangles.end(), {float(p[0]), float(p[1]), float(z), nx, ny, 0.0f});
      };
      put(a, half), put(b, half), put(b, -half);
      put(a, half), put(b, -half), put(a, -half);
    }
  }
  return mesh;
}

void Text_Corners(const TextMesh& t, std::vector<float>& out) {
  out.clear();
  out.reserve(t.Triangles.size() / 6 * 8);
  for (size_t i = 0; i + 6 <= t.Triangles.size(); i += 6) {
    out.insert(out.end(), t.Triangles.begin() + static_cast<std::ptrdiff_t>(i),
               t.Triangles.begin() + static_cast<std::ptrdiff_t>(i + 6));
    out.insert(out.end(), {0.0f, 0.0f});
  }
}

void Draw_Box(double w, double h, double d) {
  const double x = w / 2, y = h / 2, z = d / 2;
  struct Face { Vec3 n, u, v; };
  const Face faces[6] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  glBegin(GL_QUADS);
  for (const Face& f : faces) {
    Normal(f.n);
    const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      const Vec3 p = f.n + f.u * c[0] + f.v * c[1];
      glTexCoord2d((c[0] + 1) / 2, (c[1] + 1) / 2);
      glVertex3d(p.x * x, p.y * y, p.z * z);
    }
  }
  glEnd();
}

// Its poles on the y axis, so a picture wrapped round it stands upright: its top row at
// the north pole (GLU makes them on the z axis).
void Draw_Sphere(double r) {
  GLUquadric* q = Quadric();
  glPushMatrix();
  glRotated(-90, 1, 0, 0);
  gluSphere(q, r, 32, 24);
  glPopMatrix();
  gluDeleteQuadric(q);
}

// Along the y axis, centred on the origin, closed at both ends.
void Draw_Cylinder(double h, double bottom, double top) {
  GLUquadric* q = Quadric();
  glPushMatrix();
  glTranslated(0, -h / 2, 0);
  glRotated(-90, 1, 0, 0);
  gluCylinder(q, bottom, top, h, 32, 1);
  glPushMatrix();
  glRotated(180, 1, 0, 0);
  gluDisk(q, 0, bottom, 32, 1);
  glPopMatrix();
  if (top > 0) {
    glTranslated(0, 0, h);
    gluDisk(q, 0, top, 32, 1);
  }
  glPopMatrix();
  gluDeleteQuadric(q);
}

// A ring around the z axis (facing the default camera).
void Draw_Torus(double major, double minor) {
  constexpr int Rings = 32, Sides = 16;
  for (int i = 0; i < Rings; ++i) {
    glBegin(GL_QUAD_STRIP);
    for (int j = 0; j <= Sides; ++j) {
      for (int k = 1; k >= 0; --k) {
        const double a = 2 * s3d::Pi * (i + k) / Rings, b = 2 * s3d::Pi * j / Sides;
        const Vec3 n{std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b)};
        Normal(n);
        glTexCoord2d(double(i + k) / Rings, double(j) / Sides);
        glVertex3d((major + minor * std::cos(b)) * std::cos(a), (major + minor * std::cos(b)) * std::sin(a),
                   minor * std::sin(b));
      }
    }
    glEnd();
  }
}

// Circumradius 1. Each face belongs to one vertex direction of the icosahedron: its corners
// are the five dodecahedron vertices nearest that direction, taken in turn around it.
void Draw_Dodecahedron() {
  const double p = (1 + std::sqrt(5.0)) / 2, q = 1 / p;
  std::vector<Vec3> v;
  for (int a : {-1, 1})
    for (int b : {-1, 1}) {
      for (int c : {-1, 1}) v.push_back({double(a), double(b), double(c)});
      v.push_back({0, a * q, b * p});
      v.push_back({a * q, b * p, 0});
      v.push_back({a * p, 0, b * q});
    }
  std::vector<Vec3> dirs;
  for (int a : {-1, 1})
    for (int b : {-1, 1}) dirs.push_back({0, double(a), b * p}), dirs.push_back({double(a), b * p, 0}), dirs.push_back({a * p, 0, double(b)});
  const double k = 1 / std::sqrt(3.0);
  for (const Vec3& d0 : dirs) {
    const Vec3 d = s3d::Normalized(d0);
    std::vector<Vec3> f = v;
    std::sort(f.begin(), f.end(), [&](const Vec3& a, const Vec3& b) { return Dot(a, d) > Dot(b, d); });
    f.resize(5);
    const Vec3 e1 = s3d::Normalized(f[0] - d * Dot(f[0], d)), e2 = Cross(d, e1);
    std::sort(f.begin(), f.end(), [&](const Vec3& a, const Vec3& b) {
      return std::atan2(Dot(a, e2), Dot(a, e1)) < std::atan2(Dot(b, e2), Dot(b, e1));
    });
    glBegin(GL_POLYGON);
    Normal(d);
    for (const Vec3& c : f) Vertex(c * k);
    glEnd();
  }
}

// A body, a lid knob, a spout and a handle.
void Draw_Teapot() {
  glPushMatrix();
  glScaled(1, 0.75, 1);
  Draw_Sphere(1);
  glPopMatrix();
  glPushMatrix();
  glTranslated(0, 0.8, 0);
  Draw_Sphere(0.15);
  glPopMatrix();
  glPushMatrix();
  glTranslated(1.1, 0.2, 0);
  glRotated(-40, 0, 0, 1);
  Draw_Cylinder(0.8, 0.18, 0.08);
  glPopMatrix();
  glPushMatrix();
  glTranslated(-1.0, 0.1, 0);
  Draw_Torus(0.35, 0.07);
  glPopMatrix();
}

// 10 by 10 in the xy plane, facing +z.
void Draw_Plane(int u_tiles, int v_tiles) {
  glBegin(GL_QUADS);
  glNormal3d(0, 0, 1);
  glTexCoord2d(0, 0), glVertex3d(-5, -5, 0);
  glTexCoord2d(u_tiles, 0), glVertex3d(5, -5, 0);
  glTexCoord2d(u_tiles, v_tiles), glVertex3d(5, 5, 0);
  glTexCoord2d(0, v_tiles), glVertex3d(-5, 5, 0);
  glEnd();
}

FramePair Frames_Shown(const s3d::MeshModel& m, const s3d::ActorState* anim) {
  FramePair p;
  if (m.Frames.empty()) return p;
  const auto last = static_cast<double>(m.Frames.size() - 1);
  const double f = anim ? std::clamp(anim->Frame, 0.0, last) : 0.0;
  p.A = static_cast<size_t>(std::floor(f));
  p.B = std::min(p.A + 1, m.Frames.size() - 1);
  p.T = anim && anim->Interpolate ? f - static_cast<double>(p.A) : 0.0;
  if (anim && anim->Interpolate && anim->Current >= 0 && static_cast<size_t>(anim->Current) < m.Animations.size()) {
    // The loop goes from its last frame back to its first.
    const auto& r = m.Animations[static_cast<size_t>(anim->Current)];
    if (static_cast<int32_t>(p.A) >= r.Last) p.B = static_cast<size_t>(r.First);
  }
  if (p.B >= m.Frames.size()) p.B = p.A;
  return p;
}

void Mesh_Corners(const s3d::MeshModel& m, const FramePair& f, std::vector<float>& out) {
  out.clear();
  out.reserve(m.Triangles.size() * 24);
  const s3d::MeshFrame& fa = m.Frames[f.A];
  const s3d::MeshFrame& fb = m.Frames[f.B];
  const double t = f.T;
  for (const s3d::MeshTriangle& tri : m.Triangles) {
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t v = tri.Vertex[k];
      const auto& c = m.Coords[tri.Coord[k]];
      const Vec3 n = fa.Normals[v] * (1 - t) + fb.Normals[v] * t;
      const Vec3 p = fa.Positions[v] * (1 - t) + fb.Positions[v] * t;
      out.insert(out.end(), {float(p.x), float(p.y), float(p.z), float(n.x), float(n.y), float(n.z), c[0], c[1]});
    }
  }
}

void Draw_Axes() {
  glBegin(GL_LINES);
  glColor3d(1, 0, 0), glVertex3d(-10, 0, 0), glVertex3d(10, 0, 0);
  glColor3d(0, 1, 0), glVertex3d(0, -10, 0), glVertex3d(0, 10, 0);
  glColor3d(0, 0, 1), glVertex3d(0, 0, -10), glVertex3d(0, 0, 10);
  glEnd();
}

}  // namespace vel::gl
