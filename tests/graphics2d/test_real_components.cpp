// The real interpreter on the offscreen platform: FORM0, PICTURE, IMAGE and SCENE2D objects on
// their Qt widgets draw, copy and compose, read back through the pixel functions and printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/harness.h"

namespace vel::test {

namespace {

// Runs the program with the built veltriane, unattended and offscreen; its standard output.
std::string Run_Veltriane(const std::string& program) {
  const std::string path = Scratch_Path("program.bas");
  std::ofstream(path) << program;
  const std::string command = "QT_QPA_PLATFORM=offscreen VELTRIANE_UNATTENDED=1 " + std::string(VEL_BIN_DIR) +
                              "/veltriane '" + path + "' 2>&1";
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

}  // namespace

TEST(RealComponents, DrawingOnTheMainWindowAndAPictureReadsBack) {
  const std::string out = Run_Veltriane(
      "COLOR 0,10,20,30\n"
      "2D_PEN_COLOR 255,0,0\n2D_LINE 0,5,20,5\n"
      "PRINT COLOR_PIXEL_RED(0,10,5);\",\";COLOR_PIXEL_BLUE(0,10,6)\n"  // drawn; the window's colour
      "PICTURE 1\n2D_TARGET_IS 1\n"
      "2D_PEN_COLOR 128,128,128\n2D_FILL_COLOR 128,128,128\n2D_RECTANGLE 0,0,9,9\n"
      "BRIGHTNESS 1,100\n"
      "PRINT COLOR_PIXEL_GREEN(1,5,5);\",\";COLOR_PIXEL_GREEN(1,50,50)\n"
      "IMAGE 2\n2D_PEN_COLOR 0,0,255\n2D_POINT 20,20\n2D_IMAGE_COPY 2,20,20,21,21\n"
      "2D_TARGET_IS 0\n2D_IMAGE_PASTE 2,30,30\n"
      "PRINT COLOR_PIXEL_BLUE(0,30,30);\",\";COLOR_PIXEL_RED(0,30,30)\n"
      "CLS\nPRINT COLOR_PIXEL_RED(0,10,5)\n"
      "SCENE2D 3\nSPRITE 1\nSPRITE_IMAGE_LOAD 1,2\nSPRITE_POSITION 1,5,6\n"
      "PRINT SPRITE_WIDTH(1);\",\";SPRITE_X_POSITION(1);\",\";NUMBER_SPRITES\n"
      "FORM 4\nCOLOR 4,0,100,0\n2D_TARGET_IS 4\n2D_PEN_COLOR 0,0,200\n2D_POINT 7,7\n"
      "PRINT COLOR_PIXEL_BLUE(4,7,7);\",\";COLOR_PIXEL_GREEN(4,8,8)\n"
      "CLS\nPRINT COLOR_PIXEL_BLUE(4,7,7)\n");
  EXPECT_EQ(out, "255,30\n255,255\n255,0\n10\n1,5,1\n200,100\n0\n");
}

// A form's colour repaints its whole window: what was drawn on FORM0 or a FORM is gone, and
// the pixels read the new colour. A PICTURE's colour covers its bitmap as well.
TEST(RealComponents, ColourOfAFormClearsItsDrawing) {
  const std::string out = Run_Veltriane(
      "2D_PEN_COLOR 255,0,0\n2D_POINT 4,4\nPRINT COLOR_PIXEL_RED(0,4,4)\n"
      "COLOR 0,0,0,200\nPRINT COLOR_PIXEL_RED(0,4,4);\",\";COLOR_PIXEL_BLUE(0,4,4)\n"
      "FORM 1\n2D_TARGET_IS 1\n2D_PEN_COLOR 0,255,0\n2D_POINT 4,4\nPRINT COLOR_PIXEL_GREEN(1,4,4)\n"
      "COLOR 1,10,20,30\nPRINT COLOR_PIXEL_GREEN(1,4,4);\",\";COLOR_PIXEL_BLUE(1,4,4)\n"
      "2D_POINT 4,4\nPRINT COLOR_PIXEL_GREEN(1,4,4)\n"
      "PICTURE 2\n2D_TARGET_IS 2\n2D_PEN_COLOR 0,0,255\n2D_POINT 4,4\nCOLOR 2,1,2,3\nPRINT COLOR_PIXEL_BLUE(2,4,4)\n");
  EXPECT_EQ(out, "255\n0,200\n255\n20,30\n255\n3\n");
}

}  // namespace vel::test
