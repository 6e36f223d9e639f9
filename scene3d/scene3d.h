// The 3D subsystem as the rest of the interpreter sees it: its statement and function
// tables, its steps in the life of a run, the view interface a SCENE3D's component offers,
// and the texts PRINT places over a 3D view.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "eval/function_table.h"
#include "exec/keywords.h"

namespace vel {

struct Interpreter;
class DrawingSurface;  // graphics2d/drawing_surface.h
namespace s3d { class Scene; struct TextureImage; }

// What the component of a SCENE3D shows the scene on (the OpenGL view). The 3D subsystem
// attaches a SCENE3D's scene to it when the scene's furniture is made.
class Scene3DView {
 public:
  virtual ~Scene3DView() = default;
  virtual void Attach(std::shared_ptr<s3d::Scene> scene) = 0;
  // A copy, taken now, of the picture on a drawing surface (an IMAGE's bitmap), as the
  // texture numbered `serial`; null when the surface holds no picture.
  virtual std::shared_ptr<const s3d::TextureImage> Texture_From(DrawingSurface& surface, uint64_t serial) = 0;
};

// The keyword rows: creation, visibility, loading, deletion and chains of 3D objects
// (scene3d/objects3d.cpp); placement, appearance, animation and collisions
// (scene3d/transforms3d.cpp); the 3D target, axes, camera, light, point and fog
// (scene3d/camera3d.cpp).
std::span<const Keyword> Keywords_3D_Objects();
std::span<const Keyword> Keywords_3D_Transforms();
std::span<const Keyword> Keywords_3D_Camera();
// The O3D_ functions (scene3d/queries3d.cpp).
std::span<const Builtin> Object3D_Builtins();

// The subsystem's steps: the table back to 25 numbers (Size_Tables), every 3D object and
// scene dropped (Delete_At_Run_Start and Terminate), the count of 3D objects.
void Size_3D_Table(Interpreter& in);
void Delete_All_3D(Interpreter& in);
int32_t Number_3D_Objects(const Interpreter& in);

// PRINT on a SCENE3D: a black text at pixel (x, y) over the view of the scene that is the
// 3D target. False when there is no 3D target (nothing is placed).
bool Print_On_Scene3D(Interpreter& in, double x, double y, std::string_view text);

// The scene of SCENE3D object n, made with its furniture on first use; null when n is not a
// live SCENE3D. For tests and the view.
s3d::Scene* Scene_Of(Interpreter& in, int32_t n);

}  // namespace vel
