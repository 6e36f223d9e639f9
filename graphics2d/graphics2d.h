// The 2D graphics subsystem as the rest of the interpreter sees it: its statement and
// function tables, its steps at run start, the sprite count, CLS, and the pictures the
// loading statements put into PICTURE, SCENE2D and IMAGE objects. No Qt here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "eval/function_table.h"
#include "exec/keywords.h"

namespace vel {

struct Interpreter;
struct DesktopPicture;  // exec/desktop.h

std::span<const Keyword> Keywords_Drawing_2D();  // graphics2d/drawing_statements.cpp: 2D_*
std::span<const Keyword> Keywords_Effects();     // graphics2d/effect_statements.cpp: BRIGHTNESS CONTRAST GAMMA
std::span<const Keyword> Keywords_Sprites();     // graphics2d/sprite_statements.cpp: SPRITE*
std::span<const Builtin> Pixel_Builtins();       // graphics2d/graphics_queries.cpp: COLOR_PIXEL_*
std::span<const Builtin> Sprite_Builtins();      // graphics2d/graphics_queries.cpp: SPRITE_EXISTS ...

// Run start: every sprite destroyed (Delete_At_Run_Start); the table back to 20 free numbers
// and sprites shown when loaded (Size_Tables).
void Delete_All_Sprites(Interpreter& in);
void Size_Sprite_Table(Interpreter& in);
// NUMBER_SPRITES: the sprites that exist.
int32_t Number_Sprites(const Interpreter& in);

// 2D_CLEAR and CLS: clears the 2D target (error 50 when it is of another kind) and puts the
// print position at 0,0.
void Clear_2D_Target(Interpreter& in);

// FILE_LOAD of a PICTURE (drawn at 0,0 over its image), a SCENE2D (its background picture)
// or an IMAGE (its bitmap replaced): reads the picture (resource first, then the disk file),
// BMP or JPEG by content, and puts it in live object n of one of those kinds. Error 99 when
// it cannot be read or decoded. The extension check of PICTURE (error 140) is the caller's.
void Load_Object_Picture(Interpreter& in, int32_t n, std::string_view name);

// --- Pictures of PICTURE and IMAGE objects as plain pixels (FILE_SAVE, the clipboard) ---
// The picture of live PICTURE or IMAGE n; false when it holds none (an IMAGE nothing was put
// in, a component without a picture).
bool Read_Object_Picture(Interpreter& in, int32_t n, DesktopPicture& out);
// The picture becomes the bitmap of live IMAGE n, or the image of live PICTURE n from its
// top-left corner, the rest white (the control keeps its size). Error 158 for a picture
// larger than a program may make.
void Replace_Object_Picture(Interpreter& in, int32_t n, const DesktopPicture& picture);

}  // namespace vel
