// SOUND and MOVIE objects: the object-number errors, PLAY and PLAY_WAIT on a WAV written by the
// test, bad media files, many PLAY calls, the alert sounds, and AVI clips decoded.
#include <gtest/gtest.h>

#include <fstream>

#include "services/sound/audio_device.h"
#include "services/sound/movie_clip.h"
#include "services/sound/sound.h"
#include "services/sound/sound_state.h"
#include "tests/services/test_sound_support.h"

namespace vel {
namespace {

using Clock = std::chrono::steady_clock;

double Ms_Since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

TEST(SoundMedia, ObjectErrors) {
  test::AudioDriver driver("dummy");
  test::Expect_Errors({
      {"PLAY 1", 51, "1"},
      {"PLAY -1", 47, "1"},
      {"PLAY 35.2", 47, "1"},
      {"PLAY \"x\"", 46, "1"},
      {"PLAY 0", 50, "1"},
      {"BUTTON 1\nPLAY 1", 50, "2"},
      {"SOUND 1\nPLAY 1", 49, "2"},  // never loaded
      {"SOUND 1\nPLAY_WAIT 1", 49, "2"},
      {"MOVIE 1\nPLAY 1", 49, "2"},
      {"MOVIE 1\nPLAY_WAIT 1", 50, "2"},
      {"SOUND 1\nDELETE 1\nPLAY 1", 51, "3"},
      {"PLAY_WAIT 1", 51, "1"},
  });
}

TEST(SoundMedia, AlertSoundsNeverFail) {
  for (const char* driver_name : {"dummy", "no-such-driver"}) {
    test::AudioDriver driver(driver_name);
    auto r = test::Run_Program("BEEP\nBEEP_ERROR\nBEEP_QUESTION\nBEEP_EXCLAMATION\nBEEP_INFORMATION\nBEEP");
    EXPECT_EQ(r->Error(), 0) << driver_name;
  }
}

// A run that created SOUND 1 (and MOVIE 2), left alive by END, on the real clock.
struct MediaRun {
  test::RealTimeDesktop desk;
  Interpreter in{desk};
  MediaRun() { test::Run_On(in, "SOUND 1\nMOVIE 2\nBUTTON 3\nEND"); }
  bool Load(int32_t n, const std::string& path, std::string* why = nullptr) { return Load_Media_File(in, n, path, why); }
  int Do(const std::string& line) { return test::Execute_Statement(in, line); }
};

TEST(SoundMedia, PlayWaitReturnsAfterTheLengthAndPlayAtOnce) {
  const std::string wav = test::Scratch_Path("tone.wav");
  const std::string raw = test::Scratch_Path("tone.raw");
  test::Write_Wav(wav, 400);
  {
    test::AudioDriver driver("disk", raw);
    MediaRun run;
    std::string why;
    ASSERT_TRUE(run.Load(1, wav, &why)) << why;
    auto t = Clock::now();
    EXPECT_EQ(run.Do("PLAY_WAIT 1"), 0) << run.in.err.Last_Composed;
    const double waited = Ms_Since(t);
    EXPECT_GE(waited, 380);
    EXPECT_LT(waited, 1500);
    t = Clock::now();
    EXPECT_EQ(run.Do("PLAY 1"), 0);
    EXPECT_LT(Ms_Since(t), 100);
    EXPECT_TRUE(Bound_Media_Of(run.in, 1)->Player->Playing());
  }
  const auto span = test::DiskAudio::Read(raw).Loud_Span();
  ASSERT_TRUE(span);
  EXPECT_GT(test::DiskAudio::Ms(span->second - span->first), 380);  // the tone reached the device
  std::remove(wav.c_str());
  std::remove(raw.c_str());
}

TEST(SoundMedia, WithoutADevicePlayGives49) {
  const std::string wav = test::Scratch_Path("tone.wav");
  test::Write_Wav(wav, 50);
  test::AudioDriver driver("no-such-driver");
  MediaRun run;
  ASSERT_TRUE(run.Load(1, wav));  // checked by its signature; the device is PLAY's business
  EXPECT_EQ(run.Do("PLAY 1"), 49);
  EXPECT_EQ(run.Do("PLAY_WAIT 1"), 49);
  std::remove(wav.c_str());
}

TEST(SoundMedia, BadMediaFilesAreRefusedAndNeverCrash) {
  test::AudioDriver driver("dummy");
  MediaRun run;
  const std::string dir = test::Scratch_Path("");
  struct Bad {
    const char* name;
    std::string bytes;
    bool must_fail;
  };
  std::string wav_header;
  {
    test::Write_Wav(dir + "t.wav", 10);
    std::ifstream f(dir + "t.wav", std::ios::binary);
    wav_header.assign(44, '\0');
    f.read(wav_header.data(), 44);
  }
  std::string hostile_midi = std::string("MThd\0\0\0\x06\0\x01\xFF\xFF\x01\xE0", 14) + "MTrk" + "\x7F\xFF\xFF\xFF" + "\x90\x3C";
  const std::vector<Bad> cases = {
      {"empty.wav", "", true},
      {"text.wav", "this is not a sound at all\n", true},
      {"corrupt.wav", "RIFF\x10\0\0\0WAVEfmt \xFF\xFF\xFF\xFF garbage", true},
      {"truncated.wav", wav_header + std::string(7, '\x01'), false},
      {"hostile.mid", hostile_midi, false},
      {"garbage.ogg", "OggS" + std::string(500, '\x5A'), true},
  };
  std::string why;
  EXPECT_FALSE(run.Load(1, dir + "missing.wav", &why));
  EXPECT_FALSE(why.empty());
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.name);
    test::Write_Bytes(dir + b.name, b.bytes);
    const bool loaded = run.Load(1, dir + b.name, &why);
    if (b.must_fail) {
      EXPECT_FALSE(loaded);
    }
    // Whatever loaded plays or reports 49; never a crash or a hang.
    const int e = run.Do("PLAY 1");
    EXPECT_TRUE(e == 0 || e == 49) << e;
    std::remove((dir + b.name).c_str());
  }
  // A failed load changes nothing: the last good file stays bound.
  ASSERT_TRUE(run.Load(1, dir + "t.wav"));
  EXPECT_FALSE(run.Load(1, dir + "missing.wav"));
  EXPECT_EQ(run.Do("PLAY 1"), 0);
  EXPECT_EQ(Bound_Media_Of(run.in, 1)->Player->Path(), dir + "t.wav");
  // A huge file (sparse) is streamed, not decoded into memory.
  {
    const std::string huge = dir + "huge.wav";
    std::ofstream f(huge, std::ios::binary);
    f << wav_header;
    f.seekp(std::streamoff(sound::Largest_Decoded_File) + 4096);
    f.put('\0');
    f.close();
    run.Load(1, huge);
    const int e = run.Do("PLAY 1");
    EXPECT_TRUE(e == 0 || e == 49) << e;
    std::remove(huge.c_str());
  }
  std::remove((dir + "t.wav").c_str());
}

