// The geometry of meshes and actors: triangles over key frames of vertex positions, texture
// coordinates and the named animations (ranges of frames) that an actor plays.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "scene3d/math3d.h"

namespace vel::s3d {

struct MeshTriangle {
  std::array<uint32_t, 3> Vertex{};  // indexes into a frame's positions
  std::array<uint32_t, 3> Coord{};   // indexes into Coords
};

struct MeshFrame {
  std::string Name;
  std::vector<Vec3> Positions;
  std::vector<Vec3> Normals;  // one per position
};

struct MeshAnimation {
  std::string Name;
  int32_t First = 0, Last = 0;  // frame numbers, inclusive
};

struct MeshModel {
  std::vector<MeshTriangle> Triangles;
  std::vector<std::array<float, 2>> Coords;  // texture coordinates, 0..1
  std::vector<MeshFrame> Frames;             // at least one
  std::vector<MeshAnimation> Animations;
  Vec3 Low, High;  // bounds over every frame
};

// Computes each frame's smooth vertex normals and the model's bounds.
void Finish_Model(MeshModel& m);

// Groups frames into animations by name: consecutive frames whose names are equal once their
// trailing digits are taken off ("run1", "run2"... make "run").
void Animations_From_Frame_Names(MeshModel& m);

}  // namespace vel::s3d
