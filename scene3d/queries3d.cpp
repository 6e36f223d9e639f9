// The O3D_ functions: existence and kind of 3D objects, their position, angles and scale,
// the animations and frames of actors, and the collision test of two objects.
#include <cmath>

#include "eval/builtin_args.h"
#include "scene3d/collision.h"
#include "scene3d/scene3d.h"
#include "scene3d/table3d.h"

namespace vel {

namespace {

using namespace s3d;
using builtins::Fail;
using builtins::Integer_Result;
using builtins::Number_Result;
using builtins::With_Side_Effects;
using Args = std::span<const Text>;

// The 3D number check: 1..highest on the real value, then a live object.
bool Check_3D(Interpreter& in, const Text& arg, const Object3DRecord*& r) {
  // The comparison is negated so that NaN fails as well, and it runs on the real value before
  // rounding: with Highest at 25, both 0.6 and 25.4 are refused although they would round to 1 and
  // 25.
  double x = 0;
  if (!builtins::Real_Arg(in, arg, x)) return false;
  if (!(x >= 1 && x <= State(in).Highest)) return Fail(in, Detail::Object3D_Out_Of_Range);
  r = Record_Of(in, Round_To_Int32(x));
  // A found record ends the expression at once, so Fail runs only for a free number.
  return r || Fail(in, Detail::Object3D_Missing);
}

// Cube to Actor, plus Plane. A sky box (14) is left out, so Placement_Value fails for it.
bool Placed_Kind(const Object3DRecord& r) { return (r.Kind >= 1 && r.Kind <= 12) || r.Kind == 16; }

// An out-of-range number is an answer here, not an error: only an argument that is no number
// fails. The range test comes first in the && so that a NaN or huge value never reaches the
// rounding.
bool Exists(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!builtins::Real_Arg(in, a[0], x)) return false;
  const bool in_range = x >= 1 && x <= State(in).Highest;
  return builtins::Logical_Result(out, in_range && Record_Of(in, Round_To_Int32(x)));
}

// Accepts 0 where Check_3D does not, and reports instead of failing: 0.3 rounds to 0 and gives 0,
// while a free number or one above Highest gives -1.
bool Type(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!builtins::Real_Arg(in, a[0], x)) return false;
  if (!(x >= 0 && x <= State(in).Highest)) return Integer_Result(out, -1);
  const int32_t n = Round_To_Int32(x);
  if (n == 0) return Integer_Result(out, 0);
  const Object3DRecord* r = Record_Of(in, n);
  return Integer_Result(out, r ? r->Kind : -1);
}

// Chooses at compile time which of the node's three placements Placement_Value reads.
enum class Field { Position, Rotation, Scale };

// Reads the node's own numbers, which are relative to its father; Scene::World is not applied. A
// child at x = 1 under a father at x = 5 reports 1, not 6. Axis 0, 1, 2 means x, y, z, or pitch,
// turn, roll for a rotation.
template <Field F, int Axis>
bool Placement_Value(Interpreter& in, Args a, FunctionResult& out) {
  const Object3DRecord* r = nullptr;
  if (!Check_3D(in, a[0], r)) return false;
  if (!Placed_Kind(*r)) return Fail(in, Detail::Wrong_Object_Kind);
  // Node_Of needs a record whose scene still exists; Check_3D has just ensured that through
  // Record_Of, which drops stale scenes first.
  const Node& n = Node_Of(in, *r);
  double v = 0;
  if constexpr (F == Field::Rotation) {
    v = Axis == 0 ? n.Rotation.Pitch : Axis == 1 ? n.Rotation.Turn : n.Rotation.Roll;
  } else {
    const Vec3& p = F == Field::Position ? n.Position : n.Scale;
    v = Axis == 0 ? p.x : Axis == 1 ? p.y : p.z;
  }
  return Number_Result(out, v);
}

// The actor of the first argument (wrong kind for any other object).
bool Actor(Interpreter& in, const Text& arg, const Node*& node) {
  const Object3DRecord* r = nullptr;
  if (!Check_3D(in, arg, r)) return false;
  if (r->Kind != static_cast<int32_t>(Kind3D::Actor)) return Fail(in, Detail::Wrong_Object_Kind);
  node = &Node_Of(in, *r);
  return true;
}

// An actor without a model answers 0 instead of failing.
bool Animation_Count(Interpreter& in, Args a, FunctionResult& out) {
  const Node* n = nullptr;
  if (!Actor(in, a[0], n)) return false;
  return Integer_Result(out, n->Model ? static_cast<int64_t>(n->Model->Animations.size()) : 0);
}

// Counts the key frames of the whole model, across its animations, not those of the current one.
bool Frame_Count(Interpreter& in, Args a, FunctionResult& out) {
  const Node* n = nullptr;
  if (!Actor(in, a[0], n)) return false;
  return Integer_Result(out, n->Model ? static_cast<int64_t>(n->Model->Frames.size()) : 0);
}

