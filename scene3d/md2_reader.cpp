// MD2 models: a 68-byte header of counts and offsets, texture coordinates, triangles and
// key frames of byte-packed vertices, each scaled and translated by its frame's header.
#include "scene3d/md2_reader.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace vel::s3d {

namespace {

// Decodes an MD2 file held in memory into a MeshModel, driven from start to end by Read_Md2.
// Header counts and offsets are checked first, because the small readers Int_At, Short_At and
// Float_At index the bytes with no bounds check of their own. Once the tables are known to fit,
// coordinates, triangles and frames are decoded in that order, and triangle indexes are compared
// with the counts as they are read. A failure goes through Fail, which sets the error text and
// ends the read.
constexpr size_t Header_Size = 68;
constexpr size_t Frame_Header_Size = 40;  // scale, translate, name

// Builds the value from its highest byte down, so little-endian data reads the same on any host:
// 44 01 00 00 gives 0x144, or 324. The caller must have made sure that four bytes exist at `at`.
int32_t Int_At(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}
int16_t Short_At(std::string_view b, size_t at) {
  return static_cast<int16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
float Float_At(std::string_view b, size_t at) {
  const uint32_t v = static_cast<uint32_t>(Int_At(b, at));
  float f;
  // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0.
  std::memcpy(&f, &v, sizeof f);
  return f;
}

// Whether [offset, offset + count * size) lies in the file.
bool In_File(std::string_view b, int32_t offset, int32_t count, size_t size) {
  if (offset < 0 || count < 0) return false;
  // The sum is done in 64 bits, so large counts and offsets do not wrap: offset 68 with 3 records
  // of 12 bytes ends at 104, which a 104-byte file just holds.
  const uint64_t end = static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) * size;
  return end <= b.size();
}

bool Fail(std::string& error, const char* why) {
  error = why;
  return false;
}

}  // namespace

bool Read_Md2(std::string_view b, MeshModel& out, std::string& error) {
  out = MeshModel{};
  if (b.size() < Header_Size) return Fail(error, "file shorter than an MD2 header");
  if (b.substr(0, 4) != "IDP2") return Fail(error, "not an MD2 file");
  if (Int_At(b, 4) != 8) return Fail(error, "unknown MD2 version");
  const int32_t skin_w = Int_At(b, 8), skin_h = Int_At(b, 12), frame_size = Int_At(b, 16);
  const int32_t n_vertices = Int_At(b, 24), n_coords = Int_At(b, 28), n_tris = Int_At(b, 32);
  const int32_t n_frames = Int_At(b, 40);
  const int32_t ofs_coords = Int_At(b, 48), ofs_tris = Int_At(b, 52), ofs_frames = Int_At(b, 56);

  if (n_frames <= 0) return Fail(error, "MD2 model without frames");
  if (n_vertices <= 0 || n_tris <= 0) return Fail(error, "MD2 model without triangles");
  if (n_vertices > Md2_Max_Vertices || n_tris > Md2_Max_Triangles || n_coords < 0 || n_coords > Md2_Max_Coords ||
      n_frames > Md2_Max_Frames)
    return Fail(error, "MD2 counts beyond the format's limits");
  // Tying frame_size to the vertex count (3 vertices need 40 + 12 = 52) keeps the vertex reads
  // inside their own frame, and means the size_t cast in the next check gets a positive value.
  if (static_cast<int64_t>(frame_size) != static_cast<int64_t>(Frame_Header_Size) + 4 * int64_t{n_vertices})
    return Fail(error, "MD2 frame size does not match the vertex count");
  if (!In_File(b, ofs_coords, n_coords, 4) || !In_File(b, ofs_tris, n_tris, 12) ||
      !In_File(b, ofs_frames, n_frames, static_cast<size_t>(frame_size)))
    return Fail(error, "MD2 data outside the file");

  const float sw = skin_w > 0 ? static_cast<float>(skin_w) : 1.0f;
  const float sh = skin_h > 0 ? static_cast<float>(skin_h) : 1.0f;
  out.Coords.reserve(static_cast<size_t>(n_coords) + 1);
  for (int32_t i = 0; i < n_coords; ++i) {
    const size_t at = static_cast<size_t>(ofs_coords) + 4 * static_cast<size_t>(i);
    out.Coords.push_back({static_cast<float>(Short_At(b, at)) / sw, static_cast<float>(Short_At(b, at + 2)) / sh});
  }
  const bool no_coords = out.Coords.empty();
  // With no coordinates in the file, one placeholder gives every triangle corner a valid index 0.
  if (no_coords) out.Coords.push_back({0, 0});

  out.Triangles.reserve(static_cast<size_t>(n_tris));
  for (int32_t i = 0; i < n_tris; ++i) {
    const size_t at = static_cast<size_t>(ofs_tris) + 12 * static_cast<size_t>(i);
    MeshTriangle t;
    for (int k = 0; k < 3; ++k) {
      // Going through uint16_t keeps a stored FFFF as 65535, which fails the range check, instead
      // of -1, which would pass it.
      const int v = static_cast<uint16_t>(Short_At(b, at + 2 * static_cast<size_t>(k)));
      const int c = static_cast<uint16_t>(Short_At(b, at + 6 + 2 * static_cast<size_t>(k)));
      if (v >= n_vertices) return Fail(error, "MD2 triangle names a vertex that does not exist");
      if (!no_coords && c >= n_coords) return Fail(error, "MD2 triangle names a texture coordinate that does not exist");
      t.Vertex[static_cast<size_t>(k)] = static_cast<uint32_t>(v);
      t.Coord[static_cast<size_t>(k)] = no_coords ? 0 : static_cast<uint32_t>(c);
    }
    out.Triangles.push_back(t);
  }

  out.Frames.resize(static_cast<size_t>(n_frames));
  for (int32_t f = 0; f < n_frames; ++f) {
    const size_t at = static_cast<size_t>(ofs_frames) + static_cast<size_t>(frame_size) * static_cast<size_t>(f);
    float scale[3], move[3];
    for (int k = 0; k < 3; ++k) {
      scale[k] = Float_At(b, at + 4 * static_cast<size_t>(k));
      move[k] = Float_At(b, at + 12 + 4 * static_cast<size_t>(k));
      if (!std::isfinite(scale[k]) || !std::isfinite(move[k])) return Fail(error, "MD2 frame with an invalid scale");
    }
    MeshFrame& frame = out.Frames[static_cast<size_t>(f)];
    const char* name = b.data() + at + 24;
    // The name may fill all 16 bytes with no terminator, so the search for its end is capped.
    frame.Name.assign(name, strnlen(name, 16));
    frame.Positions.resize(static_cast<size_t>(n_vertices));
    for (int32_t v = 0; v < n_vertices; ++v) {
      const size_t p = at + Frame_Header_Size + 4 * static_cast<size_t>(v);
      double c[3];
      // Byte 128 with scale 0.5 and move -32 gives 32. The vertex's fourth byte is not read;
      // normals come from Finish_Model.
      for (int k = 0; k < 3; ++k) c[k] = static_cast<unsigned char>(b[p + static_cast<size_t>(k)]) * scale[k] + move[k];
      // The format's z axis is up; the scene's is y.
      frame.Positions[static_cast<size_t>(v)] = {c[0], c[2], -c[1]};
    }
  }
  Finish_Model(out);
  Animations_From_Frame_Names(out);
  return true;
}

}  // namespace vel::s3d
