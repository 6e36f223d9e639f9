// MIDI statements: every error in its order, the packed messages sent, the duration of the
// twelve note types, events delivered during a note, and the synthesizer's real output.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <complex>

#include "exec/event_seam.h"
#include "services/sound/audio_device.h"
#include "services/sound/sound_state.h"
#include "tests/services/test_sound_support.h"

namespace vel {
namespace {

using test::ErrorCase;

// A run whose MIDI output is a recorder.
struct RecordedRun {
  test::ProgramRun r;
  std::vector<test::SentMessage> sent;
  explicit RecordedRun(std::string_view program) {
    Sound_Of(r.In()).Open_Midi = [this](std::string*) {
      return std::make_unique<test::MidiRecorder>(sent, r.In().desktop);
    };
    r.Run(program);
  }
  std::vector<uint32_t> Messages() const {
    std::vector<uint32_t> m;
    for (const auto& s : sent) m.push_back(s.Message);
    return m;
  }
};

TEST(SoundMidi, ErrorsInTheirOrder) {
  for (const ErrorCase& c : std::initializer_list<ErrorCase>{
      {"MIDI_OFF", 131, "1"},
      {"MIDI_VOLUME 50", 131, "1"},
      {"MIDI_VOLUME 0", 131, "1"},  // not on is checked before the value
      {"MIDI_INSTRUMENT 5", 131, "1"},
      {"MIDI_PLAY 60,4", 131, "1"},
      {"MIDI_PLAY 1,99", 131, "1"},
      {"MIDI_ON\nMIDI_ON", 132, "2"},
      {"MIDI_ON\nMIDI_OFF\nMIDI_OFF", 131, "3"},
      {"MIDI_ON\nMIDI_VOLUME 0", 130, "2"},
      {"MIDI_ON\nMIDI_VOLUME 128", 130, "2"},
      {"MIDI_ON\nMIDI_VOLUME 0.6", 130, "2"},    // rounds to 1, but the real value is checked
      {"MIDI_ON\nMIDI_VOLUME 127.4", 130, "2"},  // rounds to 127, likewise
      {"MIDI_ON\nMIDI_VOLUME A$", 29, "2"},
      {"MIDI_ON\nMIDI_INSTRUMENT 0", 130, "2"},
      {"MIDI_ON\nMIDI_INSTRUMENT 127.2", 130, "2"},
      {"MIDI_ON\nMIDI_INSTRUMENT \"x\"", 29, "2"},
      {"MIDI_ON\nMIDI_PLAY 20,4", 134, "2"},
      {"MIDI_ON\nMIDI_PLAY 20.6,4", 134, "2"},
      {"MIDI_ON\nMIDI_PLAY 108.2,4", 134, "2"},
      {"MIDI_ON\nMIDI_PLAY 60,12", 135, "2"},
      {"MIDI_ON\nMIDI_PLAY 60,-0.2", 135, "2"},
      {"MIDI_ON\nMIDI_PLAY 60,11.4", 135, "2"},
      {"MIDI_ON\nMIDI_PLAY 20,\"z\"", 134, "2"},  // the note is checked before the type is evaluated
      {"MIDI_ON\nMIDI_PLAY \"q\",12", 29, "2"},
      {"MIDI_ON\nMIDI_PLAY 60,\"q\"", 29, "2"},
      {"MIDI_ON\nMIDI_PLAY 60", 24, "2"},
  }) {
    SCOPED_TRACE(c.program);
    RecordedRun run(c.program);
    EXPECT_EQ(run.r.Error(), c.error) << run.r.In().err.Last_Composed;
    EXPECT_EQ(run.r.In().err.Last_Line, c.line);
  }
}

TEST(SoundMidi, MidiOnTwiceThroughTheSynthesizerGives132) {
  test::AudioDriver driver("dummy");
  test::Expect_Errors({{"MIDI_ON\nMIDI_ON", 132, "2"}, {"MIDI_ON\nMIDI_OFF\nMIDI_ON\nMIDI_OFF\nMIDI_OFF", 131, "5"}});
}

TEST(SoundMidi, NoDeviceGives133AndTheOutputStaysOff) {
  test::AudioDriver driver("no-such-driver");
  test::ProgramRun r;
  r.Run("MIDI_ON");
  EXPECT_EQ(r.Error(), 133);
  EXPECT_FALSE(Sound_Of(r.In()).Midi);
  test::Expect_Errors({{"LABEL T\nON_ERROR_GOTO T\nMIDI_ON\nEND\nT:\nOFF_ERROR_GOTO\nMIDI_OFF", 131, "7"}});
}

TEST(SoundMidi, PackedShortMessages) {
  RecordedRun run(
      "MIDI_ON\nMIDI_INSTRUMENT 41\nMIDI_PLAY 60,10\nMIDI_VOLUME 64\nMIDI_PLAY 62.5,11\nMIDI_INSTRUMENT 1.5\n"
      "MIDI_OFF\nMIDI_ON\nMIDI_PLAY 108,10\nMIDI_VOLUME 127\nMIDI_PLAY 21,10");
  ASSERT_EQ(run.r.Error(), 0) << run.r.In().err.Last_Composed;
  const std::vector<uint32_t> expected = {
      192 + 256 * 41,
      144 + 256 * 60 + 65536 * 100, 128 + 256 * 60 + 65536 * 100,
      144 + 256 * 62 + 65536 * 64, 128 + 256 * 62 + 65536 * 64,  // 62.5 rounds to the even 62
      192 + 256 * 2,                                              // 1.5 rounds to 2
      176 + 256 * 123,
      144 + 256 * 108 + 65536 * 100, 128 + 256 * 108 + 65536 * 100,  // MIDI_ON sets loudness 100 again
      144 + 256 * 21 + 65536 * 127, 128 + 256 * 21 + 65536 * 127,
  };
  EXPECT_EQ(run.Messages(), expected);
}

TEST(SoundMidi, AFailedStatementSendsNothing) {
  RecordedRun run("LABEL T\nMIDI_ON\nON_ERROR_GOTO T\nMIDI_PLAY 60,12\nT:\nOFF_ERROR_GOTO\nMIDI_INSTRUMENT 0");
  EXPECT_EQ(run.r.Error(), 130);
  EXPECT_TRUE(run.sent.empty());
}

TEST(SoundMidi, EachNoteTypeLastsMoreThanItsDuration) {
  // The recorder's clock advances only by the interpreter's own sleeps and message runs.
  RecordedRun run("DIM T\nMIDI_ON\nFOR T=0 TO 11\nMIDI_PLAY 60,T\nNEXT T");
  ASSERT_EQ(run.r.Error(), 0) << run.r.In().err.Last_Composed;
  const std::array<uint64_t, 12> ms = {4000, 6000, 2000, 3000, 1000, 1500, 500, 750, 250, 375, 125, 188};
  ASSERT_EQ(run.sent.size(), 24u);
  for (size_t t = 0; t < 12; ++t) {
    SCOPED_TRACE(t);
    const uint64_t held = run.sent[2 * t + 1].At_Ms - run.sent[2 * t].At_Ms;
    EXPECT_GT(held, ms[t]);
    EXPECT_LE(held, ms[t] + 8);
  }
  EXPECT_GT(run.r.Desk().Process_Count, 12 * 20);  // messages ran throughout the notes
}

// A desktop that delivers a click's label while a note is held.
class ClickDuringNote : public test::RecordingDesktop {
 public:
  Interpreter* in = nullptr;
  int32_t label_line = -1;
  uint64_t click_at = 300;
  bool clicked = false;
  void Process_Messages() override {
    test::RecordingDesktop::Process_Messages();
    if (in && !clicked && Clock_Ms >= click_at) {
      clicked = true;
      Deliver_Label(*in, label_line);
    }
  }
};

TEST(SoundMidi, AnEventDuringALongNoteIsDeliveredAndItsLabelRunsAfterTheNote) {
  ClickDuringNote desk;
  Interpreter in(desk);
  std::vector<test::SentMessage> sent;
  Sound_Of(in).Open_Midi = [&](std::string*) { return std::make_unique<test::MidiRecorder>(sent, desk); };
  desk.in = &in;
  desk.label_line = 5;  // EV: in the prepared lines
  test::Run_On(in, "LABEL EV\nMIDI_ON\nMIDI_PLAY 60,4\nPRINT \"after\"\nEND\nEV:\nPRINT \"event\"\nRETURN");
  EXPECT_EQ(in.err.Last_Number, 0) << in.err.Last_Composed;
  EXPECT_TRUE(desk.clicked);
  EXPECT_EQ(desk.Output, "event\nafter\n");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_GT(sent[1].At_Ms - sent[0].At_Ms, 1000u);  // the click did not cut the note short
}

// --- The synthesizer itself, rendered to a buffer ---

double Rms(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, v.size());
  double sum = 0;
  for (size_t k = from; k < to; ++k) sum += double(v[k]) * v[k];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// Magnitudes of the first harmonics of a tone, normalised to their sum.
std::vector<double> Harmonics(const std::vector<float>& stereo, double hz, int rate) {
  std::vector<double> mags;
  double total = 0;
  for (int h = 1; h <= 10; ++h) {
    std::complex<double> acc = 0;
    for (size_t f = 0; f < stereo.size() / 2; ++f)
      acc += double(stereo[2 * f]) * std::polar(1.0, -2 * M_PI * hz * h * double(f) / rate);
    mags.push_back(std::abs(acc));
    total += std::abs(acc);
  }
  for (double& m : mags) m /= total;
  return mags;
}

std::vector<float> Render_Note(uint32_t program, uint32_t velocity, int frames) {
  std::string why;
  auto synth = sound::MidiSynth::Create(44100, &why);
  EXPECT_TRUE(synth) << why;
  if (!synth) return {};
  if (program) synth->Send(sound::Pack_Message(192, program, 0));
  synth->Send(sound::Pack_Message(144, 60, velocity));
  return synth->Render(frames);
}

TEST(SoundSynth, NoteSoundsAndStopsAfterItsOff) {
  std::string why;
  auto synth = sound::MidiSynth::Create(44100, &why);
  ASSERT_TRUE(synth) << why;
  EXPECT_LT(Rms(synth->Render(4410)), 1e-6);  // silent before any note
  synth->Send(sound::Pack_Message(144, 60, 100));
  EXPECT_GT(Rms(synth->Render(11025)), 0.01);
  synth->Send(sound::Pack_Message(128, 60, 100));
  synth->Send(sound::Pack_Message(176, 123, 0));
  synth->Render(44100 * 3);  // the release and the reverb die away
  EXPECT_LT(Rms(synth->Render(4410)), 1e-4);
}

TEST(SoundSynth, LoudnessChangesTheLevel) {
  const double loud = Rms(Render_Note(0, 100, 11025));
  const double soft = Rms(Render_Note(0, 40, 11025));
  EXPECT_GT(loud, 0.01);
  EXPECT_LT(soft, loud * 0.8);
}

TEST(SoundSynth, AProgramChangeChangesTheTimbre) {
  const int frames = 22050;
  const auto piano = Harmonics(Render_Note(0, 100, frames), 261.63, 44100);
  const auto organ = Harmonics(Render_Note(19, 100, frames), 261.63, 44100);  // church organ
  const auto flute = Harmonics(Render_Note(73, 100, frames), 261.63, 44100);
  auto distance = [](const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t k = 0; k < a.size(); ++k) d += std::abs(a[k] - b[k]);
    return d;
  };
  EXPECT_GT(distance(piano, organ), 0.2);
  EXPECT_GT(distance(piano, flute), 0.2);
  EXPECT_NEAR(distance(piano, Harmonics(Render_Note(0, 100, frames), 261.63, 44100)), 0.0, 1e-9);
}

// --- Through the disk driver, on the real clock ---

// Runs a program on the real clock with the disk driver and returns what the device wrote.
test::DiskAudio Disk_Run(const std::string& program) {
  const std::string file = test::Scratch_Path("midi.raw");
  {
    test::AudioDriver driver("disk", file);
    test::RealTimeDesktop desk;
    Interpreter in(desk);
    test::Run_On(in, program);
    EXPECT_EQ(in.err.Last_Number, 0) << in.err.Last_Composed;
  }
  test::DiskAudio audio = test::DiskAudio::Read(file);
  std::remove(file.c_str());
  return audio;
}

TEST(SoundMidiDisk, AnEighthNoteIsHeardForItsDurationAndItsRelease) {
  const test::DiskAudio audio = Disk_Run("MIDI_ON\nMIDI_PLAY 60,8\nPAUSE 1500\nMIDI_OFF");
  const auto span = audio.Loud_Span();
  ASSERT_TRUE(span);
  const double heard = test::DiskAudio::Ms(span->second - span->first);
  EXPECT_GT(heard, 250);
  EXPECT_LT(heard, 1400);  // the piano's release ends before MIDI_OFF
  EXPECT_GT(test::DiskAudio::Ms(audio.Frames() - span->second), 50);
}

TEST(SoundMidiDisk, MidiOffSilencesAHeldNote) {
  // An organ does not fade while held: the sound ends where MIDI_OFF closes the output.
  const test::DiskAudio audio = Disk_Run("MIDI_ON\nMIDI_INSTRUMENT 19\nMIDI_PLAY 60,10\nMIDI_OFF");
  const auto span = audio.Loud_Span();
  ASSERT_TRUE(span);
  const double heard = test::DiskAudio::Ms(span->second - span->first);
  EXPECT_GT(heard, 100);
  EXPECT_LT(heard, 400);
}

}  // namespace
}  // namespace vel
