// SOUND and MOVIE objects on their real Qt widgets (offscreen): the clip's frames shown in turn
// at its frame rate, colours and rows the right way round, fitted to the window, a playing
// movie deleted without anything left ticking, and the sound button example clicked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/pipeline.h"
#include "host/qt/tform1.h"
#include "host/source_text.h"
#include "objects/qt/qt_object.h"
#include "objects/window_objects.h"
#include "services/sound/sound.h"
#include "services/sound/sound_state.h"
#include "tests/services/test_sound_support.h"

namespace vel {
namespace {

void Need_App() {
  static int argc = 1;
  static char name[] = "test_services";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!QApplication::instance()) new QApplication(argc, argv);
}

// Frame k: its top half one colour of the list, its bottom half white.
const std::array<uint8_t, 3> Frame_Colours[] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {200, 200, 0}};
std::array<uint8_t, 3> Halves(int k, int, int y, int h) {
  return y < h / 2 ? Frame_Colours[k % 4] : std::array<uint8_t, 3>{255, 255, 255};
}

// Which frame colour a pixel is (-1 for none): compressed colours come back close, not equal.
int Colour_Index(QRgb p) {
  for (int k = 0; k < 4; ++k) {
    const auto& c = Frame_Colours[k];
    if (std::abs(qRed(p) - c[0]) < 24 && std::abs(qGreen(p) - c[1]) < 24 && std::abs(qBlue(p) - c[2]) < 24) return k;
  }
  return -1;
}

class MediaWidgets : public testing::Test {
 protected:
  void SetUp() override {
    Need_App();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    form = std::make_unique<TForm1>(true);
    form->Interp().host.Mode_Autonome = true;
    form->show();
  }
  void TearDown() override {
    form.reset();
    ::unsetenv("SDL_AUDIODRIVER");
    std::remove(clip.c_str());
  }
  Interpreter& In() { return form->Interp(); }
  void Run(std::string_view program) {
    In().host.Source = Split_Lines(program);
    Lance_Programme(In());
    ASSERT_EQ(In().err.Last_Number, 0) << In().err.Last_Composed;
  }
  QWidget* Widget(int32_t n) { return dynamic_cast<QtWidgetObject&>(Component_Of(In(), n)).Widget(); }
  QImage Shot(int32_t n) { return Widget(n)->grab().toImage(); }
  // Lets the window's messages run for `ms`, sampling what the movie shows every few ms.
  std::vector<QImage> Watch(int32_t n, int ms) {
    std::vector<QImage> shots;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      shots.push_back(Shot(n));
      QThread::msleep(8);
    }
    return shots;
  }

  std::unique_ptr<TForm1> form;
  std::string clip = test::Scratch_Path("clip.avi");
};

TEST_F(MediaWidgets, PlayShowsTheFramesInTurnAndOverAgain) {
  test::Write_Avi(clip, 40, 30, 4, 10, [](int k, int x, int y) { return Halves(k, x, y, 30); });
  Run("MOVIE 1\nEND");
  std::string why;
  ASSERT_TRUE(Load_Media_File(In(), 1, clip, &why)) << why;
  // 100 x 80 pixels, the 40 x 30 picture centred: its top half from y 25 to 39, bottom to 54.
  const QPoint top(50, 30), bottom(50, 50);
  QImage shot = Shot(1);
  EXPECT_EQ(Colour_Index(shot.pixel(top)), 0);  // loading shows the first frame
  EXPECT_EQ(shot.pixel(bottom), qRgb(255, 255, 255));

  ASSERT_EQ(test::Execute_Statement(In(), "PLAY 1"), 0);
  std::vector<int> seen;  // the frames shown, each once per showing
  for (const QImage& s : Watch(1, 900)) {
    const int k = Colour_Index(s.pixel(top));
    ASSERT_NE(k, -1) << std::hex << s.pixel(top);
    EXPECT_EQ(s.pixel(bottom), qRgb(255, 255, 255));
    if (seen.empty() || seen.back() != k) seen.push_back(k);
  }
  // At 10 frames a second, 0.9 s shows the four frames and begins again.
  ASSERT_GE(seen.size(), 6u);
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int>(i % 4)) << i;

  // PLAY again starts over from the first frame.
  ASSERT_EQ(test::Execute_Statement(In(), "PLAY 1"), 0);
  EXPECT_EQ(Colour_Index(Shot(1).pixel(top)), 0);
}

