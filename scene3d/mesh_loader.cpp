// Mesh files: MD2 by our reader; 3DS, OBJ, X, glTF and a few more by assimp, flattened into
// one frame of triangles with their texture coordinates.
#include "scene3d/mesh_loader.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "scene3d/md2_reader.h"

namespace vel::s3d {

namespace {

// Picks a reader by extension and fills a MeshModel. Load_Mesh sends "md2" to Read_Md2 and the
// extensions listed here to Load_With_Assimp, which has assimp parse the bytes and then joins the
// resulting meshes into a single frame with one vertex numbering. Any other extension is refused
// before the bytes are looked at.
constexpr std::string_view Assimp_Formats[] = {"3ds", "obj", "x", "gltf", "glb", "ply", "stl", "off", "ase"};

bool Load_With_Assimp(std::string_view bytes, std::string_view ext, MeshModel& out, std::string& error) {
  Assimp::Importer importer;
  // Data of hostile files is checked before the steps below trust it.
  const unsigned flags = aiProcess_ValidateDataStructure | aiProcess_Triangulate | aiProcess_PreTransformVertices |
                         aiProcess_SortByPType;
  const std::string hint(ext);
  // The scene belongs to `importer`, so whatever is kept must be copied out before this function
  // returns. The hint stands in for the file name that data in memory lacks.
  const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), flags, hint.c_str());
  if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
    error = importer.GetErrorString();
    if (error.empty()) error = "unreadable mesh file";
    return false;
  }
  size_t total = 0;
  for (unsigned i = 0; i < scene->mNumMeshes; ++i) total += scene->mMeshes[i]->mNumVertices;
  if (total == 0) {
    error = "mesh file without triangles";
    return false;
  }
  if (total > Mesh_Max_Vertices) {
    error = "mesh file with too many vertices";
    return false;
  }
  out = MeshModel{};
  MeshFrame frame;
  frame.Name = "frame";
  // aiProcess_PreTransformVertices has already applied the node transforms, so walking the flat
  // mesh list is enough.
  for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
    const aiMesh* m = scene->mMeshes[i];
    // Face indexes count from 0 within each mesh: after a first mesh of 4 vertices, index 2 of the
    // second becomes 6.
    const auto base = static_cast<uint32_t>(frame.Positions.size());
    for (unsigned v = 0; v < m->mNumVertices; ++v) {
      frame.Positions.push_back({m->mVertices[v].x, m->mVertices[v].y, m->mVertices[v].z});
      // One coordinate is pushed per position, even without a texture channel, so the same index
      // serves both arrays. V is flipped: 0.25 becomes 0.75.
      if (m->HasTextureCoords(0)) out.Coords.push_back({m->mTextureCoords[0][v].x, 1.0f - m->mTextureCoords[0][v].y});
      else out.Coords.push_back({0, 0});
    }
    for (unsigned f = 0; f < m->mNumFaces; ++f) {
      const aiFace& face = m->mFaces[f];
      // Points and lines survive triangulation as faces of one or two indexes and are passed over
      // here.
      if (face.mNumIndices != 3) continue;
      MeshTriangle t;
      bool ok = true;
      for (int k = 0; k < 3; ++k) {
        if (face.mIndices[k] >= m->mNumVertices) ok = false;
        t.Vertex[static_cast<size_t>(k)] = t.Coord[static_cast<size_t>(k)] = base + face.mIndices[k];
      }
      if (ok) out.Triangles.push_back(t);
    }
  }
  if (out.Triangles.empty()) {
    error = "mesh file without triangles";
    return false;
  }
  out.Frames.push_back(std::move(frame));
  Finish_Model(out);
  return true;
}

}  // namespace

bool Load_Mesh(std::string_view bytes, std::string_view extension, MeshModel& out, std::string& error) {
  if (extension == "md2") return Read_Md2(bytes, out, error);
  for (std::string_view f : Assimp_Formats)
    if (extension == f) return Load_With_Assimp(bytes, extension, out, error);
  error = "unknown mesh format";
  return false;
}

}  // namespace vel::s3d