// However a playing SOUND goes (DELETE, its form deleted, the next run), its media goes with it
// at once: the number is free for a new SOUND, which has no file until it is given one.
TEST(SoundMedia, MediaGoesWithItsObject) {
  test::AudioDriver driver("dummy");
  const std::string wav = test::Scratch_Path("tone.wav");
  test::Write_Wav(wav, 2000);
  struct Way {
    const char* name;
    const char* setup;
    const char* removal;  // a statement, or "" for a new run
  };
  const Way ways[] = {
      {"DELETE", "SOUND 1\nEND", "DELETE 1"},
      {"its form deleted", "FORM 5\nCOMMAND_TARGET_IS 5\nSOUND 1\nCOMMAND_TARGET_IS 0\nEND", "DELETE 5"},
      {"the next run", "SOUND 1\nEND", ""},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    test::RealTimeDesktop desk;
    Interpreter in{desk};
    for (int round = 0; round < 3; ++round) {
      test::Run_On(in, w.setup);
      ASSERT_TRUE(Load_Media_File(in, 1, wav, nullptr)) << round;
      ASSERT_EQ(test::Execute_Statement(in, "PLAY 1"), 0);
      ASSERT_TRUE(Bound_Media_Of(in, 1)->Player->Playing());
      if (*w.removal) {
        ASSERT_EQ(test::Execute_Statement(in, w.removal), 0);
      } else {
        test::Run_On(in, "END");
      }
      EXPECT_EQ(Bound_Media_Of(in, 1), nullptr);
      EXPECT_EQ(desk.Components_Alive, 0);
      ASSERT_EQ(test::Execute_Statement(in, "SOUND 1"), 0);
      EXPECT_EQ(Bound_Media_Of(in, 1), nullptr);  // the new object has no file
    }
    // (an untrapped error ends the interpreter: this one comes last)
    EXPECT_EQ(test::Execute_Statement(in, "PLAY 1"), 49);
  }
  std::remove(wav.c_str());
}

