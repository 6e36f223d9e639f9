// The 2D drawing statements pixel by pixel on off-screen pictures: points, lines, polylines,
// the pen's widths and dash styles, rectangles and circles with the brush's styles, the 2D
// target, CLS and 2D_CLEAR, clipping and huge or negative coordinates, and their errors.
#include <gtest/gtest.h>

#include <chrono>

#include "graphics2d/drawing_surface.h"
#include "tests/graphics2d/drawing_platform.h"
#include "tests/support/harness.h"

namespace vel::test {

namespace {

// Runs short BASIC programs on off-screen surfaces and compares the result with small maps of '#'
// and '.', one character per pixel and '/' between rows. Most tests draw on PICTURE 1, which
// On_Picture creates and makes the 2D target, so statements in a test start on the program's third
// line. Error() is checked before the pixels, because a program that stopped early would otherwise
// show up only as a puzzling map. Each new DrawingRun starts with fresh pens, brushes and
// surfaces.
constexpr int32_t Red = Rgb(255, 0, 0), Blue = Rgb(0, 0, 255), Green = Rgb(0, 255, 0), White = Rgb(255, 255, 255);

// A PICTURE 1 as 2D target, then the statements.
std::string On_Picture(const std::string& statements) { return "PICTURE 1\n2D_TARGET_IS 1\n" + statements; }

}  // namespace

// Both end points of a line belong to it, and a line whose ends coincide colours one pixel, as at
// (8,0).
TEST(Drawing, PointsAndLinesColourExactlyTheirOwnPixels) {
  DrawingRun r;
  r.Run(On_Picture(
      "2D_PEN_COLOR 255,0,0\n"
      "2D_LINE 1,1,6,1\n"
      "2D_LINE 1,3,4,6\n"
      "2D_POINT 7,7\n"
      "2D_LINE 8,0,8,0"));
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Pattern(1, 0, 0, 8, 7, Red),
            "........#/"
            ".######../"
            "........./"
            ".#......./"
            "..#....../"
            "...#...../"
            "....#..../"
            ".......#.");
  // A shallow line: one pixel per column, the rows rounded from the exact line.
  DrawingRun s;
  s.Run(On_Picture("2D_PEN_COLOR 0,0,255\n2D_LINE 4,2,0,0"));
  // The exact rows for x = 0 to 4 are 0, 0.5, 1, 1.5 and 2; the halves at x = 1 and x = 3 go to
  // rows 1 and 2. The line is given from right to left, so the result also fixes the rounding for
  // that direction.
  EXPECT_EQ(s.Pattern(1, 0, 0, 4, 2, Blue), "#..../.##../...##");
}

TEST(Drawing, PolylinesStartWherePolyFromOrTheLastLineLeftOff) {
  DrawingRun r;
  r.Run(On_Picture(
      "2D_PEN_COLOR 255,0,0\n"
      "2D_POLY_FROM 0,0\n"
      "2D_POLY_TO 3,0\n"
      "2D_POLY_TO 3,2\n"
      "2D_POLY_FROM 9,9\n"
      "2D_LINE 0,4,2,4\n"  // ignores the earlier position
      "2D_POLY_TO 2,6"));  // continues from the line's end
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  // The stroke in column 2, rows 4 to 6, shows that 2D_LINE moved the polyline position to its own
  // end (2,4). Had 2D_POLY_FROM 9,9 still counted, the last stroke would have started there.
  EXPECT_EQ(r.Pattern(1, 0, 0, 4, 6, Red), "####./...#./...#./...../###../..#../..#..");
  // 2D_POLY_FROM only sets a position and colours nothing.
  EXPECT_EQ(r.Pixel(1, 9, 9), White);
}

