// The reader of Quake II model files (MD2): every key frame, the triangles and texture
// coordinates, and the animations named by the frames. Hostile files give an error text.
#pragma once

#include <string>
#include <string_view>

#include "scene3d/mesh_model.h"

namespace vel::s3d {

// Limits of the format; larger counts are refused before anything is allocated.
inline constexpr int32_t Md2_Max_Vertices = 4096;
inline constexpr int32_t Md2_Max_Triangles = 8192;
inline constexpr int32_t Md2_Max_Coords = 8192;
inline constexpr int32_t Md2_Max_Frames = 1024;

// Reads the file's bytes into `out`; false with a reason in `error` when the file is no
// usable MD2 model.
bool Read_Md2(std::string_view bytes, MeshModel& out, std::string& error);

}  // namespace vel::s3d
