// SOUND, MOVIE, SCENE2D, SCENE3D and HVIEWER: the invisible media player, the animation
// player with its frame clock, the sprite surface, the 3D view and the HTML viewer. What they
// play and draw comes with the sound, sprite, 3D and file statements.
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "graphics2d/qt/tspritebox.h"
#include "objects/qt/qt_families.h"
#include "objects/qt/qt_object.h"
#include "scene3d/qt/scene3d_widget.h"

namespace vel::families {

namespace {

// The animation player's window: its background colour, and the picture shown centred on it,
// scaled down to fit (keeping its proportions) when it is larger than the window.
class MovieView : public QLabel {
 public:
  explicit MovieView(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
  }
  void Set_Picture(QImage picture) {
    picture_ = std::move(picture);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QLabel::paintEvent(e);
    if (picture_.isNull()) return;
    QSize size = picture_.size();
    if (size.width() > width() || size.height() > height()) size.scale(this->size(), Qt::KeepAspectRatio);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), picture_);
  }

 private:
  QImage picture_;
};

// MOVIE: shows the frames of its clip. While it plays, a single-shot timer of the window
// thread wakes it when the next frame is due; the frame shown is chosen by the time since
// PLAY, so a window kept busy for a while skips to the right frame instead of running late.
// Only the window thread touches the widget; the clip is shared, never changed.
class MovieObject : public QtWidgetObject {
 public:
  MovieObject(QtComponents& owner, QWidget* form) : QtWidgetObject(owner, new MovieView(form)) {
    widget_->show();
    ticks_.setSingleShot(true);
    ticks_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks_, &QTimer::timeout, &ticks_, [this] { Advance(); });
  }
  // The timer belongs to the component, not to the widget, which may wait for the event loop
  // to delete it: nothing ticks once the object is gone.
  ~MovieObject() override { Stop_Movie(); }

  void Show_Movie_Frame(const MoviePicture& picture) override {
    if (!widget_ || !picture.Rgb || picture.Width <= 0 || picture.Height <= 0) return;
    const QImage view(picture.Rgb, picture.Width, picture.Height, picture.Width * 3, QImage::Format_RGB888);
    static_cast<MovieView*>(widget_.data())->Set_Picture(view.copy());
  }
  void Play_Movie(std::shared_ptr<const MovieFrames> frames, int32_t first, int32_t last) override {
    Stop_Movie();
    if (!frames || first < 0 || last < first || last >= frames->Frame_Count()) return;
    frames_ = std::move(frames);
    first_ = first;
    last_ = last;
    clock_.start();
    Show_Movie_Frame(frames_->Picture(first_));
    shown_ = first_;
    if (last_ > first_) Schedule_Next(0);
  }
  void Stop_Movie() override {
    ticks_.stop();
    frames_.reset();
  }

 private:
  void Advance() {
    if (!frames_ || !widget_) return;
    const int64_t elapsed = clock_.elapsed();
    const int32_t k = Movie_Frame_At(first_, last_, frames_->Frames_Per_Second(), elapsed);
    if (k != shown_) {
      Show_Movie_Frame(frames_->Picture(k));
      shown_ = k;
    }
    Schedule_Next(elapsed);
  }
  // Sleeps until the frame after the one due at `elapsed` ms.
  void Schedule_Next(int64_t elapsed) {
    const double fps = frames_->Frames_Per_Second();
    const double period = 1000.0 / (fps > 0 ? fps : 15);
    const double next_due = (std::floor(static_cast<double>(elapsed) / period) + 1) * period;
    ticks_.start(static_cast<int>(std::clamp(std::ceil(next_due) - static_cast<double>(elapsed), 1.0, 60000.0)));
  }

  QTimer ticks_;
  QElapsedTimer clock_;
  std::shared_ptr<const MovieFrames> frames_;  // while playing
  int32_t first_ = 0, last_ = 0, shown_ = -1;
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
  return std::make_unique<MovieObject>(owner, form);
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