TEST(Drawing, PenWidthsDrawRoundPensAndPointsStayOnePixel) {
  DrawingRun r;
  r.Run(On_Picture(
      "2D_PEN_COLOR 255,0,0\n"
      "2D_PEN_WIDTH 3\n"
      "2D_LINE 2,2,2,2\n"
      "2D_PEN_WIDTH 4\n"
      "2D_LINE 10,2,10,2\n"
      "2D_POINT 20,2"));
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  // Width 3 is a full 3 by 3 square centred on (2,2).
  EXPECT_EQ(r.Pattern(1, 0, 0, 4, 4, Red), "...../.###./.###./.###./.....");
  // Width 4 has no centre pixel: around (10,2) it covers columns 9 to 12 and rows 1 to 4, one
  // pixel before the point and two after it, with the four corners left out.
  EXPECT_EQ(r.Pattern(1, 8, 0, 13, 5, Red), "....../..##../.####./.####./..##../......");
  // The pen is still 4 wide here, yet the point colours only (20,2).
  EXPECT_EQ(r.Pattern(1, 19, 1, 21, 3, Red), ".../.#./...");
}

TEST(Drawing, EveryPenStyleHasItsDashes) {
  struct Case {
    const char* style;
    const char* row;  // x = 0..30 of a line from (0,0) to (30,0)
  };
  // The rows spell out the run lengths in pixels: dash is 18 on and 6 off, dot 3 and 3, dash-dot
  // 9, 6, 3, 6, and dash-dot-dot 9, 3, 3, 3, 3, 3. A line of 31 pixels is long enough to show each
  // pattern starting again at x = 24.
  for (const Case& c : {
           Case{"2D_PEN_SOLID", "###############################"},
           Case{"2D_PEN_DASH", "##################......#######"},
           Case{"2D_PEN_DOT", "###...###...###...###...###...#"},
           Case{"2D_PEN_DASH_DOT", "#########......###......#######"},
           Case{"2D_PEN_DASH_DOT_DOT", "#########...###...###...#######"},
       }) {
    SCOPED_TRACE(c.style);
    DrawingRun r;
    // The dash style is set first so that 2D_PEN_SOLID has something to undo; without it that case
    // would pass even if the statement did nothing.
    r.Run(On_Picture(std::string("2D_PEN_DASH\n") + c.style + "\n2D_PEN_COLOR 0,0,255\n2D_LINE 0,0,30,0"));
    ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
    EXPECT_EQ(r.Pattern(1, 0, 0, 30, 0, Blue), c.row);
  }
  // Wider pens stretch the pattern by their width.
  DrawingRun w;
  w.Run(On_Picture("2D_PEN_DOT\n2D_PEN_WIDTH 2\n2D_PEN_COLOR 0,0,255\n2D_LINE 0,1,15,1"));
  // Width 2 doubles the dots to 6 steps on and 6 off. Steps 0 to 5 are drawn, and each colours its
  // own column and the next, so the first run is columns 0 to 6. The gap shrinks to columns 7 to
  // 11, and the next run starts at 12.
  EXPECT_EQ(w.Pattern(1, 0, 1, 15, 1, Blue), "#######.....####");  // each step a 2-pixel pen
}

TEST(Drawing, RectanglesFillWithTheBrushAndOutlineWithThePen) {
  DrawingRun r;
  r.Run(On_Picture(
      "2D_PEN_COLOR 0,0,255\n"
      "2D_FILL_COLOR 0,255,0\n"
      "2D_RECTANGLE 5,4,1,1"));  // corners in any order
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  // Both corners lie on the outline: columns 1 to 5 and rows 1 to 4 are blue around the edge, and
  // the brush gets only the inside, columns 2 to 4 and rows 2 to 3.
  EXPECT_EQ(r.Pattern(1, 0, 0, 6, 5, Blue), "......./.#####./.#...#./.#...#./.#####./.......");
  EXPECT_EQ(r.Pattern(1, 0, 0, 6, 5, Green), "......./......./..###../..###../......./.......");
}

