// The geometry kept between frames: the primitives are compiled once per size into display
// lists, meshes and 3D texts are uploaded once into vertex buffers, so a frame that only
// moves objects sends the graphics side no vertices at all.
#include "scene3d/qt/gl_geometry.h"

#include <QOpenGLContext>
#include <cstddef>

#include "scene3d/qt/gl_shapes.h"

namespace vel::gl {

namespace {

using s3d::Kind3D;

// Above this many kept shapes, what a frame did not draw is freed at its end.
constexpr size_t Kept_Before_Pruning = 256;

constexpr GLsizei Corner_Floats = 8;

}  // namespace

GeometryCache::~GeometryCache() = default;

QOpenGLFunctions& GeometryCache::Gl() {
  if (!functions_ready_) {
    functions_.initializeOpenGLFunctions();
    functions_ready_ = true;
  }
  return functions_;
}

void GeometryCache::Draw(const s3d::Node& n) {
  switch (n.Kind) {
    case Kind3D::Mesh:
    case Kind3D::Actor: Draw_Mesh(n); break;
    case Kind3D::Text: Draw_Text(n); break;
    case Kind3D::Line:
    case Kind3D::Skybox: break;
    default: Call_List(n); break;
  }
}

// The sizes that shape each primitive make its key; a size the shape does not use is 0.
void GeometryCache::Call_List(const s3d::Node& n) {
  const s3d::Vec3& z = n.Size;
  ListKey key{static_cast<int>(n.Kind), 0.0, 0.0, 0.0, 0, 0};
  switch (n.Kind) {
    case Kind3D::Cube:
    case Kind3D::Box: key = {static_cast<int>(Kind3D::Box), z.x, z.y, z.z, 0, 0}; break;
    case Kind3D::Sphere: std::get<1>(key) = z.x; break;
    case Kind3D::Cone:
    case Kind3D::Torus: std::get<1>(key) = z.x, std::get<2>(key) = z.y; break;
    case Kind3D::Cylinder: key = {static_cast<int>(n.Kind), z.x, z.y, z.z, 0, 0}; break;
    case Kind3D::Plane: std::get<4>(key) = n.U_Tiles, std::get<5>(key) = n.V_Tiles; break;
    default: break;
  }
  Entry& e = lists_[key];
  if (e.Id == 0) {
    e.Id = glGenLists(1);
    if (e.Id == 0) return;
    glNewList(e.Id, GL_COMPILE);
    switch (n.Kind) {
      case Kind3D::Cube:
      case Kind3D::Box: Draw_Box(z.x, z.y, z.z); break;
      case Kind3D::Sphere: Draw_Sphere(z.x); break;
      case Kind3D::Cone: Draw_Cylinder(z.x, z.y, 0); break;
      case Kind3D::Cylinder: Draw_Cylinder(z.x, z.y, z.z); break;
      case Kind3D::Torus: Draw_Torus(z.x, z.y); break;
      case Kind3D::Dodecahedron: Draw_Dodecahedron(); break;
      case Kind3D::Teapot: Draw_Teapot(); break;
      case Kind3D::Plane: Draw_Plane(n.U_Tiles, n.V_Tiles); break;
      default: break;
    }
    glEndList();
  }
  e.Used = frame_;
  glCallList(e.Id);
}

void GeometryCache::Draw_Corners(GLuint buffer, const float* corners, GLsizei count) {
  if (count == 0) return;
  QOpenGLFunctions& f = Gl();
  f.glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // With a buffer bound the pointers are offsets into it.
  const char* base = buffer ? nullptr : reinterpret_cast<const char*>(corners);
  constexpr GLsizei stride = Corner_Floats * sizeof(float);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, stride, base);
  glNormalPointer(GL_FLOAT, stride, base + 3 * sizeof(float));
  glTexCoordPointer(2, GL_FLOAT, stride, base + 6 * sizeof(float));
  glDrawArrays(GL_TRIANGLES, 0, count);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GeometryCache::BufferEntry& GeometryCache::Buffer(const BufferKey& key, const std::vector<float>& corners) {
  BufferEntry& e = buffers_[key];
  QOpenGLFunctions& f = Gl();
  f.glGenBuffers(1, &e.Id);
  f.glBindBuffer(GL_ARRAY_BUFFER, e.Id);
  f.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                 GL_STATIC_DRAW);
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
  e.Corners = static_cast<GLsizei>(corners.size() / Corner_Floats);
  return e;
}

// A key frame shown as it is comes from its buffer; an actor between two key frames is
// blended here and drawn from memory in one call.
void GeometryCache::Draw_Mesh(const s3d::Node& n) {
  if (!n.Model || n.Model->Frames.empty()) return;
  const s3d::MeshModel& m = *n.Model;
  const FramePair p = Frames_Shown(m, n.Kind == Kind3D::Actor ? &n.Anim : nullptr);
  if (p.T != 0) {
    Mesh_Corners(m, p, scratch_);
    Draw_Corners(0, scratch_.data(), static_cast<GLsizei>(scratch_.size() / Corner_Floats));
    return;
  }
  const BufferKey key{&m, p.A, 0};
  auto it = buffers_.find(key);
  // A model freed and another made at the same address is not the same model.
  if (it != buffers_.end() && it->second.Model.lock() != n.Model) {
    Gl().glDeleteBuffers(1, &it->second.Id);
    buffers_.erase(it);
    it = buffers_.end();
  }
  if (it == buffers_.end()) {
    Mesh_Corners(m, p, scratch_);
    BufferEntry& e = Buffer(key, scratch_);
    e.Model = n.Model;
    it = buffers_.find(key);
  }
  it->second.Used = frame_;
  Draw_Corners(it->second.Id, nullptr, it->second.Corners);
}

void GeometryCache::Draw_Text(const s3d::Node& n) {
  const BufferKey key{nullptr, static_cast<uint64_t>(static_cast<uint32_t>(n.Tag)), n.Text_Serial};
  auto it = buffers_.find(key);
  if (it == buffers_.end()) {
    Text_Corners(*Build_Text_Mesh(n.Text_Value, n.Extrusion), scratch_);
    Buffer(key, scratch_);
    it = buffers_.find(key);
  }
  it->second.Used = frame_;
  Draw_Corners(it->second.Id, nullptr, it->second.Corners);
}

void GeometryCache::End_Frame() {
  if (Kept() > Kept_Before_Pruning) {
    for (auto it = lists_.begin(); it != lists_.end();) {
      if (it->second.Used == frame_) {
        ++it;
        continue;
      }
      glDeleteLists(it->second.Id, 1);
      it = lists_.erase(it);
    }
  }
  // A text whose words changed, or whose object is gone, is never drawn again; nor is a
  // model no node holds.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    const bool stale = it->first.Source ? it->second.Model.expired() : it->second.Used != frame_;
    if (!stale && Kept() <= Kept_Before_Pruning) {
      ++it;
      continue;
    }
    if (!stale && it->second.Used == frame_) {
      ++it;
      continue;
    }
    Gl().glDeleteBuffers(1, &it->second.Id);
    it = buffers_.erase(it);
  }
  ++frame_;
}

void GeometryCache::Release() {
  if (!QOpenGLContext::currentContext()) return;
  for (auto& [key, e] : lists_) glDeleteLists(e.Id, 1);
  for (auto& [key, e] : buffers_) Gl().glDeleteBuffers(1, &e.Id);
  lists_.clear();
  buffers_.clear();
}

}  // namespace vel::gl
