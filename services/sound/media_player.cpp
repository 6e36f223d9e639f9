// Media files on the shared device: small sampled files as mixer chunks (several play at
// once), MIDI files and large files as the mixer's streamed music; waiting for the end.
#include "services/sound/media_player.h"


#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "services/sound/midi_synth.h"
#include "services/sound/sound_libraries.h"

namespace vel::sound {

namespace {

// The mixer has one music stream: the player whose music it plays now.
const MediaPlayer* g_music_owner = nullptr;

// Decides how a file is played: Midi is streamed as music whatever its size, Sampled is streamed
// only when large, and Unknown makes Load fail.
enum class Signature { Unknown, Midi, Sampled };

// The first bytes of the media formats the mixer reads.
Signature Sniff(const std::string& path, std::string* why) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (why) *why = "the file cannot be opened";
    return Signature::Unknown;
  }
  std::array<unsigned char, 12> b{};
  const size_t got = std::fread(b.data(), 1, b.size(), f);
  std::fclose(f);
  // Compares against the bytes actually read, so a file shorter than the signature fails the match
  // instead of being compared with the zero fill.
  auto is = [&](size_t at, const char* text) {
    const size_t n = std::strlen(text);
    return got >= at + n && std::memcmp(b.data() + at, text, n) == 0;
  };
  // RIFF is a container shared by MIDI and WAVE files; the form type at byte 8 tells them apart.
  if (is(0, "MThd") || (is(0, "RIFF") && is(8, "RMID"))) return Signature::Midi;
  if ((is(0, "RIFF") && is(8, "WAVE")) || is(0, "OggS") || is(0, "fLaC") || is(0, "ID3") ||
      (is(0, "FORM") && (is(8, "AIFF") || is(8, "AIFC"))) || is(0, "Creative Voice File"))
    return Signature::Sampled;
  // A frame starts with eleven set bits: for FF FB, FB & E0 gives E0 and matches. Files that open
  // with an ID3 tag were accepted above.
  if (got >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0) return Signature::Sampled;  // MPEG audio frame
  if (why) *why = got == 0 ? "the file is empty" : "the file is not a media file";
  return Signature::Unknown;
}

void Use_Sound_Font_For_Midi() {
  static const bool done = [] {
    const std::string font = Default_Sound_Font();
    if (!font.empty()) Audio().Mix_SetSoundFonts(font.c_str());
    return true;
  }();
  (void)done;
}

}  // namespace

// The body runs before lease_ is destroyed, so the chunk or music is freed while the device is
// still open.
MediaPlayer::~MediaPlayer() { Free_Media(); }

void MediaPlayer::Free_Media() {
  // Must come first: Stop compares chunk_ and music_ with what the mixer holds.
  Stop();
  if (chunk_) Audio().Mix_FreeChunk(chunk_);
  if (music_) Audio().Mix_FreeMusic(music_);
  chunk_ = nullptr;
  music_ = nullptr;
  // Stop leaves the owner set, so it is cleared here; otherwise a later player at the same address
  // could pass for the owner.
  if (g_music_owner == this) g_music_owner = nullptr;
}

bool MediaPlayer::Load(const std::string& path, std::string* why) {
  Free_Media();
  // Cleared before the checks, so that a failed load leaves Loaded() false rather than naming the
  // previous file.
  path_.clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (why) *why = "no such file";
    return false;
  }
  const uintmax_t size = std::filesystem::file_size(path, ec);
  const Signature kind = Sniff(path, why);
  if (kind == Signature::Unknown) return false;
  // The limit is inclusive: a sampled file of exactly 33554432 bytes is decoded into memory, one
  // byte more is streamed.
  streamed_ = kind == Signature::Midi || size > Largest_Decoded_File;
  path_ = path;
  // Without a device the file stays checked by its signature only; PLAY reports the device.
  if (!lease_.Open()) return true;
  if (!Decode(why)) {
    path_.clear();
    return false;
  }
  return true;
}

