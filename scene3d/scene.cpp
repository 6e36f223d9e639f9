// The scene graph's operations: adding, removing and re-parenting nodes, world placement,
// turning and moving nodes by their own axes, aiming the camera, and the animation clock.
#include "scene3d/scene.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vel::s3d {

namespace {

// The inverse of a matrix; the identity when it has none (a zero scale cannot come, the
// statements refuse it, but a NaN can).
Mat3 Inverse(const Mat3& a) {
  const auto& m = a.m;
  // Determinant by expansion along the first row; the rest of the method is the transposed
  // cofactors divided by it. For a diagonal of 2, 4, 1 it is 8, and the result's diagonal is 4/8,
  // 2/8, 8/8.
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Mat3 r;
  // The negated test also catches a NaN determinant. r is still as default-built, which is the
  // identity.
  if (!(std::fabs(det) > 1e-300) || !std::isfinite(det)) return r;
  const double k = 1.0 / det;
  r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * k;
  r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
  r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
  r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * k;
  r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
  r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
  r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * k;
  r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
  r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
  return r;
}

// Relies on a default-built Mat3 having zeros off the diagonal.
Mat3 Scaling(const Vec3& s) {
  Mat3 r;
  r.m[0][0] = s.x, r.m[1][1] = s.y, r.m[2][2] = s.z;
  return r;
}

// The part of `up` perpendicular to the unit vector `dir`, made unit; `fallback` when up is
// along dir.
Vec3 Perpendicular_Up(const Vec3& dir, const Vec3& up, const Vec3& fallback) {
  // Subtracts the share of up that lies along dir. With dir (0, 0.6, 0.8) and up (0, 1, 0) this
  // leaves (0, 0.64, -0.48), which normalizes to (0, 0.8, -0.6).
  Vec3 u = up - dir * Dot(up, dir);
  if (Length(u) < 1e-9) u = fallback - dir * Dot(fallback, dir);
  // Reached when both up and fallback lie along dir. Both callers pass (0, 1, 0) as one of the
  // two, so dir is then vertical and its cross product with the x axis cannot vanish.
  if (Length(u) < 1e-9) u = Cross(dir, Vec3{1, 0, 0});
  return Normalized(u);
}

// Takes the pointer out of the list and keeps the order of the others; the node itself is not
// destroyed.
void Erase(std::vector<Node*>& v, Node* n) { v.erase(std::remove(v.begin(), v.end(), n), v.end()); }

}  // namespace

// The box is symmetric about the node's own origin, not about the middle of the shape, so an
// off-centre shape gets a larger box than its outline. Size holds different measures for each
// kind.
Vec3 Node::Half_Extents() const {
  switch (Kind) {
    case Kind3D::Cube:
    case Kind3D::Box: return Size * 0.5;
    case Kind3D::Sphere: return {Size.x, Size.x, Size.x};
    case Kind3D::Cone: return {Size.y, Size.x * 0.5, Size.y};
    // The ring lies in the xy plane: major plus minor radius across, only the minor radius in
    // depth.
    case Kind3D::Torus: return {Size.x + Size.y, Size.x + Size.y, Size.y};
    case Kind3D::Cylinder: {
      // The wider end decides, so a cylinder with radii 1 and 3 is treated as 3 wide on both
      // sides.
      const double r = std::max(Size.y, Size.z);
      return {r, Size.x * 0.5, r};
    }
    case Kind3D::Dodecahedron: return {1, 1, 1};
    case Kind3D::Teapot: return {1.5, 0.8, 1};
    // Width is estimated from the number of bytes, 0.3 for each to either side: "Cat" gives 0.9.
    case Kind3D::Text: return {0.3 * static_cast<double>(Text_Value.size()), 0.5, Extrusion * 0.5};
    case Kind3D::Line: {
      Vec3 h;
      // Points at x = 2 and x = -5 give a half extent of 5, measured from the origin.
      for (const Vec3& p : Line_Nodes)
        h = {std::max(h.x, std::fabs(p.x)), std::max(h.y, std::fabs(p.y)), std::max(h.z, std::fabs(p.z))};
      return h;
    }
    case Kind3D::Mesh:
    case Kind3D::Actor:
      if (!Model) return {};
      return {std::max(std::fabs(Model->Low.x), std::fabs(Model->High.x)),
              std::max(std::fabs(Model->Low.y), std::fabs(Model->High.y)),
              std::max(std::fabs(Model->Low.z), std::fabs(Model->High.z))};
    case Kind3D::Plane: return {5, 5, 0};
    case Kind3D::Skybox: return {};
  }
  return {};
}