TEST(Drawing, EveryHatchDrawsOnlyItsLinesAndLeavesThePixelsBetween) {
  struct Case {
    const char* style;
    const char* area;  // x, y = 0..8
  };
  // The hatch lines repeat every 8 pixels, so an area of 9 by 9 shows a line at 0 and the next at
  // 8.
  for (const Case& c : {
           Case{"2D_FILL_HORIZONTAL", "#########/........./........./........./........./........./........./........./#########"},
           Case{"2D_FILL_VERTICAL", "#.......#/#.......#/#.......#/#.......#/#.......#/#.......#/#.......#/#.......#/#.......#"},
           Case{"2D_FILL_DIAGONAL_DOWN", "#.......#/.#......./..#....../...#...../....#..../.....#.../......#../.......#./#.......#"},
           Case{"2D_FILL_DIAGONAL_UP", "#.......#/.......#./......#../.....#.../....#..../...#...../..#....../.#......./#.......#"},
           Case{"2D_FILL_CROSS", "#########/#.......#/#.......#/#.......#/#.......#/#.......#/#.......#/#.......#/#########"},
           Case{"2D_FILL_DIAGONAL_CROSS", "#.......#/.#.....#./..#...#../...#.#.../....#..../...#.#.../..#...#../.#.....#./#.......#"},
       }) {
    SCOPED_TRACE(c.style);
    DrawingRun r;
    // Red everywhere first; the hatch then colours only its lines green.
    r.Run(On_Picture(std::string("2D_PEN_COLOR 255,0,0\n2D_FILL_COLOR 255,0,0\n2D_RECTANGLE 0,0,30,30\n") +
                     "2D_FILL_COLOR 0,255,0\n" + c.style + "\n2D_RECTANGLE -1,-1,20,20"));
    ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
    // The rectangle starts at (-1,-1), which puts its red outline outside the area read; what is
    // seen here comes from the brush alone.
    EXPECT_EQ(r.Pattern(1, 0, 0, 8, 8, Green), c.area);
    // Pixel (1,2) lies between the lines in all six hatches, so it must keep the red of the first
    // rectangle.
    EXPECT_EQ(r.Pixel(1, 1, 2), Red);
  }
}

TEST(Drawing, CirclesAreRoundOutlinesAroundTheirBrush) {
  DrawingRun r;
  r.Run(On_Picture("2D_PEN_COLOR 255,0,0\n2D_FILL_COLOR 0,255,0\n2D_CIRCLE 10,10,3\n2D_CIRCLE 30,30,-3\n2D_CIRCLE 50,5,0"));
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  // Radius 3 spans 7 pixels, the centre and 3 on each side, so a circle around (10,10) is read
  // from 7 to 13.
  const char* ring = "..###../.#...#./#.....#/#.....#/#.....#/.#...#./..###..";
  EXPECT_EQ(r.Pattern(1, 7, 7, 13, 13, Red), ring);
  EXPECT_EQ(r.Pattern(1, 27, 27, 33, 33, Red), ring);  // a negative radius is its size
  EXPECT_EQ(r.Pattern(1, 7, 7, 13, 13, Green), "......./..###../.#####./.#####./.#####./..###../.......");
  // Radius 0 still colours the centre pixel.
  EXPECT_EQ(r.Pattern(1, 49, 4, 51, 6, Red), ".../.#./...");
  // Dashes run round the outline.
  DrawingRun d;
  d.Run(On_Picture("2D_PEN_DOT\n2D_PEN_COLOR 255,0,0\n2D_CIRCLE 10,10,3"));
  // The ring has 16 pixels. Counted clockwise from the top centre, 3 are drawn and 3 skipped in
  // turn, and the last one, just left of the top, falls in a gap.
  EXPECT_EQ(d.Pattern(1, 7, 7, 13, 13, Red), "...##../.#...#./#....../#....../......./.....#./...##..");
}

