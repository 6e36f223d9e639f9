// The statements on the furniture of the 3D target: 3D_TARGET_IS, the axes, the camera and
// its target point, the light, and fog. Each checks its arguments, then that there is a 3D
// target (81).
#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "objects/object_argument.h"
#include "objects/window_objects.h"
#include "scene3d/scene3d.h"
#include "scene3d/table3d.h"

namespace vel {

namespace {

using namespace s3d;

// Implements the keywords that set up the current 3D scene's axes, camera, light and fog. Except
// for 3D_TARGET_IS, which picks the scene's object, a handler reads its arguments from
// in.run.Parametre, counted from 1, obtains the scene through Target_Scene, changes its fields and
// finishes with Touch, Aim_Camera or both. Single-axis and on/off variants are templates, so
// several table rows share one body. The Rows table at the end ties each keyword to its handler.
double Arg(Interpreter& in, int i) { return Number_Argument(in, in.run.Parametre[i]); }

void Instruction_3D_TARGET_IS(Interpreter& in) {
  const ObjectDirectory& objects = Window_Objects(in);
  const int32_t n = Object_Number_Argument(in, in.run.Parametre[1], objects);
  Require_Live(in, objects, n);
  if (objects.Kind_Of(n) != Kind::Scene3D) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  // Stored last, after the number, the object's existence and its kind have been checked; the
  // other handlers reach their scene through this choice.
  in.targets.Target_3D = n;
}

template <bool On>
void Instruction_Axes(Interpreter& in) {
  Scene& s = Target_Scene(in);
  s.Axes = On;
  s.Touch();
}

void Instruction_CAM_POSITION(Interpreter& in) {
  const Vec3 p{Arg(in, 1), Arg(in, 2), Arg(in, 3)};
  Scene& s = Target_Scene(in);
  s.Cam.Position = p;
  // The position is stored first because the aim depends on where the camera stands; the stored
  // target point itself does not move.
  s.Aim_Camera(s.Target);
  s.Touch();
}

template <double Vec3::*Axis>
void Instruction_Cam_Axis(Interpreter& in) {
  const double v = Arg(in, 1);
  Scene& s = Target_Scene(in);
  s.Cam.Position.*Axis = v;
  s.Aim_Camera(s.Target);
  s.Touch();
}

void Instruction_CAM_MOVE(Interpreter& in) {
  const double d = Arg(in, 1);
  Scene& s = Target_Scene(in);
  // Moves along the current view direction without aiming again; a negative d goes backwards. From
  // (0,0,0) facing (0,0,1), a distance of 5 gives (0,0,5).
  s.Cam.Position = s.Cam.Position + s.Cam.Direction * d;
  s.Touch();
}

// Turns the camera's direction and up vector by a degrees around one of its own axes.
enum class CamAxis { Up, Right, Direction };

template <CamAxis A>
void Instruction_Cam_Rotate(Interpreter& in) {
  const double a = Arg(in, 1);
  Scene& s = Target_Scene(in);
  Camera& c = s.Cam;
  // The axis is taken from the camera's present vectors, before either changes. Facing (0,0,1)
  // with up (0,1,0), the cross product is (-1,0,0), so a pitch of 90 turns the direction to
  // (0,1,0): positive pitch looks up.
  const Vec3 axis = A == CamAxis::Up ? c.Up : A == CamAxis::Right ? Cross(c.Direction, c.Up) : c.Direction;
  const Mat3 r = Rotation_Around(axis, a);
  // Both vectors go through the same matrix, which keeps them perpendicular; normalizing stops
  // rounding errors from building up over many small turns.
  c.Direction = Normalized(r * c.Direction);
  c.Up = Normalized(r * c.Up);
  s.Touch();
}

void Instruction_POINT_POSITION(Interpreter& in) {
  const Vec3 p{Arg(in, 1), Arg(in, 2), Arg(in, 3)};
  Scene& s = Target_Scene(in);
  // Kept in the scene, not just used once, because the CAM_POSITION family aims at this point
  // again after each move.
  s.Target = p;
  s.Aim_Camera(p);
}

template <double Vec3::*Axis>
void Instruction_Point_Axis(Interpreter& in) {
  const double v = Arg(in, 1);
  Scene& s = Target_Scene(in);
  s.Target.*Axis = v;
  s.Aim_Camera(s.Target);
}

// POINT_OBJECT n: aims the camera at 3D object n.
void Instruction_POINT_OBJECT(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const Object3DRecord& r = Live_Record(in, n);
  Scene& s = Target_Scene(in);
  // A record of a kind outside 1 to 12 leaves the camera unchanged, without an error.
  if (r.Kind < 1 || r.Kind > 12) return;
  // The origin comes from the scene that owns the object, while the camera belongs to the target
  // scene. Unlike POINT_POSITION, this handler does not write s.Target.
  s.Aim_Camera(Scene_Of_Record(in, r).World(Node_Of(in, r)).Origin);
}

void Instruction_LIGHT_POSITION(Interpreter& in) {
  const Vec3 p{Arg(in, 1), Arg(in, 2), Arg(in, 3)};
  Scene& s = Target_Scene(in);
  s.Light = p;
  s.Touch();
}

template <double Vec3::*Axis>
void Instruction_Light_Axis(Interpreter& in) {
  const double v = Arg(in, 1);
  Scene& s = Target_Scene(in);
  s.Light.*Axis = v;
  s.Touch();
}

void Instruction_FOG_ON(Interpreter& in) {
  Scene& s = Target_Scene(in);
  // Replaces the whole fog state, so a colour or distance set earlier is lost: FOG_COLOR and the
  // FOG_DISTANCE keywords take lasting effect only after FOG_ON.
  s.Fog_State = Fog{true, 1, 1000, {1, 1, 1}};
  s.Touch();
}

void Instruction_FOG_OFF(Interpreter& in) {
  Scene& s = Target_Scene(in);
  // Clears only the flag; the distances and colour stay stored.
  s.Fog_State.On = false;
  s.Touch();
}

int32_t Byte_Arg(Interpreter& in, int i) {
  const double v = Arg(in, i);
  // Written as a negation so that NaN, which fails every comparison, is refused too. The range is
  // tested before rounding: 254.6 passes and becomes 255, 255.4 is an error.
  if (!(v >= 0 && v <= 255)) Erreur_Execution(in, Err::Value_0_To_255);
  return Round_To_Int32(v);
}

// FOG_COLOR r, g, b: the fog's colour and the view's background.
void Instruction_FOG_COLOR(Interpreter& in) {
  const int32_t r = Byte_Arg(in, 1), g = Byte_Arg(in, 2), b = Byte_Arg(in, 3);
  Scene& s = Target_Scene(in);
  s.Fog_State.Colour = {r / 255.0, g / 255.0, b / 255.0};
  // The same colour is kept in two forms: fractions from 0 to 1 for the fog, and one integer with
  // red in the lowest byte for the component. For 255, 128, 0 that integer is 255 + 256 * 128 =
  // 33023.
  Component_Of(in, Target_Number(in)).Set_Colour(r + 256 * g + 65536 * b);
  s.Touch();
}

template <bool Start>
void Instruction_Fog_Distance(Interpreter& in) {
  // Names its own error for a bad expression, which is why it does not go through Arg.
  const double d = Number_Argument(in, in.run.Parametre[1], Err::Bad_Object_Number_Expression);
  // Zero, negative values and NaN are all refused.
  if (!(d > 0)) Erreur_Execution(in, Err::Zero_Or_Negative_Value);
  Scene& s = Target_Scene(in);
  (Start ? s.Fog_State.Start : s.Fog_State.End) = d;
  s.Touch();
}

// The argument shape must agree with what the handler reads: P3 rows use parameters 1 to 3, A1
// rows only parameter 1, and None rows read none.
constexpr Keyword Rows[] = {
    {"3D_TARGET_IS", ArgShape::A1, Instruction_3D_TARGET_IS, {}},
    {"AXES_SHOW", ArgShape::None, Instruction_Axes<true>, {}},
    {"AXES_HIDE", ArgShape::None, Instruction_Axes<false>, {}},
    {"CAM_POSITION", ArgShape::P3, Instruction_CAM_POSITION, {}},
    {"CAM_X_POSITION", ArgShape::A1, Instruction_Cam_Axis<&Vec3::x>, {}},
    {"CAM_Y_POSITION", ArgShape::A1, Instruction_Cam_Axis<&Vec3::y>, {}},
    {"CAM_Z_POSITION", ArgShape::A1, Instruction_Cam_Axis<&Vec3::z>, {}},
    {"CAM_MOVE", ArgShape::A1, Instruction_CAM_MOVE, {}},
    {"CAM_TURN", ArgShape::A1, Instruction_Cam_Rotate<CamAxis::Up>, {}},
    {"CAM_PITCH", ArgShape::A1, Instruction_Cam_Rotate<CamAxis::Right>, {}},
    {"CAM_ROLL", ArgShape::A1, Instruction_Cam_Rotate<CamAxis::Direction>, {}},
    {"POINT_POSITION", ArgShape::P3, Instruction_POINT_POSITION, {}},
    {"POINT_X_POSITION", ArgShape::A1, Instruction_Point_Axis<&Vec3::x>, {}},
    {"POINT_Y_POSITION", ArgShape::A1, Instruction_Point_Axis<&Vec3::y>, {}},
    {"POINT_Z_POSITION", ArgShape::A1, Instruction_Point_Axis<&Vec3::z>, {}},
    {"POINT_OBJECT", ArgShape::A1, Instruction_POINT_OBJECT, {}},
    {"LIGHT_POSITION", ArgShape::P3, Instruction_LIGHT_POSITION, {}},
    {"LIGHT_X_POSITION", ArgShape::A1, Instruction_Light_Axis<&Vec3::x>, {}},
    {"LIGHT_Y_POSITION", ArgShape::A1, Instruction_Light_Axis<&Vec3::y>, {}},
    {"LIGHT_Z_POSITION", ArgShape::A1, Instruction_Light_Axis<&Vec3::z>, {}},
    {"FOG_ON", ArgShape::None, Instruction_FOG_ON, {}},
    {"FOG_OFF", ArgShape::None, Instruction_FOG_OFF, {}},
    {"FOG_COLOR", ArgShape::P3, Instruction_FOG_COLOR, {}},
    {"FOG_DISTANCE_MIN", ArgShape::A1, Instruction_Fog_Distance<true>, {}},
    {"FOG_DISTANCE_MAX", ArgShape::A1, Instruction_Fog_Distance<false>, {}},
};

}  // namespace

std::span<const Keyword> Keywords_3D_Camera() { return Rows; }

}  // namespace vel
