// A sprite scene, the picture of one SCENE2D: background colour and picture, the background
// buffer, and the sprites laid on it in child order through their masks (TSprite).
#pragma once

#include <QImage>
#include <memory>
#include <vector>

#include "graphics2d/drawing_surface.h"

namespace vel {

// One sprite (TSprite): its picture, the mask made from it, its place and shown flag.
class Sprite {
 public:
  QImage Or_Image;   // the picture
  QImage And_Image;  // white where the picture is transparent (black), black elsewhere
  int32_t Left = 0, Top = 0;
  int32_t Width = 200, Height = 200;  // the picture's size once one is loaded
  bool Shown = true;
  bool Has_Parent = false;  // a picture was loaded: the scene draws it

  // The mask from the picture: black pixels (the transparent colour) are transparent.
  void Make_Mask();
};

// The scene's work buffer is the surface's image. Composition is kept for when the picture
// is shown or read (Image()), so that many sprite statements between two paints cost one.
class SpriteScene : public DrawingSurface, public std::enable_shared_from_this<SpriteScene> {
 public:
  SpriteScene();
  SpriteScene* Scene() override { return this; }
  // The composed scene.
  QImage& Image() override;

  void Resize(int w, int h);
  void Set_Colour(QRgb colour);
  void Set_Background(const QImage& picture);
  void Set_Stretch(bool on);
  void Set_Center(bool on);
  const QImage& Background() const { return background_; }

  // Children in drawing order: the first is drawn first, later ones cover it.
  void Adopt(Sprite* s);
  void Release(Sprite* s);
  // The sprites changed: compose again before the picture is next shown or read.
  void Recompose();

 private:
  void Rebuild_Background();
  void Compose();

  QImage work_{200, 200, QImage::Format_RGB32};
  QImage background_;
  QImage picture_;
  QRgb colour_ = qRgb(0, 0, 0);
  bool stretch_ = false, center_ = true;
  bool stale_ = true;
  std::vector<Sprite*> children_;
};

}  // namespace vel
