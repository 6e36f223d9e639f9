// The audio output of the process: one SDL audio device opened through SDL_mixer, shared by
// every media player and synthesizer, opened while someone holds it and closed after.
#pragma once

#include <cstdint>
#include <string>

namespace vel::sound {

// What the mixing callback asks of a sound source it renders besides the mixer's channels
// (the MIDI synthesizers): `frames` interleaved stereo float frames, added into `out`.
class MixSource {
 public:
  virtual ~MixSource() = default;
  virtual void Mix_Into(float* out, int frames) = 0;
};

// Holds the device open for its lifetime (a lease). Leases nest: the device opens with the
// first and closes with the last, so an SDL_DISKAUDIOFILE or SDL_AUDIODRIVER set between two
// uses takes effect. Open() tells whether the device could be opened; a lease that did not
// open holds nothing.
class AudioLease {
 public:
  AudioLease() = default;
  ~AudioLease() { Close(); }
  AudioLease(const AudioLease&) = delete;
  AudioLease& operator=(const AudioLease&) = delete;
  // Opens (or shares) the device; on failure `why` tells what SDL said.
  bool Open(std::string* why = nullptr);
  void Close();
  bool Held() const { return held_; }

 private:
  bool held_ = false;
};

// The device's sample rate while it is open (44100 asked for).
int Device_Rate();
// Frames the device has consumed since it opened: a device that does not drain stops it.
uint64_t Frames_Mixed();
// Adds and removes a source rendered by the mixing callback (the device must be held).
void Add_Source(MixSource* source);
void Remove_Source(MixSource* source);

}  // namespace vel::sound
