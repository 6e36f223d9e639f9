// TSpriteBox: the widget of a SCENE2D, which shows its sprite scene and keeps the scene at
// the widget's size.
#pragma once

#include <QWidget>
#include <memory>

#include "graphics2d/sprite_scene.h"

namespace vel {

class TSpriteBox : public QWidget {
 public:
  explicit TSpriteBox(QWidget* parent);
  ~TSpriteBox() override;

  // Null once dropped.
  const std::shared_ptr<SpriteScene>& Scene() const { return scene_; }
  // The object is being deleted while the widget waits to be: from now on the widget shows
  // nothing and the scene (and with it its sprites) ends with the object.
  void Drop_Scene();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<SpriteScene> scene_;
};

}  // namespace vel
