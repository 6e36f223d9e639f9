// Pictures loaded by name into window objects: a PICTURE's image, a SCENE2D's background and
// an IMAGE's bitmap, from the executable's resources or the disk.
#include "exec/interpreter.h"
#include "graphics2d/drawing.h"
#include "graphics2d/graphics2d.h"
#include "graphics2d/graphics2d_internal.h"
#include "graphics2d/picture_files.h"
#include "graphics2d/sprite_scene.h"
#include "objects/window_objects.h"
#include "services/files/resources.h"

namespace vel {

void Load_Object_Picture(Interpreter& in, int32_t n, std::string_view name) {
  const ResourceType type = Resource_Type_For_Name(name) == ResourceType::Jpeg ? ResourceType::Jpeg : ResourceType::Bitmap;
  std::string bytes, why;
  QImage picture;
  if (Load_Named_File(in, type, name, bytes)) picture = Decode_Picture(bytes, why);
  if (picture.isNull()) Erreur_Execution(in, Err::Cannot_Load_File);
  DrawingSurface* s = Surface_Of(in, n);
  if (!s) return;
  switch (Objects_Of(in).Kind_Of(n)) {
    case Kind::Picture:
      // Drawn over the image, which keeps its size.
      Paste_Picture(*s, picture, 0, 0);
      break;
    case Kind::Scene2D:
      if (s->Scene()) s->Scene()->Set_Background(picture);
      break;
    case Kind::Image:
      s->Image() = std::move(picture);
      s->Changed();
      break;
    default:
      break;
  }
}

}  // namespace vel
