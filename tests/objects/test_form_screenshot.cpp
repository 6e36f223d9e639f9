// End to end under Xvfb: the real interpreter runs the form example in a window, the
// screenshot script takes a picture of it, and the picture shows the objects' colours where
// the program placed them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <string>

#include "tests/support/harness.h"

namespace vel {
namespace {

bool On_Path(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Colours of a screenshot are compared with a little room for the display's rounding.
::testing::AssertionResult Near(const QImage& shot, int x, int y, QColor want) {
  const QColor got(shot.pixel(x, y));
  const int diff = std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                   std::abs(got.blue() - want.blue());
  if (diff <= 12) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << got.name().toStdString()
                                       << ", expected " << want.name().toStdString();
}

TEST(FormScreenshot, TheExampleFormShowsItsColours) {
  for (const char* tool : {"xvfb-run", "import", "xwininfo"})
    if (!On_Path(tool)) GTEST_SKIP() << tool << " is not installed";
  const std::string picture = test::Scratch_Path("form.png");
  const std::string command = std::string("cd ") + VEL_SOURCE_DIR + " && env -u QT_QPA_PLATFORM VELTRIANE_BIN=" +
                              VEL_BIN_DIR + "/veltriane bash scripts/screenshots.sh examples/form.bas " + picture +
                              " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  QImage shot(QString::fromStdString(picture));
  ::unlink(picture.c_str());
  ASSERT_EQ(shot.size(), QSize(600, 480));
  EXPECT_TRUE(Near(shot, 590, 470, QColor(236, 240, 245)));  // FORM0's colour
  EXPECT_TRUE(Near(shot, 350, 30, QColor(40, 110, 200)));    // the blue panel, away from its text
  EXPECT_TRUE(Near(shot, 345, 190, QColor(230, 120, 30)));   // the orange panel
  EXPECT_TRUE(Near(shot, 450, 310, QColor(60, 170, 90)));    // the green picture
  EXPECT_TRUE(Near(shot, 200, 370, QColor(255, 255, 255)));  // inside the memo
  // The panel's caption is drawn in white, in bold, somewhere across its middle.
  int white = 0;
  for (int x = 345; x < 565; ++x) white += Near(shot, x, 75, QColor(255, 255, 255)) ? 1 : 0;
  EXPECT_GT(white, 10);
}

}  // namespace
}  // namespace vel
