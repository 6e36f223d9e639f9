// Sound benchmark: the latency from PLAY to the first non-silent sample the disk driver
// receives, and how closely MIDI_PLAY holds its notes over 100 notes (mean and worst error).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "exec/interpreter.h"
#include "host/pipeline.h"
#include "host/source_text.h"
#include "services/sound/audio_device.h"
#include "services/sound/media_player.h"
#include "services/sound/sound_state.h"
#include "tests/support/recording_desktop.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A tone that is loud from its first sample.
void Write_Tone(const std::string& path, int ms) {
  // For 100 ms this gives 4410 frames and, at two 16-bit channels (4 bytes) per frame, 17640 data
  // bytes. The 32-bit product holds up to 97391 ms.
  const uint32_t frames = 44100u * static_cast<uint32_t>(ms) / 1000u, data = frames * 4;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36, plus the samples. 176400 is 44100 frames times 4 bytes.
  f.write("RIFF", 4); u32(36 + data); f.write("WAVEfmt ", 8); u32(16); u16(1); u16(2); u32(44100); u32(176400); u16(4); u16(16);
  f.write("data", 4); u32(data);
  for (uint32_t k = 0; k < frames; ++k) {
    // A square wave of 100 frames, so 441 Hz. Its level stays well above the 1000 that
    // Play_Latency takes as the start of sound.
    const auto s = static_cast<uint16_t>(k % 100 < 50 ? 12000 : -12000);
    u16(s); u16(s);
  }
}

struct Stats {
  std::vector<double> v;
  // Needs at least one value. Sorting reorders v in place and puts the largest signed value last;
  // with an even count the median is the upper middle one, v[10] of 20.
  void Print(const char* what) {
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v) sum += x;
    std::printf("%s: n=%zu mean=%.2f ms median=%.2f ms worst=%.2f ms\n", what, v.size(), sum / double(v.size()),
                v[v.size() / 2], v.back());
  }
};

// Each trial records when the mixer's frame counter reached which value. After playback, the raw
// file shows at which frame the tone began, and the recorded progress turns that frame into a
// time.
void Play_Latency(const std::string& dir, int trials) {
  const std::string wav = dir + "/bench-tone.wav", raw = dir + "/bench-disk.raw";
  Write_Tone(wav, 100);
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  struct Trial {
    uint64_t frames_at_play;
    std::vector<std::pair<Clock::time_point, uint64_t>> progress;
    Clock::time_point played;
  };
  std::vector<Trial> done;
  {
    vel::sound::MediaPlayer player;
    std::string why;
    if (!player.Load(wav, &why)) {
      std::printf("cannot load the tone: %s\n", why.c_str());
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int t = 0; t < trials; ++t) {
      Trial trial;
      trial.played = Clock::now();
      // Taken after the clock and before Play, so the time spent inside Play counts as latency.
      trial.frames_at_play = vel::sound::Frames_Mixed();
      player.Play(nullptr);
      // The window outlasts the 100 ms tone. Polling every 200 microseconds bounds how finely a
      // latency can be resolved.
      while (Clock::now() - trial.played < std::chrono::milliseconds(200)) {
        trial.progress.emplace_back(Clock::now(), vel::sound::Frames_Mixed());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      player.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      done.push_back(std::move(trial));
    }
  }
  std::ifstream f(raw, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
  // One frame is a left and a right 16-bit sample, so s[2 * loud] below is the left one.
  const size_t frames = bytes.size() / 4;
  Stats latency;
  for (const Trial& t : done) {
    // Starting at this trial's own frame count skips the tones of earlier trials.
    size_t loud = t.frames_at_play;
    while (loud < frames && std::abs(s[2 * loud]) < 1000) ++loud;
    if (loud >= frames) continue;
    // When the mixer had produced that sample, the disk driver was handed it.
    for (const auto& [when, mixed] : t.progress)
      if (mixed > loud) {
        // The counter is a total, so frame index 4410 is covered once it reads at least 4411. The
        // first such reading gives the time.
        latency.v.push_back(Ms(when - t.played));
        break;
      }
  }
  std::remove(wav.c_str());
  std::remove(raw.c_str());
  ::unsetenv("SDL_DISKAUDIOFILE");
  if (latency.v.empty()) std::printf("PLAY latency: no trial reached the device\n");
  else latency.Print("PLAY -> first non-silent sample (disk driver)");
}

// The recorder's desktop on the real clock.
class RealTime : public vel::test::RecordingDesktop {
 public:
  void Sleep_Ms(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? ms : 0)); }
  uint64_t Tick_Ms() override {
    // Steady-clock ticks have no calendar meaning; only differences between them count.
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
  }
};

// Timestamps every message on the steady clock, then passes it to the synthesizer.
class Timed : public vel::sound::MidiOutput {
 public:
  Timed(std::unique_ptr<vel::sound::MidiOutput> out, std::vector<std::pair<uint32_t, Clock::time_point>>& log) : out_(std::move(out)), log_(log) {}
  void Send(uint32_t m) override {
    // Stamped before forwarding, so the synthesizer's own handling time does not delay this
    // message's stamp.
    log_.emplace_back(m, Clock::now());
    out_->Send(m);
  }

 private:
  std::unique_ptr<vel::sound::MidiOutput> out_;
  std::vector<std::pair<uint32_t, Clock::time_point>>& log_;
};

void Midi_Timing(int notes) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  RealTime desk;
  vel::Interpreter in(desk);
  std::vector<std::pair<uint32_t, Clock::time_point>> log;
  vel::Sound_Of(in).Open_Midi = [&](std::string* why) -> std::unique_ptr<vel::sound::MidiOutput> {
    auto out = vel::sound::Open_Default_Midi_Output(why);
    if (!out) return nullptr;
    return std::make_unique<Timed>(std::move(out), log);
  };
  // Types 10 (125 ms), 11 (188 ms) and 8 (250 ms) in turn.
  std::string program = "DIM K, T\nMIDI_ON\nFOR K=0 TO " + std::to_string(notes - 1) +
                        "\nT=10\nIF MOD(K,3)=1 THEN T=11\nIF MOD(K,3)=2 THEN T=8\nMIDI_PLAY 60+MOD(K,12),T\nNEXT K\nMIDI_OFF";
  in.host.Mode_Autonome = true;
  in.host.Source = vel::Split_Lines(program);
  vel::Lance_Programme(in);
  if (in.err.Last_Number != 0) {
    std::printf("MIDI_PLAY timing: the program failed: %s\n", in.err.Last_Composed.c_str());
    return;
  }
  // Same order as the program's types: K=0 plays type 10, K=1 type 11, K=2 type 8.
  const double durations[] = {125, 188, 250};
  Stats error;
  int k = 0;
  for (size_t i = 0; i + 1 < log.size(); ++i) {
    if ((log[i].first & 0xF0) != 0x90) continue;
    // The message after a note-on is taken as the end of that note: 188.4 ms held for type 11
    // gives an error of 0.4 ms. k advances on note-ons only, which keeps it in step with K.
    error.v.push_back(Ms(log[i + 1].second - log[i].second) - durations[k % 3]);
    ++k;
  }
  error.Print("MIDI_PLAY held longer than its type's duration, over notes");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "/tmp";
  Play_Latency(dir, 20);
  Midi_Timing(100);
  return 0;
}
