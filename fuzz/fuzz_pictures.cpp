// Fuzz target: arbitrary bytes given to the BMP and the JPEG decoder; each must either decode
// a picture within the size limits or refuse the bytes, without a fault or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "graphics2d/picture_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (auto decode : {vel::Decode_Bmp, vel::Decode_Jpeg}) {
    std::string why;
    const QImage picture = decode(bytes, why);
    if (picture.isNull()) continue;
    // A decoded picture is opaque 32-bit, within the limits, and every row is readable.
    if (picture.format() != QImage::Format_RGB32 || picture.width() > vel::Max_Picture_Side ||
        picture.height() > vel::Max_Picture_Side)
      std::abort();
    uint32_t sum = 0;
    for (int y = 0; y < picture.height(); ++y) sum += picture.constScanLine(y)[0];
    (void)sum;
  }
  return 0;
}
