// MovieClip: an animation clip (AVI and the other containers FFmpeg reads) decoded into RGB
// frames, and the schedule that plays a frame range repeatedly. What a MOVIE object shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vel::sound {

// One picture: Width x Height pixels, 3 bytes (red, green, blue) each, rows top to bottom.
struct MovieFrame {
  int32_t Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;
};

class MovieClip {
 public:
  // Decodes every frame of the file's first video stream. Null, with the reason, when the
  // file is missing, not a video the libraries decode, has no frame, or is larger than
  // Largest_Clip_Bytes once decoded.
  static std::unique_ptr<MovieClip> Open(const std::string& path, std::string* why);

  int32_t Frame_Count() const { return static_cast<int32_t>(frames_.size()); }
  const MovieFrame& Frame(int32_t k) const { return frames_[static_cast<size_t>(k)]; }
  double Frames_Per_Second() const { return fps_; }

 private:
  std::vector<MovieFrame> frames_;
  double fps_ = 15;
};

// Decoded clips are held in memory whole; a clip larger than this is refused.
inline constexpr size_t Largest_Clip_Bytes = size_t{256} << 20;

// A frame range played over and over from a start time: which frame shows at a moment.
struct MovieSchedule {
  int32_t Start_Frame = 0, Stop_Frame = 0;  // inclusive, Start <= Stop
  double Frames_Per_Second = 15;
  uint64_t Started_Ms = 0;
  int32_t Frame_At(uint64_t now_ms) const;
};

}  // namespace vel::sound
