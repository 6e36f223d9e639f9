// Picture files: BMP and JPEG bytes decoded into opaque 32-bit pictures, with the limits that
// keep a hostile or broken file from taking the machine's memory.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>

namespace vel {

// Largest picture accepted: each side, and the pixel count (128 MiB at 4 bytes a pixel).
inline constexpr int64_t Max_Picture_Side = 16384;
inline constexpr int64_t Max_Picture_Pixels = int64_t{32} * 1024 * 1024;

enum class PictureFormat { Unknown, Bmp, Jpeg };

// The format by the file's first bytes ("BM", or the JPEG start-of-image marker).
PictureFormat Sniff_Picture(std::string_view bytes);

// Each decoder gives an opaque picture in QImage::Format_RGB32, or a null image with the
// reason in `why` (for logs and tests; programs see their statement's error).
QImage Decode_Bmp(std::string_view bytes, std::string& why);
QImage Decode_Jpeg(std::string_view bytes, std::string& why);
// By content: BMP or JPEG, whatever the file's name says.
QImage Decode_Picture(std::string_view bytes, std::string& why);

}  // namespace vel