// A number already in use would destroy the old node while a list still pointed to it. The
// reference returned stays good until Remove, since the map holds pointers and the node never
// moves.
Node& Scene::Add(int32_t n, Kind3D kind) {
  auto node = std::make_unique<Node>();
  node->Tag = n;
  node->Kind = kind;
  Node& ref = *node;
  nodes_[n] = std::move(node);
  top_.push_back(&ref);
  Touch();
  return ref;
}

void Scene::Remove(int32_t n) {
  auto it = nodes_.find(n);
  if (it == nodes_.end()) return;
  Node* node = it->second.get();
  // Unlinked before the node is destroyed below, or its father's list or top_ would keep a
  // dangling pointer.
  if (node->Parent) Erase(node->Parent->Children, node);
  else Erase(top_, node);
  for (Node* c : node->Children) c->Parent = nullptr;  // callers remove children first
  nodes_.erase(it);
  Touch();
}

Node* Scene::Find(int32_t n) {
  auto it = nodes_.find(n);
  return it == nodes_.end() ? nullptr : it->second.get();
}

// The child's numbers now count from the new father, so it may jump in the scene: at (1, 0, 0)
// under an unturned, unscaled father at (5, 0, 0) it appears at (6, 0, 0). The father must not be
// the child or one of its descendants, or World would recurse without end.
void Scene::Reparent(Node& child, Node* father) {
  if (child.Parent) Erase(child.Parent->Children, &child);
  else Erase(top_, &child);
  child.Parent = father;
  if (father) father->Children.push_back(&child);
  else top_.push_back(&child);
  Touch();
}

Placement Scene::World(const Node& n) const {
  // The scale stands on the right, so a point is stretched along the node's own axes first and
  // turned afterwards.
  Placement local{n.Position, n.Rotation_Matrix() * Scaling(n.Scale)};
  if (!n.Parent) return local;
  const Placement up = World(*n.Parent);
  // The father's scale also stretches the child's offset: with a father scaled by 2, a child at x
  // = 1 sits 2 away from him.
  return {up.Apply(n.Position), up.Axes * local.Axes};
}

void Scene::Aim_Camera(const Vec3& at) {
  const Vec3 d = at - Cam.Position;
  if (!(Length(d) > 1e-12)) return;
  Cam.Direction = Normalized(d);
  // Looking straight up or down, (0, 1, 0) is of no use and the camera's previous up vector takes
  // its place.
  Cam.Up = Perpendicular_Up(Cam.Direction, {0, 1, 0}, Cam.Up);
  Touch();
}

// With no valid current animation the whole model is the range: 20 frames give 0 to 19.
MeshAnimation Current_Range(const Node& n) {
  if (!n.Model || n.Model->Frames.empty()) return {};
  const auto& anims = n.Model->Animations;
  if (n.Anim.Current >= 0 && static_cast<size_t>(n.Anim.Current) < anims.size()) return anims[n.Anim.Current];
  return {"", 0, static_cast<int32_t>(n.Model->Frames.size()) - 1};
}