bool MediaPlayer::Decode(std::string* why) {
  // Play calls this each time; media decoded by Load or an earlier Play is reused.
  if (chunk_ || music_) return true;
  if (streamed_) {
    Use_Sound_Font_For_Midi();
    music_ = Audio().Mix_LoadMUS(path_.c_str());
  } else {
    chunk_ = Audio().Mix_LoadWAV(path_.c_str());
  }
  if (!chunk_ && !music_) {
    if (why) *why = Audio().SDL_GetError();
    return false;
  }
  return true;
}

bool MediaPlayer::Play(std::string* why) {
  if (!Loaded()) {
    if (why) *why = "no media file is loaded";
    return false;
  }
  if (!lease_.Open(why) || !Decode(why)) return false;
  // Restarts from the beginning; without it a chunk still sounding would go on in its old channel
  // once channel_ is overwritten.
  Stop();
  if (music_) {
    if (Audio().Mix_PlayMusic(music_, 0) != 0) {
      if (why) *why = Audio().SDL_GetError();
      return false;
    }
    // Taking ownership also makes Playing() false for the player whose music was replaced.
    g_music_owner = this;
    return true;
  }
  // -1 asks for any free channel; when all are busy the result is negative and Play fails.
  channel_ = Audio().Mix_PlayChannel(-1, chunk_, 0);
  if (channel_ < 0) {
    if (why) *why = Audio().SDL_GetError();
    return false;
  }
  return true;
}

bool MediaPlayer::Playing() const {
  if (music_) return g_music_owner == this && Audio().Mix_PlayingMusic() != 0;
  // The mixer may have given the channel to another player since, so its chunk must still be this
  // one.
  return chunk_ && channel_ >= 0 && Audio().Mix_Playing(channel_) != 0 && Audio().Mix_GetChunk(channel_) == chunk_;
}

void MediaPlayer::Stop() {
  // Decoding happens only under a lease, so without one there is nothing to halt.
  if (!lease_.Held()) return;
  if (music_ && g_music_owner == this) Audio().Mix_HaltMusic();
  if (chunk_ && channel_ >= 0 && Audio().Mix_GetChunk(channel_) == chunk_) Audio().Mix_HaltChannel(channel_);
  channel_ = -1;
}

double MediaPlayer::Length_Seconds() const {
  if (music_) {
    const double d = Audio().Mix_MusicDuration(music_);
    return d > 0 ? d : 0;
  }
  if (!chunk_) return 0;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Audio().Mix_QuerySpec(&rate, &format, &channels) || rate <= 0 || channels <= 0) return 0;
  // The chunk was converted to the device's format on loading, so the device's spec applies: 44100
  // Hz, 2 channels and 16 bits give 176400 bytes per second, and 352800 bytes last 2 seconds.
  const double bytes_per_second = static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  return chunk_->alen / bytes_per_second;
}

// False means only that playing could not start; an end by `stop` or by a stalled device still
// returns true.
bool MediaPlayer::Play_Wait(const std::function<bool()>& stop, std::string* why) {
  if (!Play(why)) return false;
  using Clock = std::chrono::steady_clock;
  constexpr auto Stall_Limit = std::chrono::seconds(1);
  uint64_t last_frames = Frames_Mixed();
  Clock::time_point last_progress = Clock::now();
  while (Playing()) {
    if (stop && stop()) {
      Stop();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const uint64_t frames = Frames_Mixed();
    const Clock::time_point now = Clock::now();
    // Any progress restarts the one-second limit, so it bounds the time without consumption, not
    // the length of the sound.
    if (frames != last_frames) {
      last_frames = frames;
      last_progress = now;
    } else if (now - last_progress > Stall_Limit) {
      // The device takes no samples: the sound would never end.
      Stop();
      break;
    }
  }
  return true;
}

}  // namespace vel::sound