TEST(Drawing, ShapesAreClippedAtTheEdgesAndHugeCoordinatesCostNoMoreThanTheSurface) {
  DrawingRun r;
  // The clock starts before the program, so the limit covers all the huge shapes together. Walking
  // even one of these lines pixel by pixel would take four thousand million steps; the work has to
  // be cut down to the 105 by 105 surface first.
  const auto start = std::chrono::steady_clock::now();
  r.Run(On_Picture(
      "2D_PEN_WIDTH 20\n"
      "2D_RECTANGLE -2000000000,-2000000000,2000000000,2000000000\n"
      "2D_PEN_WIDTH 1\n"
      "2D_PEN_COLOR 255,0,0\n"
      "2D_CIRCLE 52,2000000000,1999999990\n"
      "2D_LINE -2000000000,5,2000000000,5\n"
      "2D_LINE 3,-100000000000000000000,3,100000000000000000000\n"  // beyond 64 bits: 0
      "2D_POINT -1,-1\n"
      "2D_POINT 105,0"));
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The line at y = 5 must reach both edge columns, 0 and 104, although its ends lie far outside.
  EXPECT_EQ(r.Pixel(1, 0, 5), Red);
  EXPECT_EQ(r.Pixel(1, 104, 5), Red);
  EXPECT_EQ(r.Pixel(1, 3, 0), Red);  // the second line rounded to (3,0)-(3,0)
  // Neither the rectangle's 20-pixel outline nor the points just off the surface may leave a mark
  // inside.
  EXPECT_EQ(r.Pixel(1, 0, 0), White);
  // The centre is at y = 2000000000 and the radius is 1999999990, so the top is exactly row 10. An
  // error of one in the arithmetic would colour row 9 or 11 instead.
  EXPECT_EQ(r.Pixel(1, 52, 10), Red);  // the top of the huge circle
  EXPECT_EQ(r.Pixel(1, 52, 9), White);
  EXPECT_EQ(r.Pixel(1, 52, 11), White);
}

TEST(Drawing, TheTargetIsFormZeroAFormOrAPicture) {
  DrawingRun r;
  r.Run("FORM 2\nPICTURE 3\n"
        "2D_PEN_COLOR 255,0,0\n2D_POINT 1,1\n"         // FORM0, the default target
        "2D_TARGET_IS 2\n2D_PEN_COLOR 0,0,255\n2D_POINT 2,2\n"
        "2D_TARGET_IS 3\n2D_POINT 3,3\n"                // pens belong to their surfaces
        "2D_TARGET_IS 0\n2D_POINT 4,4");
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Pixel(0, 1, 1), Red);
  // Returning to target 0 finds its pen still red, although a blue pen was set on FORM 2 in
  // between.
  EXPECT_EQ(r.Pixel(0, 4, 4), Red);
  EXPECT_EQ(r.Pixel(2, 2, 2), Blue);
  EXPECT_EQ(r.Pixel(3, 3, 3), 0);  // black: the picture's own pen
  // FORM0 shows its background colour where nothing is drawn.
  EXPECT_EQ(r.Pixel(0, 10, 10), Rgb(212, 208, 200));
  EXPECT_EQ(r.Number("NUMBER_2D_TARGET"), 0);
}

TEST(Drawing, ClsAnd2DClearClearTheTargetAndThePrintPosition) {
  DrawingRun r;
  r.Run(On_Picture(
      "2D_PEN_COLOR 255,0,0\n2D_PEN_DASH\n2D_LINE 0,0,50,0\n"
      "PRINT_LOCATE 30,40\n"
      "2D_CLEAR\n"
      "2D_TARGET_IS 0\n2D_POINT 5,5\nCLS"));
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  // All 51 pixels of the dashed line must be white again; a clear that drew with the current pen
  // would leave gaps.
  EXPECT_EQ(r.Pattern(1, 0, 0, 50, 0, White), std::string(51, '#'));  // whatever the pen's style
  // CLS makes the window's image transparent again, so the point gives way to the background
  // colour.
  EXPECT_EQ(r.Pixel(0, 5, 5), Rgb(212, 208, 200));
  EXPECT_EQ(r.In().print.X, 0);
  EXPECT_EQ(r.In().print.Y, 0);
  // The pen keeps its colour, width and style.
  EXPECT_EQ(r.Surface_Of(1).Pen.Colour, qRgb(255, 0, 0));
  EXPECT_EQ(r.Surface_Of(1).Pen.Style, PenStyle::Dash);
}

