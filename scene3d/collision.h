// The collision test between two registered 3D objects: each is seen through its bounding
// mode (point, sphere, ellipsoid, box, faces) in scene coordinates.
#pragma once

#include "scene3d/scene.h"

namespace vel::s3d {

// A node's bounding shape in the scene: center, unit axes and half sizes along them.
struct Shape {
  Bounding Mode = Bounding::None;
  Vec3 Center;
  Mat3 Axes;
  Vec3 Half;
  double Radius = 0;  // sphere mode
};

Shape Shape_Of(const Scene& s, const Node& n);

// Whether the two shapes touch. Faces are tested as the node's oriented box (the shape of
// every primitive fits it; a mesh is tested by its box).
bool Touch(const Shape& a, const Shape& b);

}  // namespace vel::s3d
