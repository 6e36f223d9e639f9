// Flood fill (holes, the surface's border, hatched brushes, a 4000 by 4000 picture), the three
// picture effects on known pixels, and the copies between targets and IMAGE buffers.
#include <gtest/gtest.h>

#include "graphics2d/drawing_surface.h"
#include "tests/graphics2d/drawing_platform.h"
#include "tests/support/harness.h"

namespace vel::test {

namespace {

constexpr int32_t Red = Rgb(255, 0, 0), White = Rgb(255, 255, 255), Black = 0;

std::string On_Picture(const std::string& statements) { return "PICTURE 1\n2D_TARGET_IS 1\n" + statements; }

}  // namespace

TEST(FloodFill, FillsTheConnectedAreaOfOneColourAndLeavesItsHoles) {
  DrawingRun r;
  // A square ring: the outer square's outline, an inner square's outline with white inside.
  r.Run(On_Picture(
      "2D_RECTANGLE 0,0,8,8\n"
      "2D_RECTANGLE 3,3,5,5\n"
      "2D_FLOOD 1,1,255,0,0"));
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Pattern(1, 0, 0, 9, 8, Red),
            "........../"
            ".#######../"
            ".#######../"
            ".##...##../"
            ".##...##../"
            ".##...##../"
            ".#######../"
            ".#######../"
            "..........");
  EXPECT_EQ(r.Pixel(1, 4, 4), White);  // the hole
  EXPECT_EQ(r.Pixel(1, 50, 50), White);  // outside the outline
  EXPECT_EQ(r.Surface_Of(1).Brush.Colour, qRgb(255, 0, 0));
}

TEST(FloodFill, ReachesTheBorderOfTheSurfaceAndStopsAtLines) {
  DrawingRun r;
  // A line across the picture divides it; the fill starts in a corner.
  r.Run(On_Picture("2D_LINE 50,0,50,104\n2D_FLOOD 0,0,255,0,0\n2D_FLOOD 500,500,0,255,0"));
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Pixel(1, 0, 104), Red);
  EXPECT_EQ(r.Pixel(1, 49, 0), Red);
  EXPECT_EQ(r.Pixel(1, 50, 50), Black);
  EXPECT_EQ(r.Pixel(1, 51, 50), White);
  EXPECT_EQ(r.Pixel(1, 104, 104), White);
  // A fill outside the surface fills nothing but still takes the brush colour.
  EXPECT_EQ(r.Surface_Of(1).Brush.Colour, qRgb(0, 255, 0));
}

TEST(FloodFill, SameColourChangesNothingButTheBrushAndAFailedFillNotEvenThat) {
  DrawingRun r;
  r.Run(On_Picture("2D_FLOOD 5,5,255,255,255\n2D_RECTANGLE 10,10,12,12"));
  EXPECT_EQ(r.Pattern(1, 9, 9, 13, 13, White), "#####/#...#/#.#.#/#...#/#####");
  DrawingRun f;
  f.Run(On_Picture("2D_FILL_COLOR 1,2,3\n2D_FLOOD 5,5,0,0,256"));
  EXPECT_EQ(f.Error(), 75);
  EXPECT_EQ(f.Surface_Of(1).Brush.Colour, qRgb(1, 2, 3));
}

TEST(FloodFill, AHatchedBrushFillsOnlyItsLines) {
  DrawingRun r;
  r.Run(On_Picture("2D_FILL_VERTICAL\n2D_FLOOD 3,3,255,0,0"));
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Pattern(1, 0, 0, 9, 1, Red), "#.......#./#.......#.");
}

TEST(FloodFill, AFourThousandSquarePictureFillsWithoutRecursion) {
  DrawingRun r;
  // A comb of lines makes one long winding area of sixteen million pixels.
  r.Run(On_Picture(
      "WIDTH 1,4000\nHEIGHT 1,4000\n"
      "DIM X\n"
      "FOR X=10 TO 3990 STEP 20\n"
      "  2D_LINE X,0,X,3990\n"
      "  2D_LINE X+10,10,X+10,3999\n"
      "NEXT X\n"
      "2D_FLOOD 0,0,255,0,0"));
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Pixel(1, 3999, 3999), Red);
  EXPECT_EQ(r.Pixel(1, 15, 3999), Red);
  EXPECT_EQ(r.Pixel(1, 10, 5), Black);
}

TEST(PictureEffects, TheFormulasOnKnownPixels) {
  struct Case {
    const char* statement;
    int r, g, b;         // the pixel before
    int32_t expected;    // after
  };
  for (const Case& c : {
           Case{"BRIGHTNESS 1,100", 128, 128, 128, Rgb(255, 255, 255)},
           Case{"BRIGHTNESS 1,50", 10, 20, 30, Rgb(20, 30, 40)},      // k 128, m 20, d 10
           Case{"BRIGHTNESS 1,-50", 10, 20, 30, Rgb(0, 10, 20)},      // d -10, clamped at 0
           Case{"BRIGHTNESS 1,-1", 200, 100, 0, Rgb(200, 100, 0)},    // k -2, d -200/256 is 0
           Case{"BRIGHTNESS 1,0", 1, 2, 3, Rgb(1, 2, 3)},
           Case{"CONTRAST 1,127", 127, 0, 255, Rgb(127, 0, 255)},    // 127 stays, the rest clamps
           Case{"CONTRAST 1,10", 100, 127, 200, Rgb(98, 127, 207)},  // k 25: -675/256, 1825/256
           Case{"CONTRAST 1,-100", 0, 127, 255, Rgb(127, 127, 127)}, // k -256
           Case{"GAMMA 1,20", 64, 64, 64, Rgb(89, 89, 89)},         // T[64] 128, k 51, d 25
           Case{"GAMMA 1,-128", 255, 255, 255, Rgb(0, 0, 0)},       // k -327: d -325
           Case{"GAMMA 1,50", 0, 0, 0, Rgb(0, 0, 0)},               // T[0] 0
       }) {
    SCOPED_TRACE(c.statement);
    DrawingRun r;
    r.Run(On_Picture("2D_PEN_COLOR " + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
                     "\n2D_POINT 7,8\n2D_TARGET_IS 0\n" + c.statement));
    ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
    EXPECT_EQ(r.Pixel(1, 7, 8), c.expected);
  }
}