TEST_F(MediaWidgets, APlayingMovieDeletedLeavesNothingTicking) {
  test::Write_Avi(clip, 16, 16, 4, 25, [](int k, int x, int y) { return Halves(k, x, y, 16); });
  Run("MOVIE 1\nEND");
  ASSERT_TRUE(Load_Media_File(In(), 1, clip, nullptr));
  ASSERT_EQ(test::Execute_Statement(In(), "PLAY 1"), 0);
  Watch(1, 100);
  ASSERT_EQ(test::Execute_Statement(In(), "DELETE 1"), 0);
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 5);
  // The number is free again and the new MOVIE starts without a clip.
  ASSERT_EQ(test::Execute_Statement(In(), "MOVIE 1"), 0);
  EXPECT_EQ(Bound_Media_Of(In(), 1), nullptr);
  ASSERT_TRUE(Load_Media_File(In(), 1, clip, nullptr));
  ASSERT_EQ(test::Execute_Statement(In(), "PLAY 1"), 0);
  // A new run deletes the playing movie too.
  Run("END");
  t.restart();
  while (t.elapsed() < 100) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A picture larger than the window is scaled down to fit it, keeping its proportions; a smaller
// one is shown centred at its own size on the MOVIE's colour.
TEST_F(MediaWidgets, PicturesFitTheWindow) {
  struct Case {
    int w, h;
    QPoint inside, outside;  // a point in the picture, and one of the background
  };
  const Case cases[] = {
      {400, 160, {50, 25}, {50, 5}},  // scaled to 100 x 40, centred from y 20 to 59
      {20, 10, {50, 37}, {10, 10}},   // unscaled from 40,35 to 59,44
  };
  Run("MOVIE 1\nCOLOR 1,0,0,0\nEND");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    test::Write_Avi(clip, c.w, c.h, 1, 10, [](int, int, int) { return Frame_Colours[1]; });
    ASSERT_TRUE(Load_Media_File(In(), 1, clip, nullptr));
    const QImage shot = Shot(1);
    EXPECT_EQ(Colour_Index(shot.pixel(c.inside)), 1);
    EXPECT_EQ(shot.pixel(c.outside), qRgb(0, 0, 0));
  }
}

// The top of the checkout, where the examples are run from.
std::string Checkout_Dir() {
  std::string here = __FILE__;
  for (int up = 0; up < 3; ++up) here = here.substr(0, here.rfind('/'));
  return here;
}

class InCheckout {
 public:
  InCheckout() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(Checkout_Dir()); }
  ~InCheckout() { std::filesystem::current_path(previous_); }
  InCheckout(const InCheckout&) = delete;
  InCheckout& operator=(const InCheckout&) = delete;

 private:
  std::filesystem::path previous_;
};

// The example loads its chime, and a click on its button plays it.
TEST_F(MediaWidgets, TheSoundButtonExamplePlaysWhenClicked) {
  InCheckout here;
  std::ifstream f("examples/sound_button.bas", std::ios::binary);
  std::stringstream text;
  text << f.rdbuf();
  Run(text.str());
  ASSERT_NE(Bound_Media_Of(In(), 2), nullptr);
  EXPECT_FALSE(Bound_Media_Of(In(), 2)->Player->Playing());
  auto* button = qobject_cast<QPushButton*>(Widget(1));
  ASSERT_NE(button, nullptr);
  button->click();
  QApplication::processEvents();
  EXPECT_EQ(In().err.Last_Number, 0) << In().err.Last_Composed;
  EXPECT_TRUE(Bound_Media_Of(In(), 2)->Player->Playing());
}

}  // namespace
}  // namespace vel
