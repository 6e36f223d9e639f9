// The sprite table's rules inside graphics2d/: which numbers hold a sprite, the scene of a
// sprite, and freeing a number.
#pragma once

#include <cstdint>

#include "graphics2d/graphics2d_state.h"
#include "graphics2d/sprite_scene.h"

namespace vel {

struct Interpreter;

// Whether sprite n (1..Highest) exists: its record is in use, and its SCENE2D object is the
// one it was created in (deleting the scene destroyed it). A record left by a deleted scene
// is freed here.
bool Sprite_Exists(Interpreter& in, int32_t n);
// The scene of an existing sprite; null when the platform gives the SCENE2D no scene.
SpriteScene* Home_Of(SpriteRecord& r);
// Frees the record of an existing sprite, taking it off its scene.
void Free_Sprite(SpriteRecord& r);

}  // namespace vel
