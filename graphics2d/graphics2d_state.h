// The 2D graphics state of a run: the sprite table (Tableau_Sprites) with its number space,
// and the create mode. No Qt here: the interpreter holds it behind a forward declaration.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vel {

class Sprite;       // graphics2d/sprite_scene.h
class SpriteScene;  // graphics2d/sprite_scene.h

// Highest sprite number a program may use, so that a number cannot make the table take the
// machine's memory.
inline constexpr int32_t Highest_Sprite_Number = 99999;
// Size of the table at every run start.
inline constexpr int32_t Initial_Sprite_Capacity = 20;

// One number of the table. The sprite exists while Number equals its index and its scene
// still exists: deleting the SCENE2D object destroys the scene, and its sprites with it.
struct SpriteRecord {
  int32_t Number = 0;
  int32_t Scene = 0;  // the SCENE2D object number that holds it
  int32_t Kind = 0;   // 1: made by SPRITE; 0: free
  std::shared_ptr<Sprite> Self;
  std::weak_ptr<SpriteScene> Home;
  bool Bound = false;  // Home was set: the platform gave the SCENE2D a scene
};

struct Graphics2DState {
  // Entries 1..Highest() (entry 0 unused).
  std::vector<SpriteRecord> Sprites = std::vector<SpriteRecord>(Initial_Sprite_Capacity + 1);
  bool Create_Hidden = false;  // SPRITE_CREATE_HIDE in force

  int32_t Highest() const { return static_cast<int32_t>(Sprites.size()) - 1; }
};

}  // namespace vel
