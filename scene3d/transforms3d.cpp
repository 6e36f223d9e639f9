// The statements that place, turn, scale, colour, texture, animate and register 3D objects
// for collisions. Each checks the object number, its other arguments, a SCENE3D where the
// statement needs one, that the object exists, then its kind.
#include <cmath>
#include <string>

#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "objects/component.h"
#include "objects/object_argument.h"
#include "objects/window_objects.h"
#include "services/files/resources.h"
#include "scene3d/scene3d.h"
#include "scene3d/table3d.h"

namespace vel {

namespace {

using namespace s3d;

bool Is(const Object3DRecord& r, Kind3D k) { return r.Kind == static_cast<int32_t>(k); }

// Kinds 1 to 12: the objects that can point, be pointed at and collide.
bool Solid_Kind(const Object3DRecord& r) { return r.Kind >= 1 && r.Kind <= 12; }

// The last checks of the placement statements: a SCENE3D when asked (81), the object (92);
// null for a sky box, which these statements leave unchanged.
Node* Placed(Interpreter& in, int32_t n, bool need_scene) {
  // Decides which error wins when nothing exists: with need_scene the missing SCENE3D is reported
  // (81), without it the missing object (92).
  if (need_scene) {
    Sync_Scenes(in);
    if (!Any_Scene3D(in)) Erreur_Execution(in, Err::No_Scene3D_Created);
  }
  const Object3DRecord& r = Live_Record(in, n);
  if (Is(r, Kind3D::Skybox)) return nullptr;
  return &Node_Of(in, r);
}

// Looks the record up again by number, so callers need not keep one; a number with no record is
// ignored.
void Touch_Scene_Of(Interpreter& in, int32_t n) {
  if (Object3DRecord* r = Record_Of(in, n)) Scene_Of_Record(in, *r).Touch();
}

// Parametre is read from 1, where the object number stands, so the values of a statement start at
// 2.
double Arg(Interpreter& in, int i) { return Number_Argument(in, in.run.Parametre[i]); }

// A factor that must be greater than 0 (79).
double Positive_Arg(Interpreter& in, int i) {
  const double v = Arg(in, i);
  // Negated so that NaN is refused along with 0 and negative values.
  if (!(v > 0)) Erreur_Execution(in, Err::Zero_Or_Negative_Value);
  return v;
}

// A colour component or transparency, 0 to 255 on the real value (75), then rounded.
int32_t Byte_Arg(Interpreter& in, int i) {
  const double v = Arg(in, i);
  // Because the real value is tested, 255.3 and -0.2 are errors although they would round to 255
  // and 0.
  if (!(v >= 0 && v <= 255)) Erreur_Execution(in, Err::Value_0_To_255);
  return Round_To_Int32(v);
}

void Instruction_3D_POSITION(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  // Braces evaluate the three from left to right, so the first bad argument is the one reported.
  // All are read before the object is looked up.
  const Vec3 p{Arg(in, 2), Arg(in, 3), Arg(in, 4)};
  // The comma ties both steps to the if: for a sky box nothing is stored and the view is not told.
  if (Node* node = Placed(in, n, true)) node->Position = p, Touch_Scene_Of(in, n);
}

// One body for x, y and z; the pointer to member picks the coordinate. Unlike 3D_POSITION it does
// not ask for a SCENE3D first, so with none the error is the missing object.
template <double Vec3::*Axis>
void Instruction_Position_Axis(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const double v = Arg(in, 2);
  if (Node* node = Placed(in, n, false)) node->Position.*Axis = v, Touch_Scene_Of(in, n);
}

// The step follows the node's own direction but is added to Position, so it is measured in the
// father's axes. A negative distance moves backwards.
void Instruction_3D_MOVE(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const double d = Arg(in, 2);
  if (Node* node = Placed(in, n, true)) Move_Along_Direction(*node, d), Touch_Scene_Of(in, n);
}

// The angles replace the old ones; nothing is added to them.
void Instruction_3D_ROTATE(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const Angles a{Arg(in, 2), Arg(in, 3), Arg(in, 4)};
  if (Node* node = Placed(in, n, true)) Set_Angles(*node, a), Touch_Scene_Of(in, n);
}

// Sets one angle and keeps the other two, with the same lack of a SCENE3D check as the single-axis
// position.
template <double Angles::*Angle>
void Instruction_Rotate_Axis(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const double v = Arg(in, 2);
  if (Node* node = Placed(in, n, false)) node->Rotation.*Angle = v, Touch_Scene_Of(in, n);
}

void Instruction_3D_SCALE(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  // All three factors are checked before any is stored, so a bad z leaves the whole scale as it
  // was.
  const double x = Positive_Arg(in, 2), y = Positive_Arg(in, 3), z = Positive_Arg(in, 4);
  if (Node* node = Placed(in, n, true)) node->Scale = {x, y, z}, Touch_Scene_Of(in, n);
}

// Zero is refused here too, as a zero factor would leave World with axes that Point_At cannot
// invert.
template <double Vec3::*Axis>
void Instruction_Scale_Axis(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const double v = Positive_Arg(in, 2);
  if (Node* node = Placed(in, n, false)) node->Scale.*Axis = v, Touch_Scene_Of(in, n);
}

// 3D_POINT_OBJECT a, b: a's direction towards b's position, a's up vector kept.
void Instruction_3D_POINT_OBJECT(Interpreter& in) {
  const int32_t a = Number_3D(in, in.run.Parametre[1]);
  const int32_t b = Number_3D(in, in.run.Parametre[2]);
  // Both objects must exist before the self test, so pointing a missing object at itself reports
  // the missing object.
  const Object3DRecord& ra = Live_Record(in, a);
  const Object3DRecord& rb = Live_Record(in, b);
  if (a == b) Erreur_Execution(in, Err::Object3D_Points_At_Itself);
  // A plane or sky box on either side makes the statement do nothing, without an error.
  if (!Solid_Kind(ra) || !Solid_Kind(rb)) return;
  // The world origin is used, because Position alone would be wrong for a b chained to a father.
  const Vec3 target = Scene_Of_Record(in, rb).World(Node_Of(in, rb)).Origin;
  // Point_At tells the view itself, so no Touch_Scene_Of follows.
  Point_At(Scene_Of_Record(in, ra), Node_Of(in, ra), target);
}

void Instruction_3D_COLOR(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  // Each component is checked before the object is looked up, in the order red, green, blue.
  const int32_t r = Byte_Arg(in, 2), g = Byte_Arg(in, 3), b = Byte_Arg(in, 4);
  // Brings 0..255 to 0..1: 255 gives 1 and 51 gives 0.2.
  const Vec3 c{r / 255.0, g / 255.0, b / 255.0};
  Node* node = Placed(in, n, false);
  // A sky box takes no colour. For the others the next line picks the target: a polyline has its
  // own colour, the remaining kinds use the emission.
  if (!node) return;
  (node->Kind == Kind3D::Line ? node->Line_Colour : node->Mat.Emission) = c;
  Touch_Scene_Of(in, n);
}

void Instruction_3D_TRANSPARENT(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const int32_t t = Byte_Arg(in, 2);
  if (Node* node = Placed(in, n, false)) {
    // The argument is transparency, alpha its opposite: 0 gives 1, 51 gives 0.8, 255 gives 0.
    node->Mat.Alpha = 1 - t / 255.0;
    // Blending stays on afterwards, even when a later call sets the transparency back to 0.
    node->Mat.Blend = true;
    Touch_Scene_Of(in, n);
  }
}

void Instruction_3D_LINE_WIDTH(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  // Rounded before the range check, unlike Byte_Arg, so 0.7 counts as 1 and 199.3 as 199.
  const int32_t w = Round_To_Int32(Arg(in, 2));
  if (w < 1 || w > 199) Erreur_Execution(in, Err::Value_Above_0_Below_200);
  const Object3DRecord& r = Live_Record(in, n);
  // Other kinds are an error here, where the placement statements pass over a sky box silently.
  if (!Is(r, Kind3D::Line)) Erreur_Execution(in, Err::Not_For_This_Object3D_Kind);
  Node_Of(in, r).Line_Width = w;
  Touch_Scene_Of(in, n);
}

// U chooses between the two tile counts of a plane; the conditional below yields the member
// itself, so the assignment goes to the node.
template <bool U>
void Instruction_Tile(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const int32_t t = Round_To_Int32(Positive_Arg(in, 2));
  const Object3DRecord& r = Live_Record(in, n);
  if (!Is(r, Kind3D::Plane)) Erreur_Execution(in, Err::Not_For_This_Object3D_Kind);
  (U ? Node_Of(in, r).U_Tiles : Node_Of(in, r).V_Tiles) = t;
  Touch_Scene_Of(in, n);
}

// The picture file argument: a text (52) whose last four characters are ".BMP" or ".JPG" in
// any case (128).
Text Picture_Name(Interpreter& in, int i, ResourceType& type) {
  Text name = Text_Argument(in, in.run.Parametre[i]);
  // A name under four characters gets an empty tail, since the subtraction would wrap round in an
  // unsigned size. It then fails as a bad format.
  std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
  // Only the copied tail is put in capitals; the name is returned as written.
  for (char& c : tail)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (tail == ".BMP") type = ResourceType::Bitmap;
  else if (tail == ".JPG") type = ResourceType::Jpeg;
  else Erreur_Execution(in, Err::Bad_File_Format);
  return name;
}

// The picture's bytes, from the executable's resources or the disk (99 when neither has it).
std::shared_ptr<const TextureImage> Load_Picture(Interpreter& in, ResourceType type, const Text& name) {
  // The bytes are kept as read, and the view decodes them when it draws. A damaged picture is
  // therefore not noticed here.
  auto image = std::make_shared<TextureImage>();
  if (!Load_Named_File(in, type, name, image->Bytes)) Erreur_Execution(in, Err::Cannot_Load_File);
  // Numbered only after a successful load. The first number is 1, which keeps it apart from the 0
  // of a fresh TextureImage.
  image->Serial = ++State(in).Serial;
  return image;
}

void Instruction_3D_LOAD_TEXTURE(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  ResourceType type{};
  // The file's ending is checked before the object, so a bad format is reported even when n does
  // not exist.
  const Text name = Picture_Name(in, 2, type);
  const Object3DRecord& r = Live_Record(in, n);
  if (Is(r, Kind3D::Line)) Erreur_Execution(in, Err::Not_For_This_Object3D_Kind);
  // Returns before the load, so a sky box ignores the statement even if the file is missing.
  if (Is(r, Kind3D::Skybox)) return;
  auto image = Load_Picture(in, type, name);
  // The new picture replaces the node's reference; the old one is freed when nothing else shares
  // it. Texture_On is not changed here.
  Node_Of(in, r).Mat.Texture = std::move(image);
  Touch_Scene_Of(in, n);
}

// 3D_IMAGE_TEXTURE n, m: the bitmap of IMAGE object m, as it is now, becomes the texture of
// n. An object of another kind is refused (50). The view of n's scene copies the pixels; a
// scene shown nowhere (or an IMAGE without a bitmap) keeps its texture.
void Instruction_3D_IMAGE_TEXTURE(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const ObjectDirectory& objects = Window_Objects(in);
  // The second argument is a number in the table of window objects, not in the 3D table, and it
  // must be live before n is examined.
  const int32_t m = Object_Number_Argument(in, in.run.Parametre[2], objects);
  Require_Live(in, objects, m);
  const Object3DRecord& r = Live_Record(in, n);
  if (Is(r, Kind3D::Line)) Erreur_Execution(in, Err::Not_For_This_Object3D_Kind);
  // The kind of m is tested after the line check on n, so with both wrong the 3D kind is reported.
  if (objects.Kind_Of(m) != Kind::Image) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  if (Is(r, Kind3D::Skybox)) return;
  // A pointer, because an IMAGE may have no bitmap; that case ends quietly below.
  DrawingSurface* bitmap = Objects_Of(in).Part_Of(m).Surface();
  // The record's scene is live (Live_Record dropped those of deleted SCENE3D objects).
  Scene3DView* view = Objects_Of(in).Part_Of(r.Scene).View3D();
  if (!bitmap || !view) return;
  // The serial advances even when no picture comes back, which only leaves a gap: serials need to
  // differ, not to be consecutive.
  auto image = view->Texture_From(*bitmap, ++State(in).Serial);
  if (!image) return;
  Node_Of(in, r).Mat.Texture = std::move(image);
  Touch_Scene_Of(in, n);
}

// Face indexes Sky_Faces in the order of Sky_Face_Names, 0 for Top to 5 for Back.
template <int Face>
void Instruction_Sky_Face(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  ResourceType type{};
  const Text name = Picture_Name(in, 2, type);
  const Object3DRecord& r = Live_Record(in, n);
  // The reverse of 3D_LOAD_TEXTURE: only a sky box is accepted, and other kinds are an error.
  if (!Is(r, Kind3D::Skybox)) Erreur_Execution(in, Err::Not_For_This_Object3D_Kind);
  auto image = Load_Picture(in, type, name);
  Node_Of(in, r).Sky_Faces[Face] = std::move(image);
  Touch_Scene_Of(in, n);
}

// Mode is fixed by the keyword: play once or loop.
template <AnimationMode Mode>
void Instruction_Animation(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const double a = Arg(in, 2);
  // Shares the error for values not above 0, yet 0 itself passes, because animation numbers start
  // there.
  if (a < 0) Erreur_Execution(in, Err::Zero_Or_Negative_Value);
  const Object3DRecord& r = Live_Record(in, n);
  if (!Is(r, Kind3D::Actor)) Erreur_Execution(in, Err::Not_For_This_Object3D_Kind);
  Node& node = Node_Of(in, r);
  const int32_t k = Round_To_Int32(a);
  // An animation the model does not have leaves the actor as it is.
  if (!node.Model || k < 0 || static_cast<size_t>(k) >= node.Model->Animations.size()) return;
  node.Anim.Current = k;
  node.Anim.Mode = Mode;
  // Playing restarts from the first frame, also when the same animation was already running.
  // Scene::Advance moves the frame on from here.
  node.Anim.Frame = node.Model->Animations[static_cast<size_t>(k)].First;
  // Only looping actors blend between key frames; playing once steps from one to the next.
  node.Anim.Interpolate = Mode == AnimationMode::Loop;
  Touch_Scene_Of(in, n);
}

void Instruction_3D_ANIMATION_STOP(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const Object3DRecord& r = Live_Record(in, n);
  if (!Is(r, Kind3D::Actor)) Erreur_Execution(in, Err::Not_For_This_Object3D_Kind);
  // Frame and Current are kept, so the actor freezes in its present pose. As the picture does not
  // change, the view is not told.
  Node_Of(in, r).Anim.Mode = AnimationMode::None;
}

// Registers how Collision in the O3D_ functions sees the object; a later statement replaces the
// earlier shape. Planes and sky boxes are ignored without an error, and the view is not told
// because nothing visible changes.
template <Bounding Mode>
void Instruction_Collision(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const Object3DRecord& r = Live_Record(in, n);
  if (Solid_Kind(r)) Node_Of(in, r).Collision = Mode;
}

// The shape has to match what the handler reads from Parametre: P4 up to index 4, P2 up to 2, A1
// only index 1. In the rotation rows X, Y and Z stand for pitch, turn and roll.
constexpr Keyword Rows[] = {
    {"3D_POSITION", ArgShape::P4, Instruction_3D_POSITION, {}},
    {"3D_X_POSITION", ArgShape::P2, Instruction_Position_Axis<&Vec3::x>, {}},
    {"3D_Y_POSITION", ArgShape::P2, Instruction_Position_Axis<&Vec3::y>, {}},
    {"3D_Z_POSITION", ArgShape::P2, Instruction_Position_Axis<&Vec3::z>, {}},
    {"3D_MOVE", ArgShape::P2, Instruction_3D_MOVE, {}},
    {"3D_ROTATE", ArgShape::P4, Instruction_3D_ROTATE, {}},
    {"3D_X_ROTATE", ArgShape::P2, Instruction_Rotate_Axis<&Angles::Pitch>, {}},
    {"3D_Y_ROTATE", ArgShape::P2, Instruction_Rotate_Axis<&Angles::Turn>, {}},
    {"3D_Z_ROTATE", ArgShape::P2, Instruction_Rotate_Axis<&Angles::Roll>, {}},
    {"3D_SCALE", ArgShape::P4, Instruction_3D_SCALE, {}},
    {"3D_X_SCALE", ArgShape::P2, Instruction_Scale_Axis<&Vec3::x>, {}},
    {"3D_Y_SCALE", ArgShape::P2, Instruction_Scale_Axis<&Vec3::y>, {}},
    {"3D_Z_SCALE", ArgShape::P2, Instruction_Scale_Axis<&Vec3::z>, {}},
    {"3D_POINT_OBJECT", ArgShape::P2, Instruction_3D_POINT_OBJECT, {}},
    {"3D_COLOR", ArgShape::P4, Instruction_3D_COLOR, {}},
    {"3D_TRANSPARENT", ArgShape::P2, Instruction_3D_TRANSPARENT, {}},
    {"3D_LINE_WIDTH", ArgShape::P2, Instruction_3D_LINE_WIDTH, {}},
    {"3D_U_TILE", ArgShape::P2, Instruction_Tile<true>, {}},
    {"3D_V_TILE", ArgShape::P2, Instruction_Tile<false>, {}},
    {"3D_LOAD_TEXTURE", ArgShape::P2, Instruction_3D_LOAD_TEXTURE, {}},
    {"3D_IMAGE_TEXTURE", ArgShape::P2, Instruction_3D_IMAGE_TEXTURE, {}},
    {"3D_LOAD_TEXTURE_TOP", ArgShape::P2, Instruction_Sky_Face<0>, {}},
    {"3D_LOAD_TEXTURE_BOTTOM", ArgShape::P2, Instruction_Sky_Face<1>, {}},
    {"3D_LOAD_TEXTURE_LEFT", ArgShape::P2, Instruction_Sky_Face<2>, {}},
    {"3D_LOAD_TEXTURE_RIGHT", ArgShape::P2, Instruction_Sky_Face<3>, {}},
    {"3D_LOAD_TEXTURE_FRONT", ArgShape::P2, Instruction_Sky_Face<4>, {}},
    {"3D_LOAD_TEXTURE_BACK", ArgShape::P2, Instruction_Sky_Face<5>, {}},
    {"3D_ANIMATION_PLAY", ArgShape::P2, Instruction_Animation<AnimationMode::Play_Once>, {}},
    {"3D_ANIMATION_LOOP", ArgShape::P2, Instruction_Animation<AnimationMode::Loop>, {}},
    {"3D_ANIMATION_STOP", ArgShape::A1, Instruction_3D_ANIMATION_STOP, {}},
    {"3D_COLLISION_AS_POINT", ArgShape::A1, Instruction_Collision<Bounding::Point>, {}},
    {"3D_COLLISION_AS_SPHERE", ArgShape::A1, Instruction_Collision<Bounding::Sphere>, {}},
    {"3D_COLLISION_AS_ELLIPSOID", ArgShape::A1, Instruction_Collision<Bounding::Ellipsoid>, {}},
    {"3D_COLLISION_AS_CUBE", ArgShape::A1, Instruction_Collision<Bounding::Cube>, {}},
    {"3D_COLLISION_AS_FACES", ArgShape::A1, Instruction_Collision<Bounding::Faces>, {}},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole program.
std::span<const Keyword> Keywords_3D_Transforms() { return Rows; }

}  // namespace vel