enum class Range { First, Last, Count };

// The frames of animation a; an animation the actor does not have fails with the function
// error.
template <Range R>
bool Animation_Frames(Interpreter& in, Args a, FunctionResult& out) {
  const Object3DRecord* r = nullptr;
  if (!Check_3D(in, a[0], r)) return false;
  // The animation argument is read before the kind is tested, so a bad second argument on a cube
  // reports the argument, not the kind.
  double x = 0;
  if (!builtins::Real_Arg(in, a[1], x)) return false;
  if (r->Kind != static_cast<int32_t>(Kind3D::Actor)) return Fail(in, Detail::Wrong_Object_Kind);
  const Node& n = Node_Of(in, *r);
  const int32_t k = Round_To_Int32(x);
  // Animation numbers start at 0. The sign is tested before the cast, because a negative k would
  // turn into a huge size_t.
  if (!n.Model || k < 0 || static_cast<size_t>(k) >= n.Model->Animations.size())
    return Fail(in, builtins::Function_Error);
  const MeshAnimation& m = n.Model->Animations[static_cast<size_t>(k)];
  // For an animation from frame 10 to frame 19 the three forms give 10, 19 and 9.
  return Integer_Result(out, R == Range::First ? m.First : R == Range::Last ? m.Last : m.Last - m.First);
}

// O3D_COLLISION(a, b): 1 when both are registered with a's scene and their shapes touch.
bool Collision(Interpreter& in, Args a, FunctionResult& out) {
  const Object3DRecord* ra = nullptr;
  const Object3DRecord* rb = nullptr;
  if (!Check_3D(in, a[0], ra) || !Check_3D(in, a[1], rb)) return false;
  Scene3DState& st = State(in);
  // The pair is recorded and the result reset before any test, so the state describes this call
  // even when the shapes are never compared.
  st.Pair_A = ra->Number;
  st.Pair_B = rb->Number;
  st.Collided = false;
  // Objects of two scenes share no coordinates, and an object is not tested against itself; both
  // cases answer 0.
  if (ra->Scene == rb->Scene && ra->Number != rb->Number) {
    Scene& s = Scene_Of_Record(in, *ra);
    const Node& na = Node_Of(in, *ra);
    const Node& nb = Node_Of(in, *rb);
    // An object that no collision statement registered still has None and touches nothing. The
    // Touch called here compares two shapes; Scene::Touch is the unrelated notice to the view.
    if (na.Collision != Bounding::None && nb.Collision != Bounding::None)
      st.Collided = Touch(Shape_Of(s, na), Shape_Of(s, nb));
  }
  return builtins::Logical_Result(out, st.Collided);
}

// Handlers index their arguments directly, so a row's pattern has to supply as many as its handler
// reads: one for F(N), two for F(N,N).
constexpr Builtin kRows[] = {
    {"O3D_OBJECT_EXISTS", "F(N)", Exists, With_Side_Effects},
    {"O3D_OBJECT_TYPE", "F(N)", Type, With_Side_Effects},
    {"O3D_X_POSITION", "F(N)", Placement_Value<Field::Position, 0>, With_Side_Effects},
    {"O3D_Y_POSITION", "F(N)", Placement_Value<Field::Position, 1>, With_Side_Effects},
    {"O3D_Z_POSITION", "F(N)", Placement_Value<Field::Position, 2>, With_Side_Effects},
    {"O3D_X_ROTATE", "F(N)", Placement_Value<Field::Rotation, 0>, With_Side_Effects},
    {"O3D_Y_ROTATE", "F(N)", Placement_Value<Field::Rotation, 1>, With_Side_Effects},
    {"O3D_Z_ROTATE", "F(N)", Placement_Value<Field::Rotation, 2>, With_Side_Effects},
    {"O3D_X_SCALE", "F(N)", Placement_Value<Field::Scale, 0>, With_Side_Effects},
    {"O3D_Y_SCALE", "F(N)", Placement_Value<Field::Scale, 1>, With_Side_Effects},
    {"O3D_Z_SCALE", "F(N)", Placement_Value<Field::Scale, 2>, With_Side_Effects},
    {"O3D_ANIMATION_COUNT", "F(N)", Animation_Count, With_Side_Effects},
    {"O3D_FRAME_COUNT", "F(N)", Frame_Count, With_Side_Effects},
    {"O3D_ANIMATION_FRAME_START", "F(N,N)", Animation_Frames<Range::First>, With_Side_Effects},
    {"O3D_ANIMATION_FRAME_END", "F(N,N)", Animation_Frames<Range::Last>, With_Side_Effects},
    {"O3D_ANIMATION_FRAME_COUNT", "F(N,N)", Animation_Frames<Range::Count>, With_Side_Effects},
    {"O3D_COLLISION", "F(N,N)", Collision, With_Side_Effects},
};

}  // namespace

std::span<const Builtin> Object3D_Builtins() { return kRows; }

}  // namespace vel
