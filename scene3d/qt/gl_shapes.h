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
void Draw_Mesh(const s3d::MeshModel& m, const s3d::ActorState* anim);
void Draw_Text_Mesh(const TextMesh& t);
void Draw_Axes();

}  // namespace vel::gl
