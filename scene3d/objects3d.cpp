// The statements that make and unmake 3D objects: the creation statement of every kind,
// 3D_SHOW and 3D_HIDE, 3D_TEXT_CHANGE, 3D_LOAD_OBJECT, 3D_DELETE, 3D_DELETE_ALL, 3D_CHAIN and
// 3D_CHAIN_BREAK.
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "eval/number_format.h"
#include "eval/system_name.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "host/file_bytes.h"
#include "scene3d/mesh_loader.h"
#include "scene3d/scene3d.h"
#include "scene3d/table3d.h"

namespace vel {

namespace {

using namespace s3d;

// The new object's number: error 53 when it is no number, 76 when it rounds below 1 (or
// beyond any integer).
int32_t Creation_Number(Interpreter& in, std::string_view text) {
  const double x = Number_Argument(in, text, Err::Bad_Object3D_Number_Expression);
  const double rounded = std::nearbyint(x);
  if (!(rounded >= 1 && rounded <= std::numeric_limits<int32_t>::max()))
    Erreur_Execution(in, Err::Object3D_Number_Out_Of_Range);
  return static_cast<int32_t>(rounded);
}

// A size: error 29 when it is no number, 79 unless it is greater than 0.
double Size_Argument(Interpreter& in, std::string_view text) {
  const double v = Number_Argument(in, text);
  if (!(v > 0)) Erreur_Execution(in, Err::Zero_Or_Negative_Value);
  return v;
}

void Require_Scene3D(Interpreter& in) {
  Sync_Scenes(in);
  if (!Any_Scene3D(in)) Erreur_Execution(in, Err::No_Scene3D_For_Object3D);
  // A 3D target deleted while another SCENE3D lives: no scene receives the object.
  if (Target_Number(in) == 0) Erreur_Execution(in, Err::No_Scene3D_Created);
}

// Enters free number n of `kind` into the table and the 3D target's scene.
Node& Enter(Interpreter& in, int32_t n, Kind3D kind) {
  Scene3DState& st = State(in);
  const int32_t target = Target_Number(in);
  Scene& scene = Scene_For(in, target);
  Node& node = scene.Add(n, kind);
  node.Mat.Texture_On = kind != Kind3D::Line;
  Object3DRecord r;
  r.Kind = static_cast<int32_t>(kind);
  r.Number = n;
  r.Scene = target;
  st.Records[n] = r;
  ++st.Count;
  ++st.Kind_Counts[static_cast<size_t>(r.Kind)];
  if (n > st.Highest) st.Highest = n;
  return node;
}

// The checks every creation statement shares, in their order: a SCENE3D, the number, the
// sizes, then the number not in use.
template <size_t Sizes>
int32_t Begin_Creation(Interpreter& in, double (&sizes)[Sizes]) {
  Require_Scene3D(in);
  const int32_t n = Creation_Number(in, in.run.Parametre[1]);
  for (size_t i = 0; i < Sizes; ++i) sizes[i] = Size_Argument(in, in.run.Parametre[i + 2]);
  if (Record_Of(in, n)) Erreur_Execution(in, Err::Object3D_Already_Defined);
  return n;
}

int32_t Begin_Creation(Interpreter& in) {
  Require_Scene3D(in);
  const int32_t n = Creation_Number(in, in.run.Parametre[1]);
  if (Record_Of(in, n)) Erreur_Execution(in, Err::Object3D_Already_Defined);
  return n;
}

void Instruction_3D_CUBE(Interpreter& in) {
  double s[1];
  const int32_t n = Begin_Creation(in, s);
  Enter(in, n, Kind3D::Cube).Size = {s[0], s[0], s[0]};
}

void Instruction_3D_BOX(Interpreter& in) {
  double s[3];
  const int32_t n = Begin_Creation(in, s);
  Enter(in, n, Kind3D::Box).Size = {s[0], s[1], s[2]};
}

void Instruction_3D_SPHERE(Interpreter& in) {
  double s[1];
  const int32_t n = Begin_Creation(in, s);
  Enter(in, n, Kind3D::Sphere).Size = {s[0], 0, 0};
}

void Instruction_3D_CONE(Interpreter& in) {
  double s[2];
  const int32_t n = Begin_Creation(in, s);
  Enter(in, n, Kind3D::Cone).Size = {s[0], s[1], 0};
}

void Instruction_3D_TORUS(Interpreter& in) {
  double s[2];
  const int32_t n = Begin_Creation(in, s);
  Enter(in, n, Kind3D::Torus).Size = {s[0], s[1], 0};
}

void Instruction_3D_CYLINDER(Interpreter& in) {
  double s[3];
  const int32_t n = Begin_Creation(in, s);
  Enter(in, n, Kind3D::Cylinder).Size = {s[0], s[1], s[2]};
}

template <Kind3D K>
void Instruction_Create_Plain(Interpreter& in) {
  Enter(in, Begin_Creation(in), K);
}

// 3D_SKYBOX n: the one creation that does not grow the table.
void Instruction_3D_SKYBOX(Interpreter& in) {
  const double x = Number_Argument(in, in.run.Parametre[1], Err::Bad_Object3D_Number_Expression);
  const double rounded = std::nearbyint(x);
  if (!(rounded >= 1 && rounded <= State(in).Highest)) Erreur_Execution(in, Err::Object3D_Number_Out_Of_Range);
  const auto n = static_cast<int32_t>(rounded);
  Sync_Scenes(in);
  if (!Any_Scene3D(in)) Erreur_Execution(in, Err::No_Scene3D_For_Object3D);
  if (Target_Number(in) == 0) Erreur_Execution(in, Err::No_Scene3D_Created);
  if (Record_Of(in, n)) Erreur_Execution(in, Err::Object3D_Already_Defined);
  Enter(in, n, Kind3D::Skybox);
}

// 3D_TEXT n, text: an extruded text under the scene root, centred on the origin.
void Instruction_3D_TEXT(Interpreter& in) {
  Require_Scene3D(in);
  const int32_t n = Creation_Number(in, in.run.Parametre[1]);
  Text text = Text_Argument(in, in.run.Parametre[2]);
  if (Record_Of(in, n)) Erreur_Execution(in, Err::Object3D_Already_Defined);
  Node& node = Enter(in, n, Kind3D::Text);
  node.Name = "Text" + std::to_string(n);
  node.Text_Value = std::move(text);
  node.Text_Serial = ++State(in).Serial;
}

// 3D_LINE n, x, y, z: a new polyline through one node, or one node more on polyline n.
void Instruction_3D_LINE(Interpreter& in) {
  Require_Scene3D(in);
  const int32_t n = Creation_Number(in, in.run.Parametre[1]);
  const Vec3 p{Number_Argument(in, in.run.Parametre[2]), Number_Argument(in, in.run.Parametre[3]),
               Number_Argument(in, in.run.Parametre[4])};
  if (Object3DRecord* r = Record_Of(in, n)) {
    if (r->Kind != static_cast<int32_t>(Kind3D::Line)) Erreur_Execution(in, Err::Not_For_This_Object3D_Kind);
    Node_Of(in, *r).Line_Nodes.push_back(p);
    Scene_Of_Record(in, *r).Touch();
    return;
  }
  Node& node = Enter(in, n, Kind3D::Line);
  node.Line_Nodes.push_back(p);
}

template <bool Visible>
void Instruction_Visibility(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const Object3DRecord& r = Live_Record(in, n);
  Node_Of(in, r).Visible = Visible;
  Scene_Of_Record(in, r).Touch();
}

void Instruction_3D_TEXT_CHANGE(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  Text text = Text_Argument(in, in.run.Parametre[2]);
  const Object3DRecord& r = Live_Record(in, n);
  if (r.Kind != static_cast<int32_t>(Kind3D::Text)) Erreur_Execution(in, Err::Not_For_This_Object3D_Kind);
  Node& node = Node_Of(in, r);
  node.Text_Value = std::move(text);
  node.Text_Serial = ++State(in).Serial;
  Scene_Of_Record(in, r).Touch();
}

// The extension of a file name, in lower case, without its dot.
std::string Extension_Of(std::string_view name) {
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string e(name.substr(dot + 1));
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e;
}

// 3D_LOAD_OBJECT n, file: a mesh file into a mesh or an actor. A file that cannot be read
// or is no model of a known format gives error 99; the object keeps what it had.
void Instruction_3D_LOAD_OBJECT(Interpreter& in) {
  const int32_t n = Number_3D(in, in.run.Parametre[1]);
  const Text name = Text_Argument(in, in.run.Parametre[2]);
  const Object3DRecord& r = Live_Record(in, n);
  if (r.Kind != static_cast<int32_t>(Kind3D::Mesh) && r.Kind != static_cast<int32_t>(Kind3D::Actor))
    Erreur_Execution(in, Err::Not_For_This_Object3D_Kind);
  std::string path;
  std::string bytes;
  if (!System_Name(name, path) || Read_File_Bytes(path, bytes).Outcome != ReadOutcome::Ok)
    Erreur_Execution(in, Err::Cannot_Load_File);
  auto model = std::make_shared<MeshModel>();
  std::string why;
  if (!Load_Mesh(bytes, Extension_Of(path), *model, why)) Erreur_Execution(in, Err::Cannot_Load_File);
  Node& node = Node_Of(in, r);
  node.Model = std::move(model);
  node.Anim = ActorState{};
  Scene_Of_Record(in, r).Touch();
}

// 3D_DELETE n: any number that names no object gives 92, even outside the table.
void Instruction_3D_DELETE(Interpreter& in) {
  const double x = Number_Argument(in, in.run.Parametre[1], Err::Bad_Object3D_Number_Expression);
  const int32_t n = Round_To_Int32(x);
  const Object3DRecord* r = (x >= 1 && x <= State(in).Highest) ? Record_Of(in, n) : nullptr;
  if (!r) Erreur_Execution(in, Err::Object3D_Not_Created);
  if (r->Children > 0) Erreur_Execution(in, Err::Object3D_Has_Children);
  Delete_3D(in, n);
}

void Instruction_3D_DELETE_ALL(Interpreter& in) {
  Sync_Scenes(in);
  Scene3DState& st = State(in);
  while (!st.Records.empty()) Delete_3D(in, st.Records.begin()->first);
}

// Whether a is b or one of b's fathers: chaining a to b would then make a loop.
bool Is_Above(Interpreter& in, int32_t a, int32_t b) {
  for (const Object3DRecord* r = Record_Of(in, b); r; r = r->Chained ? Record_Of(in, r->Father) : nullptr)
    if (r->Number == a) return true;
  return false;
}

// 3D_CHAIN a, b: a becomes a child of b; its own numbers are then relative to b. A chain
// that would make a loop is refused like a chain to itself; objects of two scenes cannot
// be chained.
void Instruction_3D_CHAIN(Interpreter& in) {
  const int32_t a = Number_3D(in, in.run.Parametre[1]);
  const int32_t b = Number_3D(in, in.run.Parametre[2]);
  Object3DRecord& ra = Live_Record(in, a);
  Object3DRecord& rb = Live_Record(in, b);
  if (a == b) Erreur_Execution(in, Err::Object3D_Chained_To_Itself);
  if (ra.Chained) Erreur_Execution(in, Err::Object3D_Already_Chained);
  if (Is_Above(in, a, b)) Erreur_Execution(in, Err::Object3D_Chained_To_Itself);
  if (ra.Scene != rb.Scene) Erreur_Execution(in, Err::Not_For_This_Object3D_Kind);
  ra.Chained = true;
  ra.Father = b;
  ++rb.Children;
  Scene& scene = Scene_Of_Record(in, ra);
  scene.Reparent(*scene.Find(a), scene.Find(b));
}

void Instruction_3D_CHAIN_BREAK(Interpreter& in) {
  const int32_t a = Number_3D(in, in.run.Parametre[1]);
  const int32_t b = Number_3D(in, in.run.Parametre[2]);
  if (a == b) Erreur_Execution(in, Err::Object3D_Chained_To_Itself);
  Object3DRecord& ra = Live_Record(in, a);
  Object3DRecord& rb = Live_Record(in, b);
  if (!ra.Chained || ra.Father != b) Erreur_Execution(in, Err::Object3D_Not_This_Father);
  ra.Chained = false;
  ra.Father = 0;
  --rb.Children;
  Scene& scene = Scene_Of_Record(in, ra);
  scene.Reparent(*scene.Find(a), nullptr);
}

constexpr Keyword Rows[] = {
    {"3D_CUBE", ArgShape::P2, Instruction_3D_CUBE, {}},
    {"3D_BOX", ArgShape::P4, Instruction_3D_BOX, {}},
    {"3D_SPHERE", ArgShape::P2, Instruction_3D_SPHERE, {}},
    {"3D_CONE", ArgShape::P3, Instruction_3D_CONE, {}},
    {"3D_TORUS", ArgShape::P3, Instruction_3D_TORUS, {}},
    {"3D_CYLINDER", ArgShape::P4, Instruction_3D_CYLINDER, {}},
    {"3D_DODECAHEDRON", ArgShape::A1, Instruction_Create_Plain<Kind3D::Dodecahedron>, {}},
    {"3D_TEAPOT", ArgShape::A1, Instruction_Create_Plain<Kind3D::Teapot>, {}},
    {"3D_PLANE", ArgShape::A1, Instruction_Create_Plain<Kind3D::Plane>, {}},
    {"3D_MESH", ArgShape::A1, Instruction_Create_Plain<Kind3D::Mesh>, {}},
    {"3D_ACTOR", ArgShape::A1, Instruction_Create_Plain<Kind3D::Actor>, {}},
    {"3D_SKYBOX", ArgShape::A1, Instruction_3D_SKYBOX, {}},
    {"3D_TEXT", ArgShape::P2, Instruction_3D_TEXT, {}},
    {"3D_LINE", ArgShape::P4, Instruction_3D_LINE, {}},
    {"3D_SHOW", ArgShape::A1, Instruction_Visibility<true>, {}},
    {"3D_HIDE", ArgShape::A1, Instruction_Visibility<false>, {}},
    {"3D_TEXT_CHANGE", ArgShape::P2, Instruction_3D_TEXT_CHANGE, {}},
    {"3D_LOAD_OBJECT", ArgShape::P2, Instruction_3D_LOAD_OBJECT, {}},
    {"3D_DELETE", ArgShape::A1, Instruction_3D_DELETE, {}},
    {"3D_DELETE_ALL", ArgShape::None, Instruction_3D_DELETE_ALL, {}},
    {"3D_CHAIN", ArgShape::P2, Instruction_3D_CHAIN, {}},
    {"3D_CHAIN_BREAK", ArgShape::P2, Instruction_3D_CHAIN_BREAK, {}},
};

}  // namespace

std::span<const Keyword> Keywords_3D_Objects() { return Rows; }

}  // namespace vel
