// The widget that shows a SCENE3D's scene: the OpenGL view on a display, a plain surface of
// the background colour where there is no OpenGL (the offscreen platform).
#pragma once

#include <QWidget>
#include <cstdint>

#include "scene3d/scene3d.h"

namespace vel {

class Scene3DQtView : public Scene3DView {
 public:
  virtual QWidget* As_Widget() = 0;
  // The background colour, red + 256 x green + 65536 x blue.
  virtual void Set_Background(int32_t rgb) = 0;
};

// A new view inside `parent`, white, showing nothing until a scene is attached.
Scene3DQtView* New_Scene3D_View(QWidget* parent);

// Asks for the OpenGL 2.1 compatibility profile the views draw with; called once before the
// application object exists.
void Use_Scene3D_Surface_Format();

}  // namespace vel
