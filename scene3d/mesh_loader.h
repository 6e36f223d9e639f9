// Loading a mesh file by its extension: MD2 models through our own reader (every key
// frame), 3D Studio files and the other formats assimp reads as one still frame.
#pragma once

#include <string>
#include <string_view>

#include "scene3d/mesh_model.h"

namespace vel::s3d {

// Most vertices and triangles a still mesh may have: a file that claims more is refused.
inline constexpr size_t Mesh_Max_Vertices = 4'000'000;

// `extension` in lower case, without the dot ("3ds", "md2", "obj"...). False with a reason
// when the format is unknown or the bytes are no usable model of it.
bool Load_Mesh(std::string_view bytes, std::string_view extension, MeshModel& out, std::string& error);

}  // namespace vel::s3d
