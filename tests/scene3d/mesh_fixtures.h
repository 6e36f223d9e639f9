// Small mesh files the 3D tests write themselves: an MD2 model with two key frames and two
// animations, and a 3DS cube, with helpers to corrupt their counts and offsets.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vel::test {

inline void Put32(std::string& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}
inline void Add16(std::string& b, int v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>((v >> 8) & 0xFF);
}
inline void Add32(std::string& b, int32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}
inline void Add_Float(std::string& b, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  Add32(b, static_cast<int32_t>(v));
}

// Offsets of the MD2 header fields the hostile cases change.
enum Md2Field : size_t {
  Md2_Frame_Size = 16, Md2_Vertices = 24, Md2_Coords = 28, Md2_Triangles = 32, Md2_Frames = 40,
  Md2_Ofs_Coords = 48, Md2_Ofs_Triangles = 52, Md2_Ofs_Frames = 56,
};

// A tetrahedron of 4 vertices and 4 triangles in two frames named "stand1" and "run1" (two
// animations of one frame each); the second frame is twice as large.
inline std::string Md2_Two_Frames() {
  const int nv = 4, nt = 4, nst = 3, nf = 2;
  const int frame_size = 40 + 4 * nv;
  const int ofs_st = 68, ofs_tris = ofs_st + 4 * nst, ofs_frames = ofs_tris + 12 * nt;
  const int ofs_end = ofs_frames + frame_size * nf;
  std::string b = "IDP2";
  Add32(b, 8);
  for (int v : {64, 64, frame_size, 0, nv, nst, nt, 0, nf, 68, ofs_st, ofs_tris, ofs_frames, ofs_end, ofs_end}) Add32(b, v);
  for (int i = 0; i < nst; ++i) Add16(b, i * 20), Add16(b, i * 10);
  const int tris[4][3] = {{0, 1, 2}, {0, 3, 1}, {1, 3, 2}, {2, 3, 0}};
  for (const auto& t : tris) {
    for (int v : t) Add16(b, v);
    Add16(b, 0), Add16(b, 1), Add16(b, 2);
  }
  const unsigned char verts[4][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int f = 0; f < nf; ++f) {
    const float s = f == 0 ? 1.0f / 255.0f : 2.0f / 255.0f;
    for (int k = 0; k < 3; ++k) Add_Float(b, s);
    for (int k = 0; k < 3; ++k) Add_Float(b, -0.25f);
    char name[16] = {};
    std::strcpy(name, f == 0 ? "stand1" : "run1");
    b.append(name, 16);
    for (const auto& v : verts) b += static_cast<char>(v[0]), b += static_cast<char>(v[1]), b += static_cast<char>(v[2]), b += '\0';
  }
  return b;
}

inline void Add_Chunk(std::string& b, int id, const std::string& body) {
  Add16(b, id);
  Add32(b, static_cast<int32_t>(6 + body.size()));
  b += body;
}

// A 3D Studio file with one object: a cube of edge 2 centred on the origin, 8 vertices and
// 12 triangles.
inline std::string Cube_3ds() {
  std::string verts;
  Add16(verts, 8);
  for (int i = 0; i < 8; ++i) {
    Add_Float(verts, (i & 1) ? 1.0f : -1.0f);
    Add_Float(verts, (i & 2) ? 1.0f : -1.0f);
    Add_Float(verts, (i & 4) ? 1.0f : -1.0f);
  }
  const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                            {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  std::string face_body;
  Add16(face_body, 12);
  for (const auto& f : faces) {
    for (int v : f) Add16(face_body, v);
    Add16(face_body, 7);
  }
  std::string mesh;
  Add_Chunk(mesh, 0x4110, verts);
  Add_Chunk(mesh, 0x4120, face_body);
  std::string object = std::string("cube") + '\0';
  Add_Chunk(object, 0x4100, mesh);
  std::string editor;
  Add_Chunk(editor, 0x4000, object);
  std::string version;
  Add32(version, 3);
  std::string main_body;
  Add_Chunk(main_body, 0x0002, version);
  Add_Chunk(main_body, 0x3D3D, editor);
  std::string file;
  Add_Chunk(file, 0x4D4D, main_body);
  return file;
}

}  // namespace vel::test
