// The MIDI output: the interface the MIDI statements send packed short messages to, and the
// default device behind it, a General MIDI software synthesizer (FluidSynth).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vel::sound {

// A short message packed as status + 256 x first data byte + 65536 x second data byte.
constexpr uint32_t Pack_Message(uint32_t status, uint32_t data1, uint32_t data2) {
  return status + 256u * data1 + 65536u * data2;
}

// Where MIDI_ON's messages go. Closing is destroying.
class MidiOutput {
 public:
  virtual ~MidiOutput() = default;
  virtual void Send(uint32_t message) = 0;
};

// The General MIDI sound font the synthesizer loads: the first of the usual Debian places that
// exists ("" when none does).
std::string Default_Sound_Font();

// A FluidSynth synthesizer with the General MIDI sound font, rendering on demand. Thread-safe
// between Send (the program) and Render (the audio thread).
class MidiSynth {
 public:
  // Null when the synthesizer or its sound font cannot be made; `why` tells which.
  static std::unique_ptr<MidiSynth> Create(int sample_rate, std::string* why);
  ~MidiSynth();
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;

  // Acts on a packed short message: note on and off, program change, control change; other
  // statuses are ignored.
  void Send(uint32_t message);
  // Renders `frames` interleaved stereo frames (-1..1) and adds them into `out`.
  void Mix_Into(float* out, int frames);
  // Renders `frames` frames into a fresh buffer (tests and tools, without a device).
  std::vector<float> Render(int frames);

 private:
  struct Parts;
  explicit MidiSynth(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

// The default MIDI output: a synthesizer played through the shared audio device. Null when
// the device or the synthesizer cannot be opened (`why` tells which).
std::unique_ptr<MidiOutput> Open_Default_Midi_Output(std::string* why);

}  // namespace vel::sound
