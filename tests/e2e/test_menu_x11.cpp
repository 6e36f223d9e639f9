// Menus end to end on a private X server: entries chosen with the mouse and the keyboard run
// their labels, and the window's picture shows the bar above the client area's drawing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/e2e/e2e_process.h"

namespace vel {
namespace {

bool On_Path(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Here() {
  const std::string file = __FILE__;
  return file.substr(0, file.rfind('/'));
}

// Runs a command and gives its standard output.
std::string Output_Of(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  return out;
}

bool Near(QRgb got, QColor want) {
  return std::abs(qRed(got) - want.red()) + std::abs(qGreen(got) - want.green()) +
             std::abs(qBlue(got) - want.blue()) <=
         12;
}

constexpr const char* Program =
    "DIM N\nLABEL M\nLABEL K\nLABEL Q\n"
    "COLOR 0,40,110,200\n"
    "MAIN_MENU 1\n"
    "SUB_MENU 2\nPARENT 2,1\nCAPTION 2,\"&File\"\n"
    "SUB_MENU 3\nPARENT 3,2\nCAPTION 3,\"&New note\"\n"
    "SUB_MENU 4\nPARENT 4,2\nCAPTION 4,\"&Keyboard\"\n"
    "SUB_MENU 5\nPARENT 5,2\nCAPTION 5,\"-\"\n"
    "SUB_MENU 6\nPARENT 6,2\nCAPTION 6,\"&Quit\"\n"
    "ON_CLICK 3,M\nON_CLICK 4,K\nON_CLICK 6,Q\n"
    // A red strip across the top of the client area.
    "2D_PEN_COLOR 220,30,30\n2D_FILL_COLOR 220,30,30\n2D_RECTANGLE 300,0,600,10\n"
    "CAPTION 0,\"menu test\"\nEND\n"
    "M:\nCAPTION 0,\"chosen by mouse\"\nRETURN\n"
    "K:\nCAPTION 0,\"chosen by keyboard\"\nRETURN\n"
    "Q:\nTERMINATE\n";

TEST(MenuX11, EntriesChosenWithMouseAndKeyboardRunTheirLabels) {
  for (const char* tool : {"xvfb-run", "xdotool", "xwininfo", "import"})
    if (!On_Path(tool)) GTEST_SKIP() << tool << " is not installed";
  e2e::Scratch scratch;
  const std::string program = scratch.Write("menus.bas", Program);
  const std::string picture = scratch.Dir() + "/menu.png";
  const std::string out = Output_Of("env -u QT_QPA_PLATFORM bash " + Here() + "/menu_clicks.sh " +
                                    e2e::Bin("veltriane") + " " + program + " " + picture);
  EXPECT_EQ(out, "mouse\nkeyboard\nquit 0\n");

  const QImage shot(QString::fromStdString(picture));
  ASSERT_FALSE(shot.isNull()) << "no picture";
  // The bar spans the top of the window in its own colour; the client area and the red
  // strip drawn at its top begin below it.
  int band = 0;
  while (band < 60 && !Near(shot.pixel(590, band), QColor(220, 30, 30))) ++band;
  ASSERT_GT(band, 12) << "the drawing starts under the menu bar";
  ASSERT_LT(band, 60) << "no red strip";
  EXPECT_FALSE(Near(shot.pixel(590, band / 2), QColor(40, 110, 200)));
  EXPECT_TRUE(Near(shot.pixel(590, band + 20), QColor(40, 110, 200)));
  EXPECT_TRUE(Near(shot.pixel(200, band + 5), QColor(40, 110, 200)));  // left of the strip
}

}  // namespace
}  // namespace vel
