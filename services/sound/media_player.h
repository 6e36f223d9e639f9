// MediaPlayer: one media file (WAV, OGG, MP3, FLAC, MIDI...) opened and played on the shared
// audio device, with or without waiting. What a SOUND object plays.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "services/sound/audio_device.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace vel::sound {

class MediaPlayer {
 public:
  MediaPlayer() = default;
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  // Opens the file, replacing the one opened before (which stops). Fails, with the reason, when
  // the file is missing, unreadable, empty or not a media file the mixer decodes. Without an
  // audio device the file is only checked by its signature; decoding waits for PLAY.
  bool Load(const std::string& path, std::string* why);
  bool Loaded() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

  // Starts playing from the beginning and returns at once.
  bool Play(std::string* why);
  // Plays and returns when playing has ended, when `stop` answers true, or when the device
  // has stopped consuming samples for a second (a device that never drains).
  bool Play_Wait(const std::function<bool()>& stop, std::string* why);
  void Stop();
  bool Playing() const;
  // Length in seconds, 0 when unknown (MIDI files).
  double Length_Seconds() const;

 private:
  bool Decode(std::string* why);
  void Free_Media();

  std::string path_;
  bool streamed_ = false;  // MIDI files and large sampled files play as the mixer's music
  AudioLease lease_;
  Mix_Chunk* chunk_ = nullptr;
  Mix_Music* music_ = nullptr;
  int channel_ = -1;
};

// Sampled files up to this size are decoded into memory (many may play at once); larger ones
// are streamed from the file as the mixer's one music stream.
inline constexpr uintmax_t Largest_Decoded_File = 32u << 20;

}  // namespace vel::sound
