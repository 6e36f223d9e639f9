// The geometry a 3D view keeps on the graphics side from one frame to the next: a display
// list per primitive shape and size, a vertex buffer per mesh frame and per 3D text.
#pragma once

#include <GL/gl.h>

#include <QOpenGLFunctions>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "scene3d/scene.h"

namespace vel::gl {

// Lives in the view and is used only while its OpenGL context is current. What a frame
// does not draw is freed once more than a few shapes are kept, so a program that makes
// many sizes or loads many models does not fill the graphics memory.
class GeometryCache {
 public:
  GeometryCache() = default;
  GeometryCache(const GeometryCache&) = delete;
  GeometryCache& operator=(const GeometryCache&) = delete;
  ~GeometryCache();

  // Draws the shape of a node of any kind but polylines and sky boxes.
  void Draw(const s3d::Node& n);
  // Ends a frame: drops what this frame did not use when too much is kept.
  void End_Frame();
  // Frees everything (the context is current).
  void Release();
  size_t Kept() const { return lists_.size() + buffers_.size(); }

 private:
  struct Entry {
    GLuint Id = 0;
    GLsizei Corners = 0;
    uint64_t Used = 0;
  };
  // A buffer's source: a mesh model and one of its key frames, or a 3D text (null, its
  // number and the serial of its text).
  struct BufferKey {
    const void* Source;
    uint64_t A, B;
    auto operator<=>(const BufferKey&) const = default;
  };
  struct BufferEntry : Entry {
    std::weak_ptr<const s3d::MeshModel> Model;  // empty for texts
  };

  QOpenGLFunctions& Gl();
  void Call_List(const s3d::Node& n);
  // Draws triangles of 8 floats a corner (position, normal, texture coordinates) from a
  // vertex buffer, or from client memory when `buffer` is 0.
  void Draw_Corners(GLuint buffer, const float* corners, GLsizei count);
  BufferEntry& Buffer(const BufferKey& key, const std::vector<float>& corners);
  void Draw_Mesh(const s3d::Node& n);
  void Draw_Text(const s3d::Node& n);

  using ListKey = std::tuple<int, double, double, double, int, int>;
  std::map<ListKey, Entry> lists_;
  std::map<BufferKey, BufferEntry> buffers_;
  std::vector<float> scratch_;  // the corners of an actor between two key frames
  uint64_t frame_ = 1;
  QOpenGLFunctions functions_;
  bool functions_ready_ = false;
};

}  // namespace vel::gl
