// SOUND and MOVIE objects: the object-number errors, PLAY and PLAY_WAIT on a WAV written by the
// test, bad media files, many PLAY calls, the alert sounds, and AVI clips decoded.
#include <gtest/gtest.h>

#include <fstream>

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

// An uncompressed AVI of `count` frames, frame k filled with grey level 40 k.
void Write_Avi(const std::string& path, int w, int h, int count, int fps) {
  const uint32_t frame_bytes = static_cast<uint32_t>(((w * 3 + 3) & ~3) * h);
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
  for (int k = 0; k < count; ++k) movi += chunk("00db", std::string(frame_bytes, static_cast<char>(40 * k)));
  const std::string body = "AVI " + list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf))) + list("movi", movi);
  out = "RIFF";
  u32(out, static_cast<uint32_t>(body.size()));
  out += body;
  test::Write_Bytes(path, out);
}

TEST(SoundMovie, AnAviClipIsDecodedAndPlaysItsFramesOverAndOver) {
  const std::string avi = test::Scratch_Path("clip.avi");
  Write_Avi(avi, 8, 6, 4, 10);
  std::string why;
  auto clip = sound::MovieClip::Open(avi, &why);
  ASSERT_TRUE(clip) << why;
  EXPECT_EQ(clip->Frame_Count(), 4);
  EXPECT_DOUBLE_EQ(clip->Frames_Per_Second(), 10);
  EXPECT_EQ(clip->Frame(0).Width, 8);
  EXPECT_EQ(clip->Frame(0).Height, 6);
  EXPECT_NEAR(clip->Frame(2).Rgb[0], 80, 2);

  test::AudioDriver driver("dummy");
  MediaRun run;
  ASSERT_TRUE(run.Load(2, avi, &why)) << why;
  EXPECT_EQ(run.Do("PLAY 2"), 0);
  const auto& showing = Bound_Media_Of(run.in, 2)->Showing;
  ASSERT_TRUE(showing);
  EXPECT_EQ(showing->Start_Frame, 0);
  EXPECT_EQ(showing->Stop_Frame, 3);
  const uint64_t t0 = showing->Started_Ms;
  EXPECT_EQ(showing->Frame_At(t0), 0);
  EXPECT_EQ(showing->Frame_At(t0 + 250), 2);
  EXPECT_EQ(showing->Frame_At(t0 + 450), 0);  // repeats after the stop frame
  EXPECT_EQ(run.Do("PLAY_WAIT 2"), 50);
  std::remove(avi.c_str());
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
