// TSpriteBox: painting composes the scene (only when a sprite statement changed it since the
// last paint) and draws it; a resize rebuilds the background at the new size.
#include "graphics2d/qt/tspritebox.h"

#include <QPainter>
#include <QResizeEvent>

namespace vel {

TSpriteBox::TSpriteBox(QWidget* parent) : QWidget(parent), scene_(std::make_shared<SpriteScene>()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(200, 200);
  scene_->Resize(width(), height());
  scene_->Set_Change_Request([this] { update(); });
}

TSpriteBox::~TSpriteBox() { Drop_Scene(); }

void TSpriteBox::Drop_Scene() {
  if (scene_) scene_->Set_Change_Request({});
  scene_.reset();
  update();
}

void TSpriteBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!scene_) {
    p.fillRect(rect(), Qt::black);
    return;
  }
  p.drawImage(0, 0, scene_->Image());
}

void TSpriteBox::resizeEvent(QResizeEvent* event) {
  if (scene_) scene_->Resize(event->size().width(), event->size().height());
  QWidget::resizeEvent(event);
}

}  // namespace vel
