// Drawing the shapes of 3D object nodes with the fixed-function OpenGL pipeline: the
// primitives, planes, polylines, meshes, 3D text outlines and the sky box.
#pragma once

#include <QFont>
#include <memory>
#include <string>
#include <vector>

#include "scene3d/scene.h"

namespace vel::gl {

// The triangles of a 3D text: front and back faces from the font's outlines and the sides,
// centred on the origin, one unit high for a capital letter.
struct TextMesh {
  std::vector<float> Triangles;  // x, y, z, nx, ny, nz per corner
};
std::unique_ptr<TextMesh> Build_Text_Mesh(const std::string& text_1252, double extrusion);

void Draw_Box(double w, double h, double d);
void Draw_Sphere(double r);
void Draw_Cylinder(double h, double bottom, double top);
void Draw_Torus(double major, double minor);
void Draw_Dodecahedron();
void Draw_Teapot();
void Draw_Plane(int u_tiles, int v_tiles);
// The key frames a mesh shows: frame A blended towards frame B by T (0 shows A alone). A
// mesh shows its first frame; an actor its current one, blended while it loops.
struct FramePair {
  size_t A = 0, B = 0;
  double T = 0;
};
FramePair Frames_Shown(const s3d::MeshModel& m, const s3d::ActorState* anim);
// The corners of the mesh's triangles at that blend, 8 floats each: position, normal and
// texture coordinates. The model has at least one frame.
void Mesh_Corners(const s3d::MeshModel& m, const FramePair& f, std::vector<float>& out);
// The corners of a 3D text in the same layout.
void Text_Corners(const TextMesh& t, std::vector<float>& out);
void Draw_Axes();

}  // namespace vel::gl
