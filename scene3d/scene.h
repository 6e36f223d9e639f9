// Our scene graph, without any drawing: the nodes of 3D objects with their placement,
// material and kind-specific shape, and one scene's fixed furniture (camera, light, camera
// target point, fog, printed texts). The OpenGL view of scene3d/qt/ reads it to draw.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scene3d/math3d.h"
#include "scene3d/mesh_model.h"

namespace vel::s3d {

// The kinds of 3D objects, with their codes in the 3D object table (13 and 15 are never made).
enum class Kind3D : int32_t {
  Cube = 1, Box = 2, Sphere = 3, Cone = 4, Torus = 5, Cylinder = 6, Dodecahedron = 7, Teapot = 8,
  Text = 9, Line = 10, Mesh = 11, Actor = 12, Skybox = 14, Plane = 16,
};

// How the collision test sees an object; None until a collision statement registers it.
enum class Bounding { None, Point, Sphere, Ellipsoid, Cube, Faces };

// A texture's picture: a picture file's bytes as read (BMP or JPEG), which the view decodes
// when it draws, or the pixels of an IMAGE's bitmap copied when it was taken (Width by
// Height, rows from the top, each 0xAARRGGBB; Bytes then empty). Serial tells one picture
// from another.
struct TextureImage {
  std::string Bytes;
  uint64_t Serial = 0;
  int32_t Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
};

struct Material {
  Vec3 Emission{0, 0, 0};  // red, green, blue, 0..1
  double Alpha = 1;        // diffuse alpha
  bool Blend = false;      // transparency blending
  bool Texture_On = false;
  std::shared_ptr<const TextureImage> Texture;
};

enum class AnimationMode { None, Play_Once, Loop };

struct ActorState {
  int32_t Current = -1;     // animation number, -1 before any
  AnimationMode Mode = AnimationMode::None;
  double Frame = 0;         // current frame, fractional between two key frames
  bool Interpolate = false;
};

// The sky box faces, in the order of their names.
inline constexpr std::array<const char*, 6> Sky_Face_Names{"Top", "Bottom", "Left", "Right", "Front", "Back"};

struct Node {
  int32_t Tag = 0;  // the 3D object's number
  Kind3D Kind = Kind3D::Cube;
  std::string Name;
  Vec3 Position;
  Vec3 Scale{1, 1, 1};
  Angles Rotation;  // absolute pitch, turn, roll in degrees
  bool Visible = true;
  Material Mat;
  // Sizes given at creation: cube and box width, height, depth; sphere radius; cone height
  // and radius; torus major and minor radius; cylinder height, bottom and top radius.
  Vec3 Size{1, 1, 1};
  // Polyline.
  std::vector<Vec3> Line_Nodes;
  Vec3 Line_Colour{0, 0, 0};
  double Line_Width = 1;
  // Plane.
  int32_t U_Tiles = 2, V_Tiles = 2;
  // 3D text.
  std::string Text_Value;
  double Extrusion = 0.1;
  uint64_t Text_Serial = 0;  // changes with the text, so the view rebuilds its outline
  // Mesh and actor.
  std::shared_ptr<const MeshModel> Model;
  ActorState Anim;
  // Sky box.
  std::array<std::shared_ptr<const TextureImage>, 6> Sky_Faces;
  Bounding Collision = Bounding::None;

  Node* Parent = nullptr;  // the father node; null under the scene's objects root (or root)
  std::vector<Node*> Children;

  Mat3 Rotation_Matrix() const { return Orientation(Rotation.Pitch, Rotation.Turn, Rotation.Roll); }
  Vec3 Direction() const { return Rotation_Matrix().Column(2); }
  Vec3 Up() const { return Rotation_Matrix().Column(1); }
  // Half extents of the node's shape in its own axes, before its scale.
  Vec3 Half_Extents() const;
};

// A placement in the scene: world point = Origin + Axes * (local point), Axes holding the
// rotation and the scale of every node up the chain.
struct Placement {
  Vec3 Origin;
  Mat3 Axes;
  Vec3 Apply(const Vec3& local) const { return Origin + Axes * local; }
};

struct Camera {
  Vec3 Position{0, 0, 5};
  Vec3 Direction{0, 0, -1};
  Vec3 Up{0, 1, 0};
};

struct Fog {
  bool On = false;
  double Start = 1, End = 1000;
  Vec3 Colour{1, 1, 1};
};

// A text PRINT placed over the view, at a pixel position, in black.
struct HudText {
  double X = 0, Y = 0;
  std::string Text;  // Windows-1252 bytes
};

// What the view is told when the scene changes.
class SceneObserver {
 public:
  virtual ~SceneObserver() = default;
  virtual void Scene_Changed() = 0;
};

class Scene {
 public:
  Camera Cam;
  Vec3 Light{0, 0, 5};
  Vec3 Target{0, 0, 0};  // the camera target point
  bool Axes = false;     // axes of the objects root shown
  Fog Fog_State;
  // The time source advances animations by itself, or only when asked (scene on FORM0).
  bool Manual_Clock = false;
  std::vector<HudText> Hud;
  SceneObserver* Observer = nullptr;

  // Makes a node for 3D object n under the objects root (or under the scene root for 3D texts);
  // n must be free in this scene.
  Node& Add(int32_t n, Kind3D kind);
  // Destroys the node of n; its children must be gone already.
  void Remove(int32_t n);
  Node* Find(int32_t n);
  const std::map<int32_t, std::unique_ptr<Node>>& Nodes() const { return nodes_; }
  // The nodes directly under the root and the objects root, in creation order.
  const std::vector<Node*>& Top() const { return top_; }

  // Makes `child` a child of `father` (null: the objects root), keeping its own numbers.
  void Reparent(Node& child, Node* father);

  // Where a node is in the scene, with its fathers' placements applied.
  Placement World(const Node& n) const;

  // Aims the camera at a point with the up vector (0,1,0); nothing when it is at that point.
  void Aim_Camera(const Vec3& at);

  // Advances the playing animations by a time in seconds (10 key frames a second).
  void Advance(double seconds);

  // Tells the view that something changed.
  void Touch() {
    if (Observer) Observer->Scene_Changed();
  }

 private:
  std::map<int32_t, std::unique_ptr<Node>> nodes_;
  std::vector<Node*> top_;
};

// Placement operations on a node's own numbers.
void Set_Angles(Node& n, const Angles& a);
void Move_Along_Direction(Node& n, double d);
// Turns the node so that its direction points from its world position to `target` (a world
// point), keeping its current up vector as far as it can.
void Point_At(Scene& s, Node& n, const Vec3& target);

// The actor's frame range of its current animation; {0, 0} when it has none.
MeshAnimation Current_Range(const Node& n);

}  // namespace vel::s3d
