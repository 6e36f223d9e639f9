// The 3D object table of a run: records, scenes made for SCENE3D objects on first use and
// dropped with them, the shared number checks, deletion, and the subsystem's run steps.
#include "scene3d/table3d.h"

#include <cmath>
#include <vector>

#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "objects/window_objects.h"
#include "scene3d/scene3d.h"

namespace vel {

namespace s3d {

Scene3DState& State(Interpreter& in) { return *in.scene3d; }

namespace {

// The number must still name a live SCENE3D and also the same component. Comparing addresses
// catches a SCENE3D that was deleted and made again under its old number.
bool Slot_Is_Current(Interpreter& in, int32_t n, const Scene3DState::Slot& slot) {
  const ObjectTable& table = Objects_Of(in);
  if (n < 1 || n > table.Capacity() || !table.Is_Live(n) || table.Kind_Of(n) != Kind::Scene3D) return false;
  return &Objects_Of(in).Part_Of(n) == slot.Part;
}

// Drops scene n and every 3D object created in it.
void Drop_Scene(Interpreter& in, int32_t n) {
  Scene3DState& st = State(in);
  // Numbers are collected first because Delete_3D erases from the map being walked. It also takes
  // chained children along, hence the second look at each number before deleting it.
  std::vector<int32_t> gone;
  for (const auto& [number, r] : st.Records)
    if (r.Scene == n) gone.push_back(number);
  for (int32_t number : gone)
    if (st.Records.count(number)) Delete_3D(in, number);
  // Last, since Delete_3D still looks the scene up through its slot.
  st.Scenes.erase(n);
}

}  // namespace

// Two passes again: Drop_Scene erases from Scenes, which would break the loop over it.
void Sync_Scenes(Interpreter& in) {
  Scene3DState& st = State(in);
  std::vector<int32_t> stale;
  for (const auto& [n, slot] : st.Scenes)
    if (!Slot_Is_Current(in, n, slot)) stale.push_back(n);
  for (int32_t n : stale) Drop_Scene(in, n);
}

// n must be a live SCENE3D, which callers check; the component is fetched without a test here.
Scene& Scene_For(Interpreter& in, int32_t n) {
  Scene3DState& st = State(in);
  auto it = st.Scenes.find(n);
  if (it != st.Scenes.end() && Slot_Is_Current(in, n, it->second)) return *it->second.Graph;
  // The slot belongs to an earlier component of the same number, so its objects go before a new,
  // empty scene replaces it.
  if (it != st.Scenes.end()) Drop_Scene(in, n);
  Component& part = Objects_Of(in).Part_Of(n);
  auto graph = std::make_shared<Scene>();
  // The animation clock of a scene on the main window advances only when asked.
  graph->Manual_Clock = Objects_Of(in).Parent_Of(n) == 0;
  st.Scenes[n] = {graph, &part};
  // A component without a view still gets its scene; it is just shown nowhere.
  if (Scene3DView* view = part.View3D()) view->Attach(graph);
  return *graph;
}

bool Any_Scene3D(Interpreter& in) { return Objects_Of(in).Live_Count(Kind::Scene3D) > 0; }

// The stored target can name an object deleted since, so it is checked on each call; 0 means none.
int32_t Target_Number(Interpreter& in) {
  const int32_t t = in.targets.Target_3D;
  const ObjectTable& table = Objects_Of(in);
  if (t < 1 || t > table.Capacity() || !table.Is_Live(t) || table.Kind_Of(t) != Kind::Scene3D) return 0;
  return t;
}

Scene& Target_Scene(Interpreter& in) {
  const int32_t t = Target_Number(in);
  if (t == 0) Erreur_Execution(in, Err::No_Scene3D_Created);
  return Scene_For(in, t);
}

int32_t Number_3D(Interpreter& in, std::string_view text) {
  const double x = Number_Argument(in, text, Err::Bad_Object3D_Number_Expression);
  // Tested on the real value before rounding, and negated so that NaN is refused: with Highest at
  // 25, 25.3 is an error.
  if (!(x >= 1 && x <= State(in).Highest)) Erreur_Execution(in, Err::Object3D_Number_Out_Of_Range);
  return Round_To_Int32(x);
}

// Synchronising first means a record of a deleted SCENE3D is never handed out. The pointer stays
// valid while other records come and go, as map entries do not move.
Object3DRecord* Record_Of(Interpreter& in, int32_t n) {
  Sync_Scenes(in);
  auto& records = State(in).Records;
  auto it = records.find(n);
  return it == records.end() ? nullptr : &it->second;
}

Object3DRecord& Live_Record(Interpreter& in, int32_t n) {
  Object3DRecord* r = Record_Of(in, n);
  // Erreur_Execution must not return: the next line dereferences r.
  if (!r) Erreur_Execution(in, Err::Object3D_Not_Created);
  return *r;
}

// at() throws when the scene has no slot, so pass records obtained through Record_Of or
// Live_Record.
Scene& Scene_Of_Record(Interpreter& in, const Object3DRecord& r) { return *State(in).Scenes.at(r.Scene).Graph; }

// Relies on each record having a node of the same number in its scene; Delete_3D removes the two
// together.
Node& Node_Of(Interpreter& in, const Object3DRecord& r) { return *Scene_Of_Record(in, r).Find(r.Number); }

void Delete_3D(Interpreter& in, int32_t n) {
  Scene3DState& st = State(in);
  auto it = st.Records.find(n);
  if (it == st.Records.end()) return;
  Scene& scene = *st.Scenes.at(it->second.Scene).Graph;
  if (Node* node = scene.Find(n)) {
    // A copy, because deleting a child takes it out of node->Children during the loop.
    const std::vector<Node*> children = node->Children;
    for (Node* c : children) Delete_3D(in, c->Tag);
  }
  it = st.Records.find(n);
  const Object3DRecord r = it->second;
  scene.Remove(n);
  // The father's count follows only if his record still exists.
  if (r.Chained)
    if (auto f = st.Records.find(r.Father); f != st.Records.end()) --f->second.Children;
  --st.Count;
  // Kind codes go up to 16, which is why Kind_Counts has 17 entries.
  --st.Kind_Counts[static_cast<size_t>(r.Kind)];
  st.Records.erase(n);
}

}  // namespace s3d

// Resets only the limit; existing records are not touched.
void Size_3D_Table(Interpreter& in) {
  Scene3DState& st = *in.scene3d;
  st.Highest = Initial_3D_Capacity;
}

void Delete_All_3D(Interpreter& in) {
  // Starts over from the first record each time, since one deletion can remove several.
  Scene3DState& st = *in.scene3d;
  while (!st.Records.empty()) s3d::Delete_3D(in, st.Records.begin()->first);
  // A view may still hold the graph after its slot is gone, so the texts are cleared and the view
  // told before that.
  for (auto& [n, slot] : st.Scenes) slot.Graph->Hud.clear(), slot.Graph->Touch();
  st.Scenes.clear();
  st.Count = 0;
  st.Kind_Counts.fill(0);
  // Serial is not reset with the rest, so pictures loaded later never reuse an earlier number.
  st.Pair_A = st.Pair_B = 0;
  st.Collided = false;
  st.Highest = Initial_3D_Capacity;
}

int32_t Number_3D_Objects(const Interpreter& in) {
  // Objects of a SCENE3D deleted since the last 3D statement are gone already.
  const Scene3DState& st = *in.scene3d;
  // Cannot synchronise on a const interpreter, so it repeats the test of Slot_Is_Current for each
  // record and skips those whose scene is stale.
  const ObjectTable& table = Objects_Of(in);
  int32_t count = 0;
  for (const auto& [n, r] : st.Records) {
    auto slot = st.Scenes.find(r.Scene);
    const bool live = slot != st.Scenes.end() && r.Scene >= 1 && r.Scene <= table.Capacity() &&
                      table.Is_Live(r.Scene) && table.Kind_Of(r.Scene) == Kind::Scene3D &&
                      table.Entry(r.Scene).Part.get() == slot->second.Part;
    if (live) ++count;
  }
  return count;
}

bool Print_On_Scene3D(Interpreter& in, double x, double y, std::string_view text) {
  // Stale scenes go first, so the text cannot land in the scene of a deleted SCENE3D.
  s3d::Sync_Scenes(in);
  const int32_t t = s3d::Target_Number(in);
  if (t == 0) return false;
  s3d::Scene& scene = s3d::Scene_For(in, t);
  // Texts accumulate; printing twice at one position keeps both.
  scene.Hud.push_back({x, y, std::string(text)});
  scene.Touch();
  return true;
}

// Tests n itself because Scene_For expects a live SCENE3D.
s3d::Scene* Scene_Of(Interpreter& in, int32_t n) {
  s3d::Sync_Scenes(in);
  const ObjectTable& table = Objects_Of(in);
  if (n < 1 || n > table.Capacity() || !table.Is_Live(n) || table.Kind_Of(n) != Kind::Scene3D) return nullptr;
  return &s3d::Scene_For(in, n);
}

}  // namespace vel
