// The software synthesizer: FluidSynth with the General MIDI sound font, decoding packed short
// messages, and its place among the sources of the shared audio device.
#include "services/sound/midi_synth.h"


#include <filesystem>

#include "services/sound/audio_device.h"
#include "services/sound/sound_libraries.h"

namespace vel::sound {

namespace {

// FluidSynth reports to standard error by default; the interpreter's standard streams carry
// only what programs write, so its messages are dropped (failures are reported by result).
void Quiet_Log(int, const char*, void*) {}

void Silence_Fluid_Log() {
  static const bool done = [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      Synth().fluid_set_log_function(level, Quiet_Log, nullptr);
    return true;
  }();
  (void)done;
}

}  // namespace

std::string Default_Sound_Font() {
  static const char* const Places[] = {
      "/usr/share/sounds/sf2/default-GM.sf2",
      "/usr/share/sounds/sf2/TimGM6mb.sf2",
      "/usr/share/sounds/sf2/FluidR3_GM.sf2",
      "/usr/share/soundfonts/default.sf2",
  };
  std::error_code ec;
  for (const char* p : Places)
    if (std::filesystem::is_regular_file(p, ec)) return p;
  return {};
}

struct MidiSynth::Parts {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Parts() {
    if (synth) Synth().delete_fluid_synth(synth);
    if (settings) Synth().delete_fluid_settings(settings);
  }
};

MidiSynth::MidiSynth(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
MidiSynth::~MidiSynth() = default;

std::unique_ptr<MidiSynth> MidiSynth::Create(int sample_rate, std::string* why) {
  if (!Synth_Library(why)) return nullptr;
  Silence_Fluid_Log();
  const std::string font = Default_Sound_Font();
  if (font.empty()) {
    if (why) *why = "no General MIDI sound font is installed";
    return nullptr;
  }
  auto parts = std::make_unique<Parts>();
  parts->settings = Synth().new_fluid_settings();
  if (!parts->settings) {
    if (why) *why = "the synthesizer's settings cannot be made";
    return nullptr;
  }
  Synth().fluid_settings_setnum(parts->settings, "synth.sample-rate", sample_rate);
  Synth().fluid_settings_setnum(parts->settings, "synth.gain", 0.5);
  // Notes one at a time at most make no need for more voices; the reverb and chorus stay on.
  Synth().fluid_settings_setint(parts->settings, "synth.polyphony", 64);
  parts->synth = Synth().new_fluid_synth(parts->settings);
  if (!parts->synth) {
    if (why) *why = "the synthesizer cannot be made";
    return nullptr;
  }
  if (Synth().fluid_synth_sfload(parts->synth, font.c_str(), 1) == FLUID_FAILED) {
    if (why) *why = "the sound font " + font + " cannot be read";
    return nullptr;
  }
  return std::unique_ptr<MidiSynth>(new MidiSynth(std::move(parts)));
}

void MidiSynth::Send(uint32_t message) {
  const int status = static_cast<int>(message & 0xFF);
  const int data1 = static_cast<int>((message >> 8) & 0x7F);
  const int data2 = static_cast<int>((message >> 16) & 0x7F);
  const int channel = status & 0x0F;
  fluid_synth_t* s = parts_->synth;
  switch (status & 0xF0) {
    case 0x90:
      // Velocity 0 is a note off by the MIDI rule.
      if (data2 == 0) Synth().fluid_synth_noteoff(s, channel, data1);
      else Synth().fluid_synth_noteon(s, channel, data1, data2);
      break;
    case 0x80: Synth().fluid_synth_noteoff(s, channel, data1); break;
    case 0xC0: Synth().fluid_synth_program_change(s, channel, data1); break;
    case 0xB0: Synth().fluid_synth_cc(s, channel, data1, data2); break;
    default: break;
  }
}

void MidiSynth::Mix_Into(float* out, int frames) {
  // FluidSynth writes (not adds) into separate buffers: render left and right interleaved in
  // place would overwrite what others mixed, so render to a side buffer and add.
  thread_local std::vector<float> side;
  side.assign(static_cast<size_t>(frames) * 2, 0.0f);
  Synth().fluid_synth_write_float(parts_->synth, frames, side.data(), 0, 2, side.data(), 1, 2);
  for (size_t k = 0; k < side.size(); ++k) out[k] += side[k];
}

std::vector<float> MidiSynth::Render(int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
  Mix_Into(out.data(), frames);
  return out;
}

namespace {

// The synthesizer playing through the shared device for as long as the output is open.
class SynthOutput final : public MidiOutput, public MixSource {
 public:
  SynthOutput() = default;
  ~SynthOutput() override {
    Remove_Source(this);
    lease_.Close();
  }
  bool Start(std::string* why) {
    if (!lease_.Open(why)) return false;
    synth_ = MidiSynth::Create(Device_Rate(), why);
    if (!synth_) return false;
    Add_Source(this);
    return true;
  }
  void Send(uint32_t message) override { synth_->Send(message); }
  void Mix_Into(float* out, int frames) override { synth_->Mix_Into(out, frames); }

 private:
  AudioLease lease_;
  std::unique_ptr<MidiSynth> synth_;
};

}  // namespace

std::unique_ptr<MidiOutput> Open_Default_Midi_Output(std::string* why) {
  auto out = std::make_unique<SynthOutput>();
  if (!out->Start(why)) return nullptr;
  return out;
}

}  // namespace vel::sound
