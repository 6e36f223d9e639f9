// The sprite statements: SPRITE_TARGET_IS, creation, the create mode, pictures loaded from
// files and IMAGE objects, position, shown flag, scale and deletion. Each statement that
// changes a sprite has its scene composed again.
#include <cmath>

#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "graphics2d/graphics2d.h"
#include "graphics2d/graphics2d_internal.h"
#include "graphics2d/picture_files.h"
#include "graphics2d/sprite_table.h"
#include "objects/object_argument.h"
#include "objects/window_objects.h"
#include "services/files/resources.h"

namespace vel {

namespace {

// A record holds a sprite while it is in use and its SCENE2D object is the scene it was made
// in: the object live, of its kind, and (when the platform gave it a scene) that very scene.
bool Record_Holds_Sprite(const Interpreter& in, const SpriteRecord& r, int32_t n) {
  if (r.Number != n) return false;
  const ObjectTable& table = Objects_Of(in);
  return table.Is_Live(r.Scene) && table.Kind_Of(r.Scene) == Kind::Scene2D && (!r.Bound || !r.Home.expired());
}

}  // namespace

bool Sprite_Exists(Interpreter& in, int32_t n) {
  Graphics2DState& g = Graphics_Of(in);
  if (n < 1 || n > g.Highest()) return false;
  SpriteRecord& r = g.Sprites[static_cast<size_t>(n)];
  if (Record_Holds_Sprite(in, r, n)) return true;
  // What a deleted scene left behind is free again.
  if (r.Number != 0) r = SpriteRecord{};
  return false;
}

SpriteScene* Home_Of(SpriteRecord& r) { return r.Home.lock().get(); }

void Free_Sprite(SpriteRecord& r) {
  if (std::shared_ptr<SpriteScene> home = r.Home.lock()) home->Release(r.Self.get());
  r = SpriteRecord{};
}

int32_t Number_Sprites(const Interpreter& in) {
  const Graphics2DState& g = Graphics_Of(in);
  int32_t count = 0;
  for (int32_t n = 1; n <= g.Highest(); ++n) count += Record_Holds_Sprite(in, g.Sprites[static_cast<size_t>(n)], n);
  return count;
}

void Delete_All_Sprites(Interpreter& in) {
  for (SpriteRecord& r : Graphics_Of(in).Sprites)
    if (r.Number != 0) Free_Sprite(r);
}

void Size_Sprite_Table(Interpreter& in) {
  Graphics2DState& g = Graphics_Of(in);
  g.Sprites.assign(Initial_Sprite_Capacity + 1, SpriteRecord{});
  g.Create_Hidden = false;
}

namespace {

// A sprite number: the expression (54), then 1 to the highest sprite number on the real
// value (77).
int32_t Sprite_Number(Interpreter& in, std::string_view text) {
  const double x = Number_Argument(in, text, Err::Bad_Sprite_Number_Expression);
  if (!(x >= 1 && x <= Graphics_Of(in).Highest())) Erreur_Execution(in, Err::Sprite_Number_Out_Of_Range);
  return Round_To_Int32(x);
}

// The existence check, after every other argument: error 114.
SpriteRecord& Existing(Interpreter& in, int32_t n) {
  if (!Sprite_Exists(in, n)) Erreur_Execution(in, Err::Sprite_Not_Created);
  return Graphics_Of(in).Sprites[static_cast<size_t>(n)];
}

void Recompose(SpriteRecord& r) {
  if (SpriteScene* home = Home_Of(r)) home->Recompose();
}

// Every SCENE2D object composed again.
void Recompose_All(Interpreter& in) {
  const ObjectTable& table = Objects_Of(in);
  for (int32_t n = 1; n <= table.Capacity(); ++n)
    if (table.Is_Live(n) && table.Kind_Of(n) == Kind::Scene2D)
      if (DrawingSurface* s = Surface_Of(in, n); s && s->Scene()) s->Scene()->Recompose();
}

bool Any_Sprite(Interpreter& in) {
  for (int32_t n = 1; n <= Graphics_Of(in).Highest(); ++n)
    if (Sprite_Exists(in, n)) return true;
  return false;
}

// The common steps of a picture load: the mask, the position 0,0, the picture's size, the
// shown flag from the create mode, and the scene composed.
void Take_Picture(Interpreter& in, SpriteRecord& r, QImage picture) {
  Sprite& s = *r.Self;
  s.Or_Image = std::move(picture);
  s.Make_Mask();
  s.Left = s.Top = 0;
  s.Width = s.Or_Image.width();
  s.Height = s.Or_Image.height();
  s.Shown = !Graphics_Of(in).Create_Hidden;
  Recompose(r);
}

// Loading makes the scene the sprite's parent first: a load that fails leaves it there.
void Adopt(SpriteRecord& r) {
  if (SpriteScene* home = Home_Of(r))
    home->Adopt(r.Self.get());
  else
    r.Self->Has_Parent = true;
}

}  // namespace

// SPRITE_TARGET_IS n: the SCENE2D that new sprites go to.
void Instruction_SPRITE_TARGET_IS(Interpreter& in) {
  const ObjectTable& table = Objects_Of(in);
  const int32_t n = Object_Number_Argument(in, in.run.Parametre[1], table);
  Require_Live(in, table, n);
  if (table.Kind_Of(n) != Kind::Scene2D) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  in.targets.Sprite = n;
}

// SPRITE n: a sprite without picture in the sprite target. The target must be a live SCENE2D
// (after its scene was deleted it is none, even while other scenes exist: error 90).
void Instruction_SPRITE(Interpreter& in) {
  const double x = Number_Argument(in, in.run.Parametre[1], Err::Bad_Sprite_Number_Expression);
  if (!(x >= 1 && x <= Highest_Sprite_Number)) Erreur_Execution(in, Err::Sprite_Number_Out_Of_Range);
  const int32_t n = Round_To_Int32(x);
  const ObjectTable& table = Objects_Of(in);
  const int32_t target = in.targets.Sprite;
  if (table.Live_Count(Kind::Scene2D) == 0 || target == 0 || !table.Is_Live(target) ||
      table.Kind_Of(target) != Kind::Scene2D)
    Erreur_Execution(in, Err::No_Scene2D_For_Sprite);
  Graphics2DState& g = Graphics_Of(in);
  if (n > g.Highest()) g.Sprites.resize(static_cast<size_t>(n) + 1);
  if (Sprite_Exists(in, n)) Erreur_Execution(in, Err::Sprite_Number_Already_Defined);
  SpriteRecord& r = g.Sprites[static_cast<size_t>(n)];
  r.Number = n;
  r.Scene = target;
  r.Kind = 1;
  r.Self = std::make_shared<Sprite>();
  if (DrawingSurface* s = Surface_Of(in, target); s && s->Scene()) {
    r.Home = s->Scene()->weak_from_this();
    r.Bound = true;
  }
}

void Instruction_SPRITE_CREATE_SHOW(Interpreter& in) { Graphics_Of(in).Create_Hidden = false; }
void Instruction_SPRITE_CREATE_HIDE(Interpreter& in) { Graphics_Of(in).Create_Hidden = true; }

// SPRITE_FILE_LOAD n,name: the resource of that name first, then the disk file; BMP or JPEG.
void Instruction_SPRITE_FILE_LOAD(Interpreter& in) {
  const int32_t n = Sprite_Number(in, in.run.Parametre[1]);
  const Text name = Text_Argument(in, in.run.Parametre[2]);
  SpriteRecord& r = Existing(in, n);
  Adopt(r);
  const ResourceType type = Resource_Type_For_Name(name) == ResourceType::Jpeg ? ResourceType::Jpeg : ResourceType::Bitmap;
  std::string bytes, why;
  QImage picture;
  if (Load_Named_File(in, type, name, bytes)) picture = Decode_Picture(bytes, why);
  if (picture.isNull()) {
    Recompose(r);
    Erreur_Execution(in, Err::Cannot_Load_File);
  }
  Take_Picture(in, r, std::move(picture));
}

// SPRITE_IMAGE_LOAD n,m: a copy of the bitmap of IMAGE m. m must be a live IMAGE (51, 50),
// checked after the sprite's existence.
void Instruction_SPRITE_IMAGE_LOAD(Interpreter& in) {
  const int32_t n = Sprite_Number(in, in.run.Parametre[1]);
  const ObjectTable& table = Objects_Of(in);
  const int32_t m = Object_Number_Argument(in, in.run.Parametre[2], table);
  SpriteRecord& r = Existing(in, n);
  Require_Live(in, table, m);
  if (table.Kind_Of(m) != Kind::Image) Erreur_Execution(in, Err::Not_For_This_Object_Kind);
  Adopt(r);
  DrawingSurface* buffer = Surface_Of(in, m);
  Take_Picture(in, r, buffer ? buffer->Image().copy() : QImage(0, 0, QImage::Format_RGB32));
}

void Instruction_SPRITE_POSITION(Interpreter& in) {
  const int32_t n = Sprite_Number(in, in.run.Parametre[1]);
  const int32_t x = Integer_Argument(in, in.run.Parametre[2]);
  const int32_t y = Integer_Argument(in, in.run.Parametre[3]);
  SpriteRecord& r = Existing(in, n);
  r.Self->Left = x;
  r.Self->Top = y;
  Recompose(r);
}

template <bool X>
void Instruction_Sprite_Axis_Position(Interpreter& in) {
  const int32_t n = Sprite_Number(in, in.run.Parametre[1]);
  const int32_t v = Integer_Argument(in, in.run.Parametre[2]);
  SpriteRecord& r = Existing(in, n);
  (X ? r.Self->Left : r.Self->Top) = v;
  Recompose(r);
}

template <bool Shown>
void Instruction_Sprite_Shown(Interpreter& in) {
  const int32_t n = Sprite_Number(in, in.run.Parametre[1]);
  SpriteRecord& r = Existing(in, n);
  r.Self->Shown = Shown;
  Recompose(r);
}

template <bool Shown>
void Instruction_Sprite_Shown_All(Interpreter& in) {
  if (!Any_Sprite(in)) return;
  Graphics2DState& g = Graphics_Of(in);
  for (int32_t n = 1; n <= g.Highest(); ++n)
    if (Sprite_Exists(in, n)) g.Sprites[static_cast<size_t>(n)].Self->Shown = Shown;
  Recompose_All(in);
}

namespace {

// A scale factor: evaluated (29), then above 0 (79; NaN is no factor either).
double Factor_Argument(Interpreter& in, std::string_view text) {
  const double f = Number_Argument(in, text);
  if (!(f > 0)) Erreur_Execution(in, Err::Zero_Or_Negative_Value);
  return f;
}

// The picture resampled to its new size (nearest pixel), its mask made again.
void Rescale(Interpreter& in, SpriteRecord& r, double fx, double fy) {
  Sprite& s = *r.Self;
  const double w = std::nearbyint(s.Width * fx), h = std::nearbyint(s.Height * fy);
  Require_Picture_Size(in, static_cast<int64_t>(std::min(w, 1e12)), static_cast<int64_t>(std::min(h, 1e12)));
  s.Width = static_cast<int32_t>(w);
  s.Height = static_cast<int32_t>(h);
  if (!s.Or_Image.isNull() && s.Or_Image.width() > 0 && s.Or_Image.height() > 0) {
    s.Or_Image = s.Width > 0 && s.Height > 0
                     ? s.Or_Image.scaled(s.Width, s.Height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                     : QImage(s.Width, s.Height, QImage::Format_RGB32);
    s.Make_Mask();
  }
  Recompose(r);
}

}  // namespace

void Instruction_SPRITE_SCALE(Interpreter& in) {
  const int32_t n = Sprite_Number(in, in.run.Parametre[1]);
  const double fx = Factor_Argument(in, in.run.Parametre[2]);
  const double fy = Factor_Argument(in, in.run.Parametre[3]);
  Rescale(in, Existing(in, n), fx, fy);
}

template <bool X>
void Instruction_Sprite_Axis_Scale(Interpreter& in) {
  const int32_t n = Sprite_Number(in, in.run.Parametre[1]);
  const double f = Factor_Argument(in, in.run.Parametre[2]);
  Rescale(in, Existing(in, n), X ? f : 1.0, X ? 1.0 : f);
}

void Instruction_SPRITE_DELETE(Interpreter& in) {
  const int32_t n = Sprite_Number(in, in.run.Parametre[1]);
  Free_Sprite(Existing(in, n));
}

void Instruction_SPRITE_DELETE_ALL(Interpreter& in) {
  if (!Any_Sprite(in)) return;
  for (SpriteRecord& r : Graphics_Of(in).Sprites)
    if (r.Number != 0) Free_Sprite(r);
  Recompose_All(in);
}

namespace {

constexpr Keyword Rows[] = {
    {"SPRITE_TARGET_IS", ArgShape::A1, Instruction_SPRITE_TARGET_IS, {}},
    {"SPRITE", ArgShape::A1, Instruction_SPRITE, {}},
    {"SPRITE_CREATE_SHOW", ArgShape::None, Instruction_SPRITE_CREATE_SHOW, {}},
    {"SPRITE_CREATE_HIDE", ArgShape::None, Instruction_SPRITE_CREATE_HIDE, {}},
    {"SPRITE_FILE_LOAD", ArgShape::P2, Instruction_SPRITE_FILE_LOAD, {}},
    {"SPRITE_IMAGE_LOAD", ArgShape::P2, Instruction_SPRITE_IMAGE_LOAD, {}},
    {"SPRITE_POSITION", ArgShape::P3, Instruction_SPRITE_POSITION, {}},
    {"SPRITE_X_POSITION", ArgShape::P2, Instruction_Sprite_Axis_Position<true>, {}},
    {"SPRITE_Y_POSITION", ArgShape::P2, Instruction_Sprite_Axis_Position<false>, {}},
    {"SPRITE_SHOW", ArgShape::A1, Instruction_Sprite_Shown<true>, {}},
    {"SPRITE_HIDE", ArgShape::A1, Instruction_Sprite_Shown<false>, {}},
    {"SPRITE_SHOW_ALL", ArgShape::None, Instruction_Sprite_Shown_All<true>, {}},
    {"SPRITE_HIDE_ALL", ArgShape::None, Instruction_Sprite_Shown_All<false>, {}},
    {"SPRITE_SCALE", ArgShape::P3, Instruction_SPRITE_SCALE, {}},
    {"SPRITE_X_SCALE", ArgShape::P2, Instruction_Sprite_Axis_Scale<true>, {}},
    {"SPRITE_Y_SCALE", ArgShape::P2, Instruction_Sprite_Axis_Scale<false>, {}},
    {"SPRITE_DELETE", ArgShape::A1, Instruction_SPRITE_DELETE, {}},
    {"SPRITE_DELETE_ALL", ArgShape::None, Instruction_SPRITE_DELETE_ALL, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Sprites() { return Rows; }

}  // namespace vel