TEST(PictureEffects, Errors) {
  Expect_Errors({
      {"PICTURE 1\nGAMMA 1,128", 141, "2"},
      {"PICTURE 1\nCONTRAST 1,-128.5", 141, "2"},
      {"BRIGHTNESS 5,200", 141, "1"},  // v is checked before the object
      {"BRIGHTNESS 5,20", 51, "1"},
      {"BRIGHTNESS 0,20", 50, "1"},
      {"FORM 1\nBRIGHTNESS 1,20", 50, "2"},
      {"BRIGHTNESS 36,20", 47, "1"},
      {"BRIGHTNESS Q,20", 46, "1"},
      {"PICTURE 1\nBRIGHTNESS 1,Q", 29, "2"},
  });
}

TEST(ImageCopies, CopyMakesTheBufferAndPasteReproducesIt) {
  DrawingRun r;
  r.Run(On_Picture(
      "IMAGE 2\n"
      "2D_PEN_COLOR 255,0,0\n"
      "2D_POINT 10,10\n2D_POINT 59,39\n2D_POINT 60,40\n"
      "2D_IMAGE_COPY 2,10,10,60,40\n"
      "2D_FILL_COLOR 0,0,255\n2D_FLOOD 0,0,0,0,255\n"
      "2D_IMAGE_PASTE 2,0,0"));
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Surface_Of(2).Width(), 50);
  EXPECT_EQ(r.Surface_Of(2).Height(), 30);
  EXPECT_EQ(r.Pixel(1, 0, 0), Red);
  EXPECT_EQ(r.Pixel(1, 49, 29), Red);  // (59,39): the last column and row copied
  EXPECT_EQ(r.Pixel(1, 50, 30), Rgb(0, 0, 255));  // beyond the buffer: as it was
  EXPECT_EQ(r.Pixel(1, 1, 1), White);
}

TEST(ImageCopies, AcrossTargetsMirroredAndClippedAtTheEdges) {
  DrawingRun r;
  r.Run(On_Picture(
      "IMAGE 2\nIMAGE 3\n"
      "2D_PEN_COLOR 255,0,0\n2D_POINT 0,0\n"
      "2D_PEN_COLOR 0,255,0\n2D_POINT 3,0\n"
      "2D_IMAGE_COPY 2,4,1,0,0\n"        // corners reversed: mirrored, columns 3 down to 0
      "2D_IMAGE_COPY 3,100,100,110,110\n"  // partly outside the picture
      "2D_TARGET_IS 0\n"
      "2D_IMAGE_PASTE 2,596,476\n"        // FORM0, clipped at its edges
      "2D_IMAGE_PASTE 2,0-2,10"));
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Pixel(0, 596, 476), Rgb(0, 255, 0));
  EXPECT_EQ(r.Pixel(0, 599, 476), Red);
  EXPECT_EQ(r.Pixel(0, 0, 10), White);   // buffer column 2
  EXPECT_EQ(r.Pixel(0, 1, 10), Red);     // buffer column 3
  DrawingSurface& part = r.Surface_Of(3);
  EXPECT_EQ(part.Pixel(4, 4), qRgb(255, 255, 255));
  EXPECT_EQ(part.Pixel(5, 5), qRgb(0, 0, 0));  // beyond the picture: black
}

TEST(ImageCopies, Errors) {
  Expect_Errors({
      {"2D_IMAGE_COPY 2,0,0,1,1", 51, "1"},
      {"2D_IMAGE_COPY 2,Q,0,1,1", 51, "1"},  // the object is checked before the corners
      {"IMAGE 2\n2D_IMAGE_COPY 2,Q,0,1,1", 29, "2"},
      {"2D_IMAGE_COPY Q,0,0,1,1", 29, "1"},
      {"2D_IMAGE_COPY 36,0,0,1,1", 47, "1"},
      {"BUTTON 2\n2D_IMAGE_COPY 2,0,0,1,1", 50, "2"},
      {"IMAGE 2\n2D_IMAGE_COPY 2,0,0,100000,100000", 158, "2"},
      {"2D_IMAGE_PASTE 2,Q,0", 29, "1"},  // the corner is read before the object is checked
      {"2D_IMAGE_PASTE 2,0,0", 51, "1"},
      {"PICTURE 2\n2D_IMAGE_PASTE 2,0,0", 50, "2"},
  });
}

}  // namespace vel::test
