// The shared audio device: opening SDL audio and SDL_mixer on the first lease, closing on the
// last, and the post-mix callback that adds the synthesizers to the mixer's output.
#include "services/sound/audio_device.h"

#include <dlfcn.h>

#include "services/sound/sound_libraries.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

namespace vel::sound {

namespace {

// The device is a resource of the process, not of one interpreter: SDL has one audio
// subsystem and SDL_mixer one mixer. Everything below is touched by the program's thread,
// except what the mixing callback reads under `sources_lock`.
struct Device {
  int leases = 0;
  int rate = 44100;
  int channels = 2;
  std::atomic<uint64_t> frames{0};
  std::mutex sources_lock;
  std::vector<MixSource*> sources;
  std::vector<float> scratch;  // the callback's render buffer, sized while the lock is held
};

Device& The_Device() {
  static Device d;
  return d;
}

constexpr int Asked_Rate = 44100;
constexpr int Buffer_Frames = 1024;
constexpr int Mixer_Channels = 32;

// Runs on SDL's audio thread after the mixer's channels and music: renders each source into
// float stereo and adds it to the S16 stream with saturation.
void SDLCALL Post_Mix(void*, Uint8* stream, int len) {
  Device& d = The_Device();
  const int channels = d.channels;
  const int frames = len / static_cast<int>(sizeof(int16_t)) / channels;
  d.frames.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
  std::lock_guard<std::mutex> guard(d.sources_lock);
  if (d.sources.empty()) return;
  d.scratch.assign(static_cast<size_t>(frames) * 2, 0.0f);
  for (MixSource* s : d.sources) s->Mix_Into(d.scratch.data(), frames);
  auto* out = reinterpret_cast<int16_t*>(stream);
  for (int f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      // Mono takes the left channel; channels past the second get nothing of the synthesizer.
      const float add = c < 2 ? d.scratch[static_cast<size_t>(f) * 2 + static_cast<size_t>(c)] : 0.0f;
      int16_t& sample = out[static_cast<size_t>(f) * channels + c];
      const long v = std::lround(sample + add * 32767.0f);
      sample = static_cast<int16_t>(std::clamp(v, -32768L, 32767L));
    }
  }
}

// SDL logs to standard error (the disk driver announces itself there); the interpreter's
// standard streams carry only what programs write, and failures are reported by result.
void SDLCALL Quiet_Log(void*, int, SDL_LogPriority, const char*) {}

// ALSA, which SDL loads when it looks for a device, prints its failures to standard error
// (a machine without a sound card gets a dozen lines). Its handler is replaced by a quiet one
// in the library SDL will use; the library stays loaded for the life of the process.
void Quiet_Alsa(const char*, int, const char*, int, const char*, ...) {}

void Silence_Alsa() {
  static const bool done = [] {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return true;
    auto set_handler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set_handler) set_handler(Quiet_Alsa);
    return true;
  }();
  (void)done;
}

bool Open_Device(std::string* why) {
  Device& d = The_Device();
  if (!Audio_Libraries(why)) return false;
  Audio().SDL_LogSetOutputFunction(Quiet_Log, nullptr);
  Silence_Alsa();
  if (Audio().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (why) *why = Audio().SDL_GetError();
    return false;
  }
  if (Audio().Mix_OpenAudio(Asked_Rate, AUDIO_S16SYS, 2, Buffer_Frames) != 0) {
    if (why) *why = Audio().SDL_GetError();
    Audio().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  Audio().Mix_QuerySpec(&d.rate, &format, &d.channels);
  if (d.channels < 1) d.channels = 1;
  d.frames.store(0);
  Audio().Mix_AllocateChannels(Mixer_Channels);
  Audio().Mix_SetPostMix(Post_Mix, nullptr);
  return true;
}

void Close_Device() {
  Audio().Mix_SetPostMix(nullptr, nullptr);
  Audio().Mix_HaltChannel(-1);
  Audio().Mix_HaltMusic();
  Audio().Mix_CloseAudio();
  Audio().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

bool AudioLease::Open(std::string* why) {
  if (held_) return true;
  Device& d = The_Device();
  if (d.leases == 0 && !Open_Device(why)) return false;
  ++d.leases;
  held_ = true;
  return true;
}

void AudioLease::Close() {
  if (!held_) return;
  held_ = false;
  Device& d = The_Device();
  if (--d.leases == 0) Close_Device();
}

int Device_Rate() { return The_Device().rate; }
uint64_t Frames_Mixed() { return The_Device().frames.load(std::memory_order_relaxed); }

void Add_Source(MixSource* source) {
  Device& d = The_Device();
  std::lock_guard<std::mutex> guard(d.sources_lock);
  d.sources.push_back(source);
}

void Remove_Source(MixSource* source) {
  Device& d = The_Device();
  std::lock_guard<std::mutex> guard(d.sources_lock);
  std::erase(d.sources, source);
}

}  // namespace vel::sound
