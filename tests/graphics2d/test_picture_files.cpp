// Picture files: BMP and JPEG fixtures made here, loaded into sprites, pictures, scenes and
// image buffers; corrupt, truncated, zero-size and huge-dimension files refused with a reason,
// quickly and without a large allocation.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "graphics2d/graphics2d.h"
#include "graphics2d/picture_files.h"
#include "tests/graphics2d/drawing_platform.h"
#include "tests/graphics2d/jpeg_fixture.h"
#include "tests/support/harness.h"

namespace vel::test {

namespace {

// Builds small BMP and JPEG files in memory, decodes them directly or writes them to scratch files
// for BASIC statements to load, and checks the resulting pixels. Bad files are made by patching
// bytes of a good one, so each differs from a readable file in one respect. BMP numbers are stored
// low byte first, which the two Put helpers take care of; they overwrite bytes in place, so the
// string must already be long enough.
void Put16(std::string& b, size_t at, uint32_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
// The low half comes first: 100000 is 0x186A0 and is stored as A0 86 01 00.
void Put32(std::string& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// A 24-bit BMP, rows stored bottom-up with their padding; pixels given top row first.
std::string Bmp24(int w, int h, const std::vector<QRgb>& pixels) {
  // BMP rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes and are stored in 12, 1
  // pixel takes 3 and is stored in 4.
  const int stride = (w * 3 + 3) / 4 * 4;
  // The 54 bytes are the 14-byte file header and the 40-byte information header. Fields not
  // written below stay zero, which among others means no compression.
  std::string b(54 + static_cast<size_t>(stride) * h, '\0');
  b[0] = 'B', b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  // The fields from here on are the offset of the pixels, the size of the second header, width,
  // height, one plane and 24 bits a pixel.
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(w));
  Put32(b, 22, static_cast<uint32_t>(h));
  Put16(b, 26, 1);
  Put16(b, 28, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb p = pixels[static_cast<size_t>(y * w + x)];
      // The first row given is stored last: in a 3 by 3 picture, pixel (0,0) goes to 54 + 2 * 12 =
      // 78.
      const size_t at = 54 + static_cast<size_t>(h - 1 - y) * stride + static_cast<size_t>(x) * 3;
      b[at] = static_cast<char>(qBlue(p)), b[at + 1] = static_cast<char>(qGreen(p)), b[at + 2] = static_cast<char>(qRed(p));
    }
  return b;
}

// The length is passed explicitly because JPEG data may contain zero bytes, where a C string would
// end.
std::string Jpeg() { return std::string(reinterpret_cast<const char*>(Red_Blue_Jpeg), sizeof Red_Blue_Jpeg); }

std::string Write(const std::string& name, const std::string& bytes) {
  const std::string path = Scratch_Path(name);
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before its path is used. Binary mode keeps newline bytes unchanged.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// A ring: black centre pixel in a 3 by 3 red square with a green corner.
std::string Ring_Bmp() {
  const QRgb R = qRgb(255, 0, 0), K = qRgb(0, 0, 0), G = qRgb(0, 255, 0);
  return Bmp24(3, 3, {G, R, R, R, K, R, R, R, R});
}

// JPEG is lossy, so colours are compared with a tolerance of 8 in each channel instead of exactly.
bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 && std::abs(qBlue(a) - qBlue(b)) <= 8;
}

}  // namespace

TEST(PictureFiles, BmpAndJpegDecodeToTheirPixels) {
  std::string why;
  const QImage bmp = Decode_Picture(Ring_Bmp(), why);
  ASSERT_FALSE(bmp.isNull()) << why;
  EXPECT_EQ(bmp.format(), QImage::Format_RGB32);
  EXPECT_EQ(bmp.size(), QSize(3, 3));
  EXPECT_EQ(bmp.pixel(0, 0), qRgb(0, 255, 0));
  EXPECT_EQ(bmp.pixel(1, 1), qRgb(0, 0, 0));
  EXPECT_EQ(bmp.pixel(2, 2), qRgb(255, 0, 0));
  const QImage jpeg = Decode_Picture(Jpeg(), why);
  ASSERT_FALSE(jpeg.isNull()) << why;
  EXPECT_EQ(jpeg.size(), QSize(8, 8));
  EXPECT_TRUE(Near(jpeg.pixel(1, 4), qRgb(255, 0, 0)));
  EXPECT_TRUE(Near(jpeg.pixel(6, 4), qRgb(0, 0, 255)));
  // A top-down BMP (negative height) reads the same way up.
  std::string top_down = Bmp24(1, 2, {qRgb(255, 0, 0), qRgb(0, 0, 255)});
  // The stored bytes hold blue first, as the bottom row. A negative height declares the first
  // stored row to be the top one, so the same bytes now read blue above red.
  Put32(top_down, 22, static_cast<uint32_t>(-2));
  const QImage flipped = Decode_Picture(top_down, why);
  ASSERT_FALSE(flipped.isNull()) << why;
  EXPECT_EQ(flipped.pixel(0, 0), qRgb(0, 0, 255));
}

TEST(PictureFiles, BadFilesAreRefusedWithAReasonWithoutAHugeAllocation) {
  const std::string bmp = Ring_Bmp(), jpeg = Jpeg();
  std::string huge_bmp = bmp, zero_bmp = bmp, odd_depth = bmp, huge_jpeg = jpeg, zero_jpeg = jpeg;
  Put32(huge_bmp, 18, 100000), Put32(huge_bmp, 22, 100000);
  Put32(zero_bmp, 18, 0);
  Put16(odd_depth, 28, 7);
  // The frame header (FF C0) holds the height and width, big-endian.
  const size_t sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  // After the two marker bytes come a 2-byte length and a 1-byte precision, so the height is at 5
  // and 6 and the width at 7 and 8. 0xEA60 is 60000.
  huge_jpeg[sof + 5] = huge_jpeg[sof + 7] = '\xEA';  // 60000 by 60000
  huge_jpeg[sof + 6] = huge_jpeg[sof + 8] = '\x60';
  zero_jpeg[sof + 5] = zero_jpeg[sof + 6] = '\0';
  std::string corrupt_jpeg = jpeg;
  // The second half is overwritten except for the last two bytes, so the file still ends as before
  // and only the data in between is bad.
  for (size_t i = jpeg.size() / 2; i < jpeg.size() - 2; ++i) corrupt_jpeg[i] = '\xFF';
  struct Case {
    const char* name;
    std::string bytes;
  };
  const auto start = std::chrono::steady_clock::now();
  for (const Case& c : {
           Case{"empty", ""},
           Case{"not a picture", "hello"},
           Case{"BMP header only", bmp.substr(0, 20)},
           Case{"BMP rows cut", bmp.substr(0, bmp.size() - 5)},
           Case{"BMP of 100000 by 100000", huge_bmp},
           Case{"BMP of width 0", zero_bmp},
           Case{"BMP of 7 bits a pixel", odd_depth},
           Case{"JPEG cut", jpeg.substr(0, jpeg.size() / 2)},
           Case{"JPEG marker only", jpeg.substr(0, 3)},
           Case{"JPEG of 60000 by 60000", huge_jpeg},
           Case{"JPEG of height 0", zero_jpeg},
           Case{"JPEG with its data overwritten", corrupt_jpeg},
       }) {
    SCOPED_TRACE(c.name);
    // A fresh string for each case, so that a reason left by the previous file cannot satisfy the
    // check below.
    std::string why;
    EXPECT_TRUE(Decode_Picture(c.bytes, why).isNull());
    EXPECT_FALSE(why.empty());
  }
  // The limit covers all the cases together. At 4 bytes a pixel, 100000 by 100000 would need 40
  // GB, so the size has to be refused from the header, before any image is made.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(PictureFiles, SpriteFileLoadReadsBmpAndJpegFiles) {
  const std::string ring = Write("ring.bmp", Ring_Bmp());
  const std::string jpeg = Write("red_blue.jpg", Jpeg());
  // The name ends in .bmp but the content is plain text, so the load has to fail on the content.
  const std::string text = Write("notes.bmp", "not a picture");
  DrawingRun r;
  r.Run("SCENE2D 1\nCOLOR 1,0,0,255\nSPRITE 1\nSPRITE 2\n"
        "SPRITE_FILE_LOAD 1,\"" + ring + "\"\nSPRITE_POSITION 1,10,10\n"
        "SPRITE_FILE_LOAD 2,\"" + jpeg + "\"\nSPRITE_POSITION 2,20,0\n"
        "SPRITE_FILE_LOAD 2,\"" + text + "\"");
  EXPECT_EQ(r.Error(), 99);
  EXPECT_EQ(r.In().err.Last_Line, "9");
  DrawingSurface& scene = r.Surface_Of(1);
  EXPECT_EQ(*scene.Pixel(10, 10), qRgb(0, 255, 0));
  // Sprite 1 is placed at (10,10), so its centre is at (11,11), where the scene's blue must show
  // through.
  EXPECT_EQ(*scene.Pixel(11, 11), qRgb(0, 0, 255));  // the black centre is transparent
  EXPECT_EQ(*scene.Pixel(12, 12), qRgb(255, 0, 0));
  // The failed load left sprite 2's picture and place as they were.
  EXPECT_EQ(r.Number("SPRITE_WIDTH(2)"), 8);
  EXPECT_EQ(r.Number("SPRITE_X_POSITION(2)"), 20);
  EXPECT_TRUE(Near(*scene.Pixel(21, 3), qRgb(255, 0, 0)));
  EXPECT_TRUE(Near(*scene.Pixel(26, 3), qRgb(0, 0, 255)));
}

TEST(PictureFiles, PicturesScenesAndImagesTakeLoadedPictures) {
  const std::string ring = Write("ring.bmp", Ring_Bmp());
  DrawingRun r;
  r.Run("PICTURE 1\nSCENE2D 2\nIMAGE 3");
  ASSERT_EQ(r.Error(), 0) << r.In().err.Last_Composed;
  // The loader is called directly, without a BASIC statement, on three kinds of object, each of
  // which places the picture differently.
  Load_Object_Picture(r.In(), 1, ring);
  Load_Object_Picture(r.In(), 2, ring);
  Load_Object_Picture(r.In(), 3, ring);
  // Here the black centre is drawn as black; it is transparent only in a sprite.
  EXPECT_EQ(r.Pixel(1, 1, 1), 0);               // drawn at 0,0 over the picture...
  EXPECT_EQ(r.Pixel(1, 50, 50), Rgb(255, 255, 255));
  EXPECT_EQ(r.Surface_Of(1).Width(), 105);      // ...which keeps its size
  // Centred on the 200 by 200 scene: its left and top are (200 - 3) / 2.
  EXPECT_EQ(*r.Surface_Of(2).Pixel(98, 98), qRgb(0, 255, 0));
  EXPECT_EQ(*r.Surface_Of(2).Pixel(100, 100), qRgb(255, 0, 0));
  EXPECT_EQ(*r.Surface_Of(2).Pixel(101, 100), qRgb(0, 0, 0));  // the scene's colour
  // An image buffer takes the size of the loaded picture, unlike the PICTURE above.
  EXPECT_EQ(r.Surface_Of(3).Width(), 3);
}

}  // namespace vel::test