TEST(Drawing, ColorPixelFunctionsCheckObjectAndCoordinates) {
  DrawingRun r;
  // BUTTON 2 is there only for the last error case, an object that exists but has no pixels to
  // read.
  r.Run("PICTURE 1\nBUTTON 2\n2D_TARGET_IS 1\n2D_PEN_COLOR 10,20,30\n2D_POINT 4,5");
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  EXPECT_EQ(r.Number("COLOR_PIXEL_RED(1,4,5)"), 10);
  EXPECT_EQ(r.Number("COLOR_PIXEL_GREEN(1,4.4,5)"), 20);
  EXPECT_EQ(r.Number("COLOR_PIXEL_BLUE(1,3.5,5)"), 30);  // 3.5 rounds to 4
  EXPECT_EQ(r.Number("COLOR_PIXEL_RED(1,0,0)"), 255);
  // Past the right edge the function answers white instead of failing; only negative coordinates
  // are errors.
  EXPECT_EQ(r.Number("COLOR_PIXEL_RED(1,500,0)"), 255);  // beyond the picture
  // 0-0.2 would round to 0 but is refused, so the sign is tested before rounding. The object
  // number is checked too: out of range, not created and wrong kind each have their own message.
  for (const auto& [call, detail] : std::initializer_list<std::pair<const char*, const char*>>{
           {"COLOR_PIXEL_RED(0,0-1,0)", "Function call with negative value"},
           {"COLOR_PIXEL_RED(1,0,0-0.2)", "Function call with negative value"},
           {"COLOR_PIXEL_RED(-1,0,0)", "OBJECT number out of range"},
           {"COLOR_PIXEL_RED(7,0,0)", "OBJECT does not exist (not created)"},
           {"COLOR_PIXEL_RED(2,0,0)", "Not successful function for this kind of OBJECT"},
       }) {
    SCOPED_TRACE(call);
    r.Number(call);
    EXPECT_TRUE(r.In().eval.Evaluation_Failed);
    EXPECT_EQ(r.In().eval.Evaluation_Detail, detail);
  }
}

TEST(Drawing, ErrorsOfTheDrawingStatements) {
  Expect_Errors({
      {"BUTTON 1\n2D_TARGET_IS 1", 50, "2"},
      {"2D_TARGET_IS 36", 47, "1"},
      {"2D_TARGET_IS -1", 47, "1"},
      {"2D_TARGET_IS 5", 51, "1"},
      {"2D_TARGET_IS Q", 46, "1"},
      {"2D_PEN_WIDTH 0.6", 74, "1"},
      {"2D_PEN_WIDTH 20.4", 74, "1"},
      {"2D_PEN_WIDTH 1\n2D_PEN_WIDTH 20\n2D_PEN_WIDTH 21", 74, "3"},
      {"2D_PEN_COLOR 255,255,256", 75, "1"},
      {"2D_PEN_COLOR -1,Q,0", 75, "1"},   // the first component fails before the second evaluates
      {"2D_FILL_COLOR 0,Q,0", 29, "1"},
      {"2D_FLOOD 1,1,0,0,256", 75, "1"},
      {"2D_LINE 1,2,3", 24, "1"},
      {"2D_POINT Q,1", 29, "1"},
      {"IMAGE 1\n2D_TARGET_IS 1", 50, "2"},
  });
  // A refused target leaves the target as it was.
  auto r = Run_Program("DIM T\nLABEL E\nPICTURE 1\nBUTTON 2\n2D_TARGET_IS 1\nON_ERROR_GOTO E\n2D_TARGET_IS 2\nE:\nT=NUMBER_2D_TARGET");
  // The failing statement jumps to E, where T takes the target number: still 1, not 2.
  EXPECT_EQ(r->Real("T"), 1);
}

}  // namespace vel::test
