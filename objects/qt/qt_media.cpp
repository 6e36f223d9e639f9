// SOUND, MOVIE, SCENE2D, SCENE3D and HVIEWER: the invisible media player, the animation
// player, the sprite surface, the 3D view and the HTML viewer. What they play, show and draw
// comes with the sound, sprite, 3D and file statements; here they are placed and coloured.
#include <QLabel>
#include <QTextBrowser>
#include <QWidget>

#include "graphics2d/qt/tspritebox.h"
#include "objects/qt/qt_families.h"
#include "objects/qt/qt_object.h"
#include "scene3d/qt/scene3d_widget.h"

namespace vel::families {

namespace {

// A surface of its own colour (the sprite surface and the 3D view until their subsystems
// draw on them).
class SurfaceObject : public QtWidgetObject {
 public:
  SurfaceObject(QtComponents& owner, QWidget* form, QWidget* widget) : QtWidgetObject(owner, widget) {
    (void)form;
    widget_->setAutoFillBackground(true);
    widget_->show();
  }
};

// The sprite box: its scene is the surface the sprite statements compose; COLOR and STRETCH
// set the scene's background colour and stretching.
class Scene2DObject : public QtWidgetObject {
 public:
  Scene2DObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new TSpriteBox(form)) { widget_->show(); }
  ~Scene2DObject() override {
    if (widget_) Box()->Drop_Scene();
  }
  DrawingSurface* Surface() override { return widget_ ? Box()->Scene().get() : nullptr; }
  void Set_Colour(int32_t rgb) override {
    if (SpriteScene* s = Scene()) s->Set_Colour(qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
  }
  void Set_Stretch(bool on) override {
    if (SpriteScene* s = Scene()) s->Set_Stretch(on);
  }

 private:
  TSpriteBox* Box() const { return static_cast<TSpriteBox*>(widget_.data()); }
  SpriteScene* Scene() const { return widget_ ? Box()->Scene().get() : nullptr; }
};

// A player without anything to show: it stays hidden inside its form.
class SoundObject : public QtWidgetObject {
 public:
  SoundObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new QWidget(form)) { widget_->hide(); }
};

// The 3D view: the 3D subsystem attaches its scene; COLOR and FOG_COLOR set its background.
class Scene3DObject : public QtWidgetObject {
 public:
  Scene3DObject(QtComponents& owner, Scene3DQtView* view) : QtWidgetObject(owner, view->As_Widget()), view_(view) {
    widget_->show();
  }
  Scene3DView* View3D() override { return widget_ ? view_ : nullptr; }
  void Set_Colour(int32_t rgb) override {
    if (widget_) view_->Set_Background(rgb);
  }

 private:
  Scene3DQtView* view_;  // the widget, alive while widget_ is
};

class HViewerObject : public QtWidgetObject {
 public:
  HViewerObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new QTextBrowser(form)) {
    static_cast<QTextBrowser*>(widget_.data())->setOpenLinks(false);
    widget_->show();
  }
};

}  // namespace

std::unique_ptr<Component> Make_Sound(QtComponents& owner, QWidget* form) {
  return std::make_unique<SoundObject>(owner, form);
}
std::unique_ptr<Component> Make_Movie(QtComponents& owner, QWidget* form) {
  auto* label = new QLabel(form);
  label->setAlignment(Qt::AlignCenter);
  return std::make_unique<SurfaceObject>(owner, form, label);
}
std::unique_ptr<Component> Make_Scene2D(QtComponents& owner, QWidget* form) {
  return std::make_unique<Scene2DObject>(owner, form);
}
std::unique_ptr<Component> Make_Scene3D(QtComponents& owner, QWidget* form) {
  return std::make_unique<Scene3DObject>(owner, New_Scene3D_View(form));
}
std::unique_ptr<Component> Make_HViewer(QtComponents& owner, QWidget* form) {
  return std::make_unique<HViewerObject>(owner, form);
}

}  // namespace vel::families
