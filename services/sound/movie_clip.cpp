// Decoding animation clips with FFmpeg's libraries: the container, the codec, and scaling
// each picture to RGB. The libraries are loaded with the first clip (movie_libraries.h).
#include "services/sound/movie_clip.h"

#include <algorithm>

#include "services/sound/movie_libraries.h"

namespace vel::sound {

namespace {

// Turns a video file into RGB pictures held in memory, in one call. Open loads the libraries,
// finds the video stream and starts its decoder, then feeds it packets while drain collects the
// pictures that come out and take converts and stores each. The library objects hang on one
// Decoding, so an early return frees whatever exists by then. Failures come back as null with a
// reason.
constexpr int Largest_Side = 4096;

// Owners of the library objects, freed in every path.
struct Decoding {
  explicit Decoding(const MovieLibraries& libraries) : av(libraries) {}
  Decoding(const Decoding&) = delete;
  Decoding& operator=(const Decoding&) = delete;
  const MovieLibraries& av;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scale = nullptr;
  // Each pointer starts null and these calls accept null, so this works however far Open got.
  ~Decoding() {
    av.sws_freeContext(scale);
    av.av_packet_free(&packet);
    av.av_frame_free(&frame);
    av.avcodec_free_context(&codec);
    av.avformat_close_input(&format);
  }
};

}  // namespace

std::unique_ptr<MovieClip> MovieClip::Open(const std::string& path, std::string* why) {
  auto fail = [&](const char* reason) -> std::unique_ptr<MovieClip> {
    if (why) *why = reason;
    return nullptr;
  };
  std::string missing;
  const MovieLibraries* libraries = Movie_Libraries(&missing);
  if (!libraries) {
    if (why) *why = missing;
    return nullptr;
  }
  const MovieLibraries& av = *libraries;
  // The libraries report to standard error; failures are reported by result instead.
  av.av_log_set_level(AV_LOG_QUIET);
  Decoding d(av);
  // On failure this call leaves the pointer null, so nothing remains to be closed.
  if (av.avformat_open_input(&d.format, path.c_str(), nullptr, nullptr) < 0) return fail("the file cannot be opened as a video");
  if (av.avformat_find_stream_info(d.format, nullptr) < 0) return fail("the file holds no readable stream");
  const AVCodec* codec = nullptr;
  const int stream = av.av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (stream < 0 || !codec) return fail("the file holds no video the decoder knows");
  AVStream* video = d.format->streams[stream];
  d.codec = av.avcodec_alloc_context3(codec);
  if (!d.codec || av.avcodec_parameters_to_context(d.codec, video->codecpar) < 0 || av.avcodec_open2(d.codec, codec, nullptr) < 0)
    return fail("the video cannot be decoded");
  // The limit keeps a picture to 4096 x 4096 x 3 = 50,331,648 bytes, within int.
  if (d.codec->width <= 0 || d.codec->height <= 0 || d.codec->width > Largest_Side || d.codec->height > Largest_Side)
    return fail("the video's size is not usable");
  d.frame = av.av_frame_alloc();
  d.packet = av.av_packet_alloc();
  if (!d.frame || !d.packet) return fail("out of memory");

  auto clip = std::unique_ptr<MovieClip>(new MovieClip());
  // An average rate of 0 means unknown. 30000/1001 gives about 29.97, 1000/1 is held to 240, and
  // with neither rate usable fps_ stays 15.
  const AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) clip->fps_ = std::clamp(av_q2d(rate), 1.0, 240.0);
  size_t total = 0;
  bool too_large = false;

  // Converts the decoder's pictures to RGB; a size change mid-stream is refused.
  auto take = [&]() -> bool {
    if (d.frame->width != d.codec->width || d.frame->height != d.codec->height) return false;
    const size_t bytes = static_cast<size_t>(d.frame->width) * static_cast<size_t>(d.frame->height) * 3;
    // At 640 x 480 a picture takes 921,600 bytes, so 291 fit in 256 MiB and the 292nd stops
    // decoding.
    if (total + bytes > Largest_Clip_Bytes) {
      too_large = true;
      return false;
    }
    // The scaler is reused while size and pixel format stay the same; otherwise the old one is
    // freed, so the result must replace d.scale.
    d.scale = av.sws_getCachedContext(d.scale, d.frame->width, d.frame->height, static_cast<AVPixelFormat>(d.frame->format),
                                   d.frame->width, d.frame->height, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scale) return false;
    MovieFrame f;
    f.Width = d.frame->width;
    f.Height = d.frame->height;
    f.Rgb.resize(bytes);
    uint8_t* planes[1] = {f.Rgb.data()};
    const int strides[1] = {f.Width * 3};
    av.sws_scale(d.scale, d.frame->data, d.frame->linesize, 0, f.Height, planes, strides);
    total += bytes;
    clip->frames_.push_back(std::move(f));
    return true;
  };
  auto drain = [&]() -> bool {
    // One packet may yield no picture or several; a nonzero result, such as a request for more
    // input, ends the loop normally.
    while (av.avcodec_receive_frame(d.codec, d.frame) == 0) {
      const bool ok = take();
      av.av_frame_unref(d.frame);
      if (!ok) return false;
    }
    return true;
  };
  bool ok = true;
  while (ok && av.av_read_frame(d.format, d.packet) >= 0) {
    // Packets of other streams, and those the decoder rejects, are passed over without ending the
    // clip.
    if (d.packet->stream_index == stream && av.avcodec_send_packet(d.codec, d.packet) >= 0) ok = drain();
    av.av_packet_unref(d.packet);
  }
  // The null packet marks the end of input, so the decoder gives out pictures it still holds back
  // for reordering.
  if (ok && av.avcodec_send_packet(d.codec, nullptr) >= 0) ok = drain();
  // Only this stop discards the frames already stored; after another failure in take they still
  // make a clip.
  if (too_large) return fail("the video is too large to be held in memory");
  if (clip->frames_.empty()) return fail("the video has no frame");
  return clip;
}

}  // namespace vel::sound
