// Picture files: the BMP header checked before Qt's reader sees the data, and JPEG decoded by
// libjpeg with an error manager that returns instead of ending the process.
#include "graphics2d/picture_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace vel {

namespace {

uint32_t Le16(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
uint32_t Le32(std::string_view b, size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }

bool Size_Allowed(int64_t w, int64_t h, std::string& why) {
  if (w <= 0 || h <= 0) {
    why = "the picture has no pixels";
    return false;
  }
  if (w > Max_Picture_Side || h > Max_Picture_Side || w * h > Max_Picture_Pixels) {
    why = "the picture is too large";
    return false;
  }
  return true;
}

// The header of a BMP file: its size fields and, for uncompressed rows, that the rows are all
// there. Qt's reader then decodes a file whose memory needs are known and bounded.
bool Check_Bmp_Header(std::string_view b, std::string& why) {
  constexpr size_t File_Header = 14;
  if (b.size() < File_Header + 12 || b[0] != 'B' || b[1] != 'M') {
    why = "not a BMP file";
    return false;
  }
  const uint64_t data_at = Le32(b, 10);
  const uint32_t info = Le32(b, 14);
  int64_t w = 0, h = 0;
  uint32_t bpp = 0, compression = 0;
  if (info == 12) {
    w = Le16(b, 18);
    h = Le16(b, 20);
    bpp = Le16(b, 24);
  } else if (info >= 40 && info <= 124) {
    if (b.size() < File_Header + 40) {
      why = "the BMP header is truncated";
      return false;
    }
    w = static_cast<int32_t>(Le32(b, 18));
    h = static_cast<int32_t>(Le32(b, 22));
    if (h < 0) h = -h;  // rows stored top-down
    bpp = Le16(b, 28);
    compression = Le32(b, 30);
  } else {
    why = "unknown BMP header";
    return false;
  }
  if (!Size_Allowed(w, h, why)) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
    why = "unsupported BMP pixel depth";
    return false;
  }
  const bool rle = (compression == 1 && bpp == 8) || (compression == 2 && bpp == 4);
  const bool plain = compression == 0 || compression == 3 || compression == 6;
  if (!rle && !plain) {
    why = "unsupported BMP compression";
    return false;
  }
  if (data_at < File_Header + info || data_at > b.size()) {
    why = "the BMP file is truncated";
    return false;
  }
  if (plain) {
    const uint64_t stride = ((static_cast<uint64_t>(w) * bpp + 31) / 32) * 4;
    if (stride * static_cast<uint64_t>(h) > b.size() - data_at) {
      why = "the BMP file is truncated";
      return false;
    }
  }
  return true;
}

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to
// the decoder with the message kept.
struct JpegErrors {
  jpeg_error_mgr Base;
  std::jmp_buf Back;
  char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Jpeg_Error_Exit(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, e->Message);
  std::longjmp(e->Back, 1);
}

// Warnings are not printed: standard error belongs to the program's own messages.
void Jpeg_Quiet(j_common_ptr) {}

// The memory source would pad a truncated file with an end marker and show grey rows; a
// picture that is not all there is refused instead.
boolean Jpeg_No_More_Data(j_decompress_ptr info) {
  ERREXIT(info, JERR_INPUT_EOF);
  return FALSE;
}

// Adobe CMYK (stored inverted) to RGB.
void Cmyk_Row_To_Rgb32(const unsigned char* in, uint32_t* out, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x, in += 4) {
    const uint32_t k = in[3];
    const uint32_t r = in[0] * k / 255, g = in[1] * k / 255, b = in[2] * k / 255;
    out[x] = 0xFF000000u | r << 16 | g << 8 | b;
  }
}

// Memory libjpeg may take for one picture (progressive pictures keep all coefficients).
constexpr long Jpeg_Memory_Limit = 512L * 1024 * 1024;

}  // namespace

PictureFormat Sniff_Picture(std::string_view b) {
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return PictureFormat::Bmp;
  if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
      static_cast<unsigned char>(b[2]) == 0xFF)
    return PictureFormat::Jpeg;
  return PictureFormat::Unknown;
}

QImage Decode_Bmp(std::string_view bytes, std::string& why) {
  if (!Check_Bmp_Header(bytes, why)) return {};
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  QImage picture;
  if (!reader.read(&picture) || picture.isNull()) {
    why = "the BMP file cannot be decoded";
    return {};
  }
  return picture.convertToFormat(QImage::Format_RGB32);
}

namespace {

// What the JPEG decoder builds, owned by its caller so that the error jump back into the
// decoder leaves every object with a defined value and a destructor that still runs.
struct JpegJob {
  QImage Picture;
  std::vector<unsigned char> Cmyk_Row;
  std::string Why;
};

bool Decode_Jpeg_Into(std::string_view bytes, JpegJob& job) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  std::memset(&info, 0, sizeof info);
  info.err = jpeg_std_error(&errors.Base);
  errors.Base.error_exit = Jpeg_Error_Exit;
  errors.Base.output_message = Jpeg_Quiet;
  errors.Message[0] = '\0';
  if (setjmp(errors.Back) != 0) {
    jpeg_destroy_decompress(&info);
    job.Why = std::string("JPEG: ") + errors.Message;
    return false;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = Jpeg_Memory_Limit;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  info.src->fill_input_buffer = Jpeg_No_More_Data;
  jpeg_read_header(&info, TRUE);
  if (!Size_Allowed(info.image_width, info.image_height, job.Why)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  job.Picture = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
  if (job.Picture.isNull()) ERREXIT(&info, JERR_OUT_OF_MEMORY);
  if (cmyk) job.Cmyk_Row.resize(size_t{4} * info.output_width);
  while (info.output_scanline < info.output_height) {
    uchar* line = job.Picture.scanLine(static_cast<int>(info.output_scanline));
    JSAMPROW row = cmyk ? job.Cmyk_Row.data() : line;
    jpeg_read_scanlines(&info, &row, 1);
    if (cmyk) Cmyk_Row_To_Rgb32(job.Cmyk_Row.data(), reinterpret_cast<uint32_t*>(line), info.output_width);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

QImage Decode_Jpeg(std::string_view bytes, std::string& why) {
  JpegJob job;
  if (!Decode_Jpeg_Into(bytes, job)) {
    why = job.Why;
    return {};
  }
  return std::move(job.Picture);
}

QImage Decode_Picture(std::string_view bytes, std::string& why) {
  switch (Sniff_Picture(bytes)) {
    case PictureFormat::Bmp:
      return Decode_Bmp(bytes, why);
    case PictureFormat::Jpeg:
      return Decode_Jpeg(bytes, why);
    case PictureFormat::Unknown:
      break;
  }
  why = bytes.empty() ? "the file is empty" : "not a BMP or JPEG picture";
  return {};
}

}  // namespace vel
