// MovieClip: an animation clip (AVI and the other containers FFmpeg reads) decoded into RGB
// frames. What a MOVIE object shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/component.h"

namespace vel::sound {

// One picture: Width x Height pixels, 3 bytes (red, green, blue) each, rows top to bottom.
struct MovieFrame {
  int32_t Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;
};

// Immutable once opened: the MOVIE's component shows its frames while the object holds it.
class MovieClip : public MovieFrames {
 public:
  // Decodes every frame of the file's first video stream. Null, with the reason, when the
  // file is missing, not a video the libraries decode, has no frame, or is larger than
  // Largest_Clip_Bytes once decoded.
  static std::unique_ptr<MovieClip> Open(const std::string& path, std::string* why);

  int32_t Frame_Count() const override { return static_cast<int32_t>(frames_.size()); }
  const MovieFrame& Frame(int32_t k) const { return frames_[static_cast<size_t>(k)]; }
  double Frames_Per_Second() const override { return fps_; }
  MoviePicture Picture(int32_t k) const override {
    const MovieFrame& f = Frame(k);
    return {f.Width, f.Height, f.Rgb.data()};
  }

 private:
  std::vector<MovieFrame> frames_;
  double fps_ = 15;
};

// Decoded clips are held in memory whole; a clip larger than this is refused.
inline constexpr size_t Largest_Clip_Bytes = size_t{256} << 20;

}  // namespace vel::sound
