// Sprite scenes: the background buffer rebuilt from colour and picture, and the composition
// of the shown sprites over it, each ANDed with its mask and ORed with its picture.
#include "graphics2d/sprite_scene.h"

#include <QPainter>
#include <algorithm>

namespace vel {

// Needed after each change of Or_Image: Compose reads both images as 32-bit pixels at the same
// coordinates, so they must share size and format. Only exact black is transparent; 0x000001 is
// drawn.
void Sprite::Make_Mask() {
  Or_Image = Or_Image.convertToFormat(QImage::Format_RGB32);
  And_Image = QImage(Or_Image.size(), QImage::Format_RGB32);
  for (int y = 0; y < Or_Image.height(); ++y) {
    const QRgb* from = reinterpret_cast<const QRgb*>(Or_Image.constScanLine(y));
    QRgb* to = reinterpret_cast<QRgb*>(And_Image.scanLine(y));
    for (int x = 0; x < Or_Image.width(); ++x)
      to[x] = (from[x] & 0xFFFFFFu) == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
  }
}

SpriteScene::SpriteScene() : DrawingSurface(&work_), background_(200, 200, QImage::Format_RGB32) {
  Rebuild_Background();
}

QImage& SpriteScene::Image() {
  if (stale_) Compose();
  return work_;
}

void SpriteScene::Resize(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (background_.size() == QSize(w, h)) return;
  background_ = QImage(w, h, QImage::Format_RGB32);
  Rebuild_Background();
}

// colour_ is held with alpha 0xFF, so the comparison ignores the caller's alpha.
void SpriteScene::Set_Colour(QRgb colour) {
  if ((colour | 0xFF000000u) == colour_) return;
  colour_ = colour | 0xFF000000u;
  Rebuild_Background();
}

void SpriteScene::Set_Background(const QImage& picture) {
  picture_ = picture.convertToFormat(QImage::Format_RGB32);
  Rebuild_Background();
}

void SpriteScene::Set_Stretch(bool on) {
  if (on == stretch_) return;
  stretch_ = on;
  Rebuild_Background();
}

void SpriteScene::Set_Center(bool on) {
  if (on == center_) return;
  center_ = on;
  Rebuild_Background();
}

// Adopting a child again keeps its place in the drawing order. The pointers do not own the
// sprites, so Release must come before a sprite is destroyed.
void SpriteScene::Adopt(Sprite* s) {
  if (std::find(children_.begin(), children_.end(), s) == children_.end()) children_.push_back(s);
  s->Has_Parent = true;
}

void SpriteScene::Release(Sprite* s) {
  children_.erase(std::remove(children_.begin(), children_.end(), s), children_.end());
  Recompose();
}

// stale_ is set before Changed(), so a listener that reads Image() at once gets a new composition.
void SpriteScene::Recompose() {
  stale_ = true;
  Changed();
}

void SpriteScene::Rebuild_Background() {
  background_.fill(colour_);
  if (!background_.isNull() && !picture_.isNull()) {
    QRect target(0, 0, picture_.width(), picture_.height());
    // Stretching wins over centring. A picture 300 wide centred on 200 starts at -50 and loses 50
    // columns on both sides.
    if (stretch_)
      target = background_.rect();
    else if (center_)
      target.moveTo((background_.width() - picture_.width()) / 2, (background_.height() - picture_.height()) / 2);
    QPainter p(&background_);
    p.drawImage(target, picture_);
  }
  Recompose();
}

void SpriteScene::Compose() {
  // Sprites are laid on a copy, which keeps background_ free of them for the next composition.
  work_ = background_.copy();
  if (work_.isNull()) work_ = QImage(0, 0, QImage::Format_RGB32);
  const int w = work_.width(), h = work_.height();
  for (const Sprite* s : children_) {
    if (!s->Shown || !s->Has_Parent || s->Or_Image.isNull()) continue;
    const int sw = std::min(s->Width, s->Or_Image.width()), sh = std::min(s->Height, s->Or_Image.height());
    // Clips the sprite to the scene: with Left -30, sw 50 and w 200, columns 30 to 49 land on 0 to
    // 19. The 64-bit arithmetic keeps extreme positions from overflowing.
    const int64_t x0 = std::max<int64_t>(0, -int64_t{s->Left}), x1 = std::min<int64_t>(sw, int64_t{w} - s->Left);
    const int64_t y0 = std::max<int64_t>(0, -int64_t{s->Top}), y1 = std::min<int64_t>(sh, int64_t{h} - s->Top);
    for (int64_t j = y0; j < y1; ++j) {
      const QRgb* mask = reinterpret_cast<const QRgb*>(s->And_Image.constScanLine(static_cast<int>(j)));
      const QRgb* pic = reinterpret_cast<const QRgb*>(s->Or_Image.constScanLine(static_cast<int>(j)));
      QRgb* to = reinterpret_cast<QRgb*>(work_.scanLine(static_cast<int>(s->Top + j)));
      for (int64_t i = x0; i < x1; ++i) {
        QRgb& px = to[s->Left + i];
        // A white mask pixel keeps the scene and ORs in black; a black one clears it, so the
        // sprite's colour replaces it.
        px = ((px & mask[i]) | pic[i]) | 0xFF000000u;
      }
    }
  }
  stale_ = false;
}

}  // namespace vel
