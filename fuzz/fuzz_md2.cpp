// The libFuzzer target of the MD2 reader: arbitrary bytes as a model file. The reader must
// refuse what it cannot use without a fault, and what it accepts must be consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scene3d/md2_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vel::s3d::MeshModel m;
  std::string why;
  if (!vel::s3d::Read_Md2(std::string_view(reinterpret_cast<const char*>(data), size), m, why)) return 0;
  // Every index the drawing follows must be inside its table.
  for (const auto& t : m.Triangles)
    for (int k = 0; k < 3; ++k) {
      if (t.Coord[static_cast<size_t>(k)] >= m.Coords.size()) std::abort();
      for (const auto& f : m.Frames)
        if (t.Vertex[static_cast<size_t>(k)] >= f.Positions.size() || f.Normals.size() != f.Positions.size())
          std::abort();
    }
  for (const auto& a : m.Animations)
    if (a.First < 0 || a.Last < a.First || static_cast<size_t>(a.Last) >= m.Frames.size()) std::abort();
  return 0;
}