// Deleting a playing SOUND silences it at once; a new SOUND under the same number plays its
// own file. The device's output shows a silence between the two sounds.
TEST(SoundMedia, DeletingAPlayingSoundSilencesIt) {
  const std::string long_tone = test::Scratch_Path("long.wav");
  const std::string short_tone = test::Scratch_Path("short.wav");
  const std::string raw = test::Scratch_Path("out.raw");
  test::Write_Wav(long_tone, 3000);
  test::Write_Wav(short_tone, 200, 660);
  {
    test::AudioDriver driver("disk", raw);
    // The device stays open throughout (closing it would start the disk file afresh).
    sound::AudioLease lease;
    ASSERT_TRUE(lease.Open());
    MediaRun run;
    ASSERT_TRUE(run.Load(1, long_tone));
    ASSERT_EQ(run.Do("PLAY 1"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(run.Do("DELETE 1"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_EQ(run.Do("SOUND 1"), 0);
    ASSERT_TRUE(run.Load(1, short_tone));
    ASSERT_EQ(run.Do("PLAY_WAIT 1"), 0);
  }
  const test::DiskAudio audio = test::DiskAudio::Read(raw);
  // The loud stretches of the output, in milliseconds.
  std::vector<std::pair<double, double>> loud;
  for (size_t f = 0; f < audio.Frames(); ++f) {
    if (std::abs(audio.samples[2 * f]) <= 200) continue;
    const double at = test::DiskAudio::Ms(f);
    if (loud.empty() || at - loud.back().second > 50) loud.push_back({at, at});
    loud.back().second = at;
  }
  ASSERT_EQ(loud.size(), 2u);
  EXPECT_LT(loud[0].second - loud[0].first, 600);  // not the three seconds of the file
  EXPECT_GT(loud[1].first - loud[0].second, 250);  // silence from DELETE to the new PLAY
  EXPECT_GT(loud[1].second - loud[1].first, 150);
  for (const std::string& f : {long_tone, short_tone, raw}) std::remove(f.c_str());
}

// FILE_LOAD and PLAY written in a program: what loads plays, what does not gives 99 and PLAY 49.
TEST(SoundMedia, LoadAndPlayInAProgram) {
  test::AudioDriver driver("dummy");
  const std::string wav = test::Scratch_Path("tone.wav");
  const std::string avi = test::Scratch_Path("clip.avi");
  const std::string text = test::Scratch_Path("notes.txt");
  test::Write_Wav(wav, 100);
  test::Write_Avi(avi, 8, 8, 2, 10);
  test::Write_Bytes(text, "not media\n");
  auto load = [](const char* kind, const std::string& path) {
    return std::string(kind) + " 1\nFILE_LOAD 1,\"" + path + "\"\nPLAY 1";
  };
  test::Expect_Errors({
      {load("SOUND", wav), 0, ""},
      {load("MOVIE", avi), 0, ""},
      {load("SOUND", avi), 99, "2"},
      {load("MOVIE", wav), 99, "2"},
      {load("SOUND", text), 99, "2"},
      {load("MOVIE", test::Scratch_Path("missing.avi")), 99, "2"},
      // The trapped load left the SOUND without a file.
      {"LABEL T\nSOUND 1\nON_ERROR_GOTO T\nFILE_LOAD 1,\"" + text + "\"\nT:\nOFF_ERROR_GOTO\nPLAY 1", 49, "7"},
  });
  for (const std::string& f : {wav, avi, text}) std::remove(f.c_str());
}

long Resident_Kb() {
  std::ifstream f("/proc/self/statm");
  long size = 0, resident = 0;
  f >> size >> resident;
  return resident * 4;
}

TEST(SoundMedia, ThousandsOfPlaysKeepMemoryFlat) {
  test::AudioDriver driver("dummy");
  const std::string wav = test::Scratch_Path("tone.wav");
  test::Write_Wav(wav, 200);
  MediaRun run;
  ASSERT_TRUE(run.Load(1, wav));
  for (int k = 0; k < 200; ++k) run.Do("PLAY 1");
  const long before = Resident_Kb();
  for (int k = 0; k < 5000; ++k) ASSERT_EQ(run.Do("PLAY 1"), 0);
  for (int k = 0; k < 200; ++k) ASSERT_TRUE(run.Load(1, wav));
  // A copy of the sound kept per PLAY would be some 170 MB. Under AddressSanitizer freed
  // memory waits in quarantine, so the bound there is looser.
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(Resident_Kb() - before, 32768);
#else
  EXPECT_LT(Resident_Kb() - before, 4096);
#endif
  std::remove(wav.c_str());
}

// A MOVIE component that records what the statements ask it to show and play.
struct MovieLog {
  std::vector<int> Shown;  // red of the first pixel of each picture shown
  int Plays = 0, Stops = 0, First = -1, Last = -1;
  std::weak_ptr<const MovieFrames> Frames;
};
class RecordingMovie : public test::RecordingComponent {
 public:
  RecordingMovie(MovieLog& log, int* alive) : RecordingComponent(Kind::Movie, alive), log_(log) {}
  void Show_Movie_Frame(const MoviePicture& p) override { log_.Shown.push_back(p.Rgb[0]); }
  void Play_Movie(std::shared_ptr<const MovieFrames> frames, int32_t first, int32_t last) override {
    ++log_.Plays, log_.First = first, log_.Last = last;
    log_.Frames = frames;
    playing_ = std::move(frames);
  }
  void Stop_Movie() override {
    ++log_.Stops;
    playing_.reset();
  }

 private:
  MovieLog& log_;
  std::shared_ptr<const MovieFrames> playing_;
};
class MovieDesktop : public test::RealTimeDesktop {
 public:
  MovieLog Log;
  std::unique_ptr<Component> Create(Kind kind, Component& form) override {
    if (kind != Kind::Movie) return RealTimeDesktop::Create(kind, form);
    return std::make_unique<RecordingMovie>(Log, &Components_Alive);
  }
};

TEST(SoundMovie, AnAviClipIsDecodedAndPlaysItsFramesOverAndOver) {
  const std::string avi = test::Scratch_Path("clip.avi");
  test::Write_Avi(avi, 8, 6, 4, 10);
  std::string why;
  auto clip = sound::MovieClip::Open(avi, &why);
  ASSERT_TRUE(clip) << why;
  EXPECT_EQ(clip->Frame_Count(), 4);
  EXPECT_DOUBLE_EQ(clip->Frames_Per_Second(), 10);
  EXPECT_EQ(clip->Frame(0).Width, 8);
  EXPECT_EQ(clip->Frame(0).Height, 6);
  EXPECT_NEAR(clip->Frame(2).Rgb[0], 80, 2);

  test::AudioDriver driver("dummy");
  MovieDesktop desk;
  Interpreter in{desk};
  test::Run_On(in, "MOVIE 2\nEND");
  ASSERT_TRUE(Load_Media_File(in, 2, avi, &why)) << why;
  // Loading shows the first frame; PLAY plays the whole clip, again from the start each time.
  EXPECT_EQ(desk.Log.Shown, std::vector<int>{0});
  EXPECT_EQ(test::Execute_Statement(in, "PLAY 2"), 0);
  EXPECT_EQ(test::Execute_Statement(in, "PLAY 2"), 0);
  EXPECT_EQ(desk.Log.Plays, 2);
  EXPECT_EQ(desk.Log.First, 0);
  EXPECT_EQ(desk.Log.Last, 3);
  ASSERT_FALSE(desk.Log.Frames.expired());
  EXPECT_EQ(desk.Log.Frames.lock()->Frame_Count(), 4);
  EXPECT_EQ(test::Execute_Statement(in, "PLAY_WAIT 2"), 50);
  // Another file stops the one playing.
  const int stops = desk.Log.Stops;
  ASSERT_TRUE(Load_Media_File(in, 2, avi, &why)) << why;
  EXPECT_GT(desk.Log.Stops, stops);
  std::remove(avi.c_str());
}

// The frame shown a while after PLAY: first to last at the clip's rate, then first again.
TEST(SoundMovie, FrameShownAtATime) {
  struct Case {
    int32_t first, last;
    double fps;
    int64_t ms;
    int32_t frame;
  };
  const Case cases[] = {
      {0, 3, 10, 0, 0},    {0, 3, 10, 99, 0},  {0, 3, 10, 100, 1}, {0, 3, 10, 250, 2},
      {0, 3, 10, 399, 3},  {0, 3, 10, 400, 0}, {0, 3, 10, 450, 0}, {2, 4, 20, 160, 2},
      {5, 5, 25, 1000, 5}, {0, 3, 10, -5, 0},  {0, 3, 0, 500, 0},  {0, 9, 25, 3600000, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Movie_Frame_At(c.first, c.last, c.fps, c.ms), c.frame) << c.first << ".." << c.last << " at " << c.ms;
}

TEST(SoundMovie, AFileThatIsNoVideoIsReportedClearly) {
  const std::string wav = test::Scratch_Path("tone.wav");
  test::Write_Wav(wav, 50);
  std::string why;
  EXPECT_FALSE(sound::MovieClip::Open(wav, &why));
  EXPECT_EQ(why, "the file holds no video the decoder knows");
  EXPECT_FALSE(sound::MovieClip::Open(test::Scratch_Path("missing.avi"), &why));
  EXPECT_EQ(why, "the file cannot be opened as a video");
  test::AudioDriver driver("dummy");
  MediaRun run;
  EXPECT_FALSE(run.Load(2, wav, &why));
  EXPECT_EQ(run.Do("PLAY 2"), 49);
  std::remove(wav.c_str());
}

}  // namespace
}  // namespace vel
