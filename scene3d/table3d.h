// The 3D object table and the scenes of a run, and the argument checks every 3D statement
// shares. Internal to scene3d/: the statement and function files include it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "scene3d/scene.h"

namespace vel {

struct Interpreter;
class Component;

// Highest 3D object number at every run start.
inline constexpr int32_t Initial_3D_Capacity = 25;

// One live record of the table (free numbers have none).
struct Object3DRecord {
  int32_t Kind = 0;
  int32_t Number = 0;
  int32_t Children = 0;
  bool Chained = false;
  int32_t Father = 0;
  int32_t Scene = -1;  // the SCENE3D object it was created in
};

struct Scene3DState {
  std::map<int32_t, Object3DRecord> Records;
  int32_t Highest = Initial_3D_Capacity;
  int32_t Count = 0;
  std::array<int32_t, 17> Kind_Counts{};
  // The scene of each SCENE3D object that a 3D statement used, with the component it was made
  // for: a SCENE3D deleted (or deleted and made again) no longer has that component.
  struct Slot {
    std::shared_ptr<s3d::Scene> Graph;
    const Component* Part = nullptr;
  };
  std::map<int32_t, Slot> Scenes;
  // The collision test's pair and result.
  int32_t Pair_A = 0, Pair_B = 0;
  bool Collided = false;
  uint64_t Serial = 0;  // numbers loaded pictures and texts
};

namespace s3d {

Scene3DState& State(Interpreter& in);
// Drops the scenes of SCENE3D objects that are gone, with every 3D object created in them.
void Sync_Scenes(Interpreter& in);
// The scene of live SCENE3D object n (made on first use).
Scene& Scene_For(Interpreter& in, int32_t n);
// Whether any SCENE3D exists.
bool Any_Scene3D(Interpreter& in);
// The scene of the 3D target; error 81 when there is none.
Scene& Target_Scene(Interpreter& in);
int32_t Target_Number(Interpreter& in);

// A 3D object number: error 53 when the text is no number, 76 outside 1..highest; rounded.
int32_t Number_3D(Interpreter& in, std::string_view text);
// The record of live 3D object n, or null.
Object3DRecord* Record_Of(Interpreter& in, int32_t n);
// The record of n; error 92 when n is not created.
Object3DRecord& Live_Record(Interpreter& in, int32_t n);
// The node of live 3D object n.
Node& Node_Of(Interpreter& in, const Object3DRecord& r);
Scene& Scene_Of_Record(Interpreter& in, const Object3DRecord& r);
// Deletes live 3D object n, the children chained to it first.
void Delete_3D(Interpreter& in, int32_t n);

}  // namespace s3d
}  // namespace vel