// Does not look at Manual_Clock; the caller decides when time passes.
void Scene::Advance(double seconds) {
  constexpr double Frames_Per_Second = 10;
  bool moved = false;
  for (auto& [number, node] : nodes_) {
    ActorState& a = node->Anim;
    if (node->Kind != Kind3D::Actor || a.Mode == AnimationMode::None || !node->Model) continue;
    const MeshAnimation r = Current_Range(*node);
    a.Frame += seconds * Frames_Per_Second;
    if (a.Mode == AnimationMode::Loop) {
      // The range includes both ends plus the step from Last back to First. For frames 10 to 19
      // the span is 10, so 19.5 is kept and 20.5 wraps to 10.5.
      const double span = r.Last - r.First + 1;
      if (a.Frame >= r.Last + 1 || a.Frame < r.First) a.Frame = r.First + std::fmod(std::max(0.0, a.Frame - r.First), span);
    } else if (a.Frame >= r.Last) {
      // Parks on the last frame; with Mode at None the next Advance skips this actor.
      a.Frame = r.Last;
      a.Mode = AnimationMode::None;
    }
    moved = true;
  }
  // One notice for the whole step, however many actors moved.
  if (moved) Touch();
}

// This and Move_Along_Direction do not notify the view, unlike Point_At; their callers do.
void Set_Angles(Node& n, const Angles& a) { n.Rotation = a; }

void Move_Along_Direction(Node& n, double d) { n.Position = n.Position + n.Direction() * d; }

void Point_At(Scene& s, Node& n, const Vec3& target) {
  const Placement w = s.World(n);
  const Vec3 world_dir = target - w.Origin;
  if (!(Length(world_dir) > 1e-12)) return;
  // The direction in the father's axes, where the node's own angles live.
  Vec3 dir = world_dir;
  // The father's axes include his scale, so the inverse changes the length as well as the
  // direction, and the vector is normalized again afterwards.
  if (n.Parent) dir = Inverse(s.World(*n.Parent).Axes) * world_dir;
  dir = Normalized(dir);
  // A NaN or infinite placement up the chain would otherwise end in the node's angles.
  if (!std::isfinite(dir.x) || !std::isfinite(dir.y) || !std::isfinite(dir.z)) return;
  const Vec3 up = Perpendicular_Up(dir, n.Up(), {0, 1, 0});
  n.Rotation = Angles_Of(dir, up);
  s.Touch();
}

void Finish_Model(MeshModel& m) {
  bool first = true;
  for (MeshFrame& f : m.Frames) {
    // Normals are rebuilt for each key frame, as the vertices move. Every index in Triangles must
    // be below the frame's number of positions.
    f.Normals.assign(f.Positions.size(), Vec3{});
    for (const MeshTriangle& t : m.Triangles) {
      const Vec3& a = f.Positions[t.Vertex[0]];
      const Vec3& b = f.Positions[t.Vertex[1]];
      const Vec3& c = f.Positions[t.Vertex[2]];
      // Left unnormalized on purpose of the sum: its length is twice the triangle's area, so large
      // faces weigh more in a shared vertex's normal.
      const Vec3 nrm = Cross(b - a, c - a);
      for (uint32_t v : t.Vertex) f.Normals[v] = f.Normals[v] + nrm;
    }
    for (Vec3& nrm : f.Normals) nrm = Normalized(nrm);
    for (const Vec3& p : f.Positions) {
      // The first position seeds both corners. The box then grows over all frames, so it covers
      // every pose; a model without positions keeps the Low and High it had.
      if (first) m.Low = m.High = p, first = false;
      m.Low = {std::min(m.Low.x, p.x), std::min(m.Low.y, p.y), std::min(m.Low.z, p.z)};
      m.High = {std::max(m.High.x, p.x), std::max(m.High.y, p.y), std::max(m.High.z, p.z)};
    }
  }
}

void Animations_From_Frame_Names(MeshModel& m) {
  m.Animations.clear();
  for (size_t i = 0; i < m.Frames.size(); ++i) {
    // Trailing digits are stripped to get the animation's name. The cast matters because isdigit
    // is undefined for negative char values.
    std::string base = m.Frames[i].Name;
    while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
    // Only neighbouring frames are joined: run1, run2, stand1 give run 0 to 1 and stand 2 to 2,
    // and a later run3 would start a second run.
    if (!m.Animations.empty() && m.Animations.back().Name == base) {
      m.Animations.back().Last = static_cast<int32_t>(i);
    } else {
      m.Animations.push_back({base, static_cast<int32_t>(i), static_cast<int32_t>(i)});
    }
  }
}

}  // namespace vel::s3d
