// Loads the video libraries by the names of the major versions the headers describe, and
// finds each function the decoder calls. The handles stay open for the process's life.
#include "services/sound/movie_libraries.h"

#include <dlfcn.h>

#include <mutex>

namespace vel::sound {

namespace {

struct Loaded {
  MovieLibraries Functions;
  bool Ok = false;
  std::string Why;
};

void* Open_Library(const char* stem, int major, Loaded& l) {
  const std::string name = std::string(stem) + ".so." + std::to_string(major);
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle && l.Why.empty()) l.Why = "the video library " + name + " is not installed";
  return handle;
}

template <typename F>
void Find(void* handle, const char* name, F& out, Loaded& l) {
  if (!handle) return;
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (!out && l.Why.empty()) l.Why = std::string("the video libraries lack ") + name;
}

Loaded Load() {
  Loaded l;
  void* util = Open_Library("libavutil", LIBAVUTIL_VERSION_MAJOR, l);
  void* codec = Open_Library("libavcodec", LIBAVCODEC_VERSION_MAJOR, l);
  void* format = Open_Library("libavformat", LIBAVFORMAT_VERSION_MAJOR, l);
  void* scale = Open_Library("libswscale", LIBSWSCALE_VERSION_MAJOR, l);
  MovieLibraries& f = l.Functions;
#define VEL_FIND(handle, name) Find(handle, #name, f.name, l)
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
  l.Ok = l.Why.empty();
  return l;
}

}  // namespace

const MovieLibraries* Movie_Libraries(std::string* why) {
  static const Loaded loaded = Load();
  if (!loaded.Ok) {
    if (why) *why = loaded.Why;
    return nullptr;
  }
  return &loaded.Functions;
}

}  // namespace vel::sound
