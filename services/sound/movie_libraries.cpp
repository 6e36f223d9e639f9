// Loads the video libraries by the file names the build found for them (VEL_LIBRARY_*, set in
// CMakeLists.txt from the libraries it compiles against), and finds each function the decoder
// calls.
#include "services/sound/movie_libraries.h"

#include "services/sound/library_loader.h"

namespace vel::sound {

namespace {

LoadedLibraries<MovieLibraries> Load() {
  LibraryLoader l("video");
  void* util = l.Open(VEL_LIBRARY_AVUTIL);
  void* codec = l.Open(VEL_LIBRARY_AVCODEC);
  void* format = l.Open(VEL_LIBRARY_AVFORMAT);
  void* scale = l.Open(VEL_LIBRARY_SWSCALE);
  MovieLibraries f;
#define VEL_FIND(library, name) l.Find(library, #name, f.name)
  VEL_FIND(util, av_log_set_level);
  VEL_FIND(util, av_frame_alloc);
  VEL_FIND(util, av_frame_free);
  VEL_FIND(util, av_frame_unref);
  VEL_FIND(format, avformat_open_input);
  VEL_FIND(format, avformat_find_stream_info);
  VEL_FIND(format, av_find_best_stream);
  VEL_FIND(format, av_read_frame);
  VEL_FIND(format, avformat_close_input);
  VEL_FIND(codec, avcodec_alloc_context3);
  VEL_FIND(codec, avcodec_parameters_to_context);
  VEL_FIND(codec, avcodec_open2);
  VEL_FIND(codec, avcodec_free_context);
  VEL_FIND(codec, avcodec_send_packet);
  VEL_FIND(codec, avcodec_receive_frame);
  VEL_FIND(codec, av_packet_alloc);
  VEL_FIND(codec, av_packet_free);
  VEL_FIND(codec, av_packet_unref);
  VEL_FIND(scale, sws_getCachedContext);
  VEL_FIND(scale, sws_scale);
  VEL_FIND(scale, sws_freeContext);
#undef VEL_FIND
  return l.Result(f);
}

}  // namespace

const MovieLibraries* Movie_Libraries(std::string* why) {
  static const LoadedLibraries<MovieLibraries> loaded = Load();
  return loaded.Get(why);
}

}  // namespace vel::sound
