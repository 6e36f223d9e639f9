// Shared helpers of the sound tests: WAV and AVI files written by the test, the raw samples of
// SDL's disk driver, the audio driver chosen for one test, a MIDI recorder and a real-time desktop.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <chrono>
#include <array>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "exec/dispatcher.h"
#include "host/pipeline.h"
#include "host/source_text.h"
#include "services/sound/midi_synth.h"
#include "tests/support/harness.h"

namespace vel::test {

// A 16-bit stereo PCM WAV of a sine tone.
inline void Write_Wav(const std::string& path, int ms, double hz = 440, int rate = 44100) {
  const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(rate) * ms / 1000);
  const uint32_t data = frames * 4;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4); u32(36 + data); f.write("WAVE", 4);
  f.write("fmt ", 4); u32(16); u16(1); u16(2); u32(static_cast<uint32_t>(rate)); u32(static_cast<uint32_t>(rate) * 4); u16(4); u16(16);
  f.write("data", 4); u32(data);
  for (uint32_t k = 0; k < frames; ++k) {
    const auto s = static_cast<int16_t>(12000 * std::sin(2 * M_PI * hz * k / rate));
    u16(static_cast<uint16_t>(s)); u16(static_cast<uint16_t>(s));
  }
}

inline void Write_Bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The colour of pixel x, y (from the top) of frame k of a clip: red, green, blue.
using ClipPixel = std::function<std::array<uint8_t, 3>(int k, int x, int y)>;
inline std::array<uint8_t, 3> Grey_Frames(int k, int, int) {
  const auto v = static_cast<uint8_t>(40 * k);
  return {v, v, v};
}

// An uncompressed AVI (24-bit DIB frames, rows stored bottom-up in blue, green, red order) of
// `count` frames at `fps`; by default frame k is all grey level 40 k.
inline void Write_Avi(const std::string& path, int w, int h, int count, int fps, const ClipPixel& pixel = Grey_Frames) {
  const int row_bytes = (w * 3 + 3) & ~3;
  const uint32_t frame_bytes = static_cast<uint32_t>(row_bytes * h);
  std::string out;
  auto u32 = [](std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); };
  auto chunk = [&](const char* id, const std::string& body) {
    std::string c(id, 4);
    u32(c, static_cast<uint32_t>(body.size()));
    c += body;
    if (body.size() % 2) c.push_back('\0');
    return c;
  };
  auto list = [&](const char* type, const std::string& body) { return chunk("LIST", std::string(type, 4) + body); };
  std::string avih;
  for (uint32_t v : {1000000u / fps, frame_bytes * fps, 0u, 0x10u, uint32_t(count), 0u, 1u, frame_bytes, uint32_t(w), uint32_t(h), 0u, 0u, 0u, 0u})
    u32(avih, v);
  std::string strh = "vidsDIB ";
  for (uint32_t v : {0u, 0u, 0u, 1u, uint32_t(fps), 0u, uint32_t(count), frame_bytes, 0xFFFFFFFFu, 0u}) u32(strh, v);
  u16(strh, 0); u16(strh, 0); u16(strh, static_cast<uint16_t>(w)); u16(strh, static_cast<uint16_t>(h));
  std::string strf;
  u32(strf, 40); u32(strf, uint32_t(w)); u32(strf, uint32_t(h)); u16(strf, 1); u16(strf, 24);
  for (uint32_t v : {0u, frame_bytes, 0u, 0u, 0u, 0u}) u32(strf, v);
  std::string movi;
  for (int k = 0; k < count; ++k) {
    std::string frame(frame_bytes, '\0');
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::array<uint8_t, 3> c = pixel(k, x, y);
        char* p = frame.data() + static_cast<size_t>((h - 1 - y) * row_bytes + x * 3);
        p[0] = static_cast<char>(c[2]), p[1] = static_cast<char>(c[1]), p[2] = static_cast<char>(c[0]);
      }
    movi += chunk("00db", frame);
  }
  const std::string body = "AVI " + list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf))) + list("movi", movi);
  out = "RIFF";
  u32(out, static_cast<uint32_t>(body.size()));
  out += body;
  Write_Bytes(path, out);
}

// The disk driver's output: interleaved S16 stereo at 44.1 kHz.
struct DiskAudio {
  std::vector<int16_t> samples;
  static DiskAudio Read(const std::string& path) {
    DiskAudio a;
    std::ifstream f(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    a.samples.resize(bytes.size() / 2);
    std::memcpy(a.samples.data(), bytes.data(), a.samples.size() * 2);
    return a;
  }
  size_t Frames() const { return samples.size() / 2; }
  static double Ms(size_t frames) { return frames * 1000.0 / 44100; }
  // Frames whose left or right sample exceeds `level`: the first and one past the last.
  std::optional<std::pair<size_t, size_t>> Loud_Span(int level = 200) const {
    std::optional<std::pair<size_t, size_t>> span;
    for (size_t f = 0; f < Frames(); ++f)
      if (std::abs(samples[2 * f]) > level || std::abs(samples[2 * f + 1]) > level) {
        if (!span) span = std::pair{f, f + 1};
        span->second = f + 1;
      }
    return span;
  }
};

// Chooses SDL's audio driver (and the disk driver's file) for the lifetime of the guard.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver, const std::string& disk_file = {}) {
    ::setenv("SDL_AUDIODRIVER", driver, 1);
    if (!disk_file.empty()) {
      std::remove(disk_file.c_str());
      ::setenv("SDL_DISKAUDIOFILE", disk_file.c_str(), 1);
    }
  }
  ~AudioDriver() {
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
  }
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;
};

// A MIDI output that records each message with the desktop's clock when it was sent.
struct SentMessage {
  uint32_t Message;
  uint64_t At_Ms;
};
class MidiRecorder : public sound::MidiOutput {
 public:
  MidiRecorder(std::vector<SentMessage>& log, Desktop& desk) : log_(log), desk_(desk) {}
  void Send(uint32_t message) override { log_.push_back({message, desk_.Tick_Ms()}); }

 private:
  std::vector<SentMessage>& log_;
  Desktop& desk_;
};

// The recorder's desktop on the real clock: sleeping sleeps (what the disk driver's pace needs).
class RealTimeDesktop : public RecordingDesktop {
 public:
  void Sleep_Ms(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? ms : 0)); }
  uint64_t Tick_Ms() override {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  }
};

// Runs a program on an interpreter of the caller's (stand-alone mode).
inline void Run_On(Interpreter& in, std::string_view program) {
  in.host.Mode_Autonome = true;
  in.host.Source = Split_Lines(program);
  Lance_Programme(in);
}

// Executes one statement on the state a run left (its objects alive after END); returns the
// number of the error it raised, 0 for none.
inline int Execute_Statement(Interpreter& in, const std::string& line) {
  RunState& run = in.run;
  run.Lignes = {line};
  run.Numeros_Lignes = {"1"};
  run.Derniere_Ligne = 0;
  run.Ligne_Courante = 0;
  run.Texte_Ligne = line;
  in.err.Last_Number = 0;
  Execute_Ligne(in);
  return in.err.Last_Number;
}

}  // namespace vel::test
