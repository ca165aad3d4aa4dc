// Audio sources: states with the silent system (headless runs), and real playback on SDL's dummy
// audio device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/frontend.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::string wav(float seconds) {
  const int rate = 22050;
  // The fraction is cut off: 0.5 s gives 11025 samples, 0.05 s gives 1102.
  int n = static_cast<int>(rate * seconds);
  std::string d;
  // Both helpers append bytes in the machine's own order, which fits WAV's little-endian fields on
  // a little-endian machine.
  auto u32 = [&](uint32_t v) { d.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { d.append(reinterpret_cast<const char*>(&v), 2); };
  d += "RIFF";
  // Counts what follows this field: 36 header bytes plus two per sample, so 22086 for half a
  // second.
  u32(36 + n * 2);
  d += "WAVEfmt ";
  // A 16-byte format block follows: PCM, one channel, the sample rate, bytes per second, two bytes
  // per sample frame, 16 bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  d += "data";
  u32(n * 2);
  // A sawtooth repeating every 50 samples, 441 times a second, and peaking at 49 * 40 = 1960 of a
  // possible 32767.
  for (int i = 0; i < n; ++i) u16(static_cast<uint16_t>((i % 50) * 40));
  return d;
}

TEST(AudioTest, SilentSourcesKeepTheirState) {
  TestEngine te;
  sb::installHeadlessFrontend(*te);
  te.writeAsset("Sound/bgm.wav", wav(0.1f));
  auto* src = te->createObject("Music")->addComponent<sb::AudioSource>();
  EXPECT_FALSE(src->isPlaying()) << "no clip: nothing plays on awake";
  src->clip.path = "Sound/bgm";
  src->loop = true;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  // isPlaying is false for paused and stopped sources alike; isPaused tells them apart.
  EXPECT_TRUE(src->isPaused());
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  src->PlayOneShot({"Sound/bgm"});
  src->gameObject().setActive(false);
  EXPECT_FALSE(src->isPlaying()) << "a disabled source stops";
  src->gameObject().setActive(true);
  src->Play();
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  src->UnPause();
  EXPECT_FALSE(src->isPlaying()) << "only a paused source resumes";
}

TEST(AudioTest, PlaysOnTheDummyDeviceAndReportsBrokenClips) {
  // SDL picks its driver when audio is opened, so this has to come before AudioSystem::open.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestEngine te;
  te.writeAsset("Sound/hit.wav", wav(0.05f));
  te.writeAsset("Sound/broken.wav", "not a wav file");
  auto* audio = static_cast<sb::AudioSystem*>(te->addSystem(sb::AudioSystem::open(te->resources())));
  if (!audio->audible()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  // Looped, because the clip lasts just 0.05 s and could otherwise end before the playing check.
  int v = audio->play("Sound/hit", true, 0.5f);
  EXPECT_GE(v, 0);
  EXPECT_TRUE(audio->playing(v));
  audio->stop(v);
  EXPECT_FALSE(audio->playing(v));
  // An undecodable file and a missing one both answer -1, and each is recorded in failures().
  EXPECT_EQ(audio->play("Sound/broken", false, 1), -1);
  EXPECT_EQ(audio->play("Sound/none", false, 1), -1);
  EXPECT_EQ(audio->failures().size(), 2u);
  // A voice whose channel was taken by a later sound reads as not playing.
  int a = audio->play("Sound/hit", false, 1);
  audio->stop(a);
  int b = audio->play("Sound/hit", true, 1);
  // The old number must not pick up the new sound's state, even if both used the same device
  // channel.
  EXPECT_FALSE(audio->playing(a));
  EXPECT_TRUE(audio->playing(b));
  auto* src = te->createObject("Sfx")->addComponent<sb::AudioSource>();
  src->clip.path = "Sound/hit";
  src->loop = true;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
}

// Voice limits, on the silent system (clip lengths from the WAV headers, time from the engine's
// real-time clock): each row starts `tries` voices of a 0.5 s clip, one every `gap` seconds.
struct LimitCase {
  const char* what;
  // Holds voices, then minInterval. A zero switches that limit off; the default is four voices and
  // no interval.
  sb::ClipLimit limit;
  int tries;
  float gap;
  // The two add up to tries, since a start is either accepted or refused.
  int started, refused;
};

TEST(AudioTest, VoiceLimitsPerClip) {
  // In the interval row, tries come every 0.03 s, so those at 0, 0.12 and 0.24 s start and seven
  // are refused. In the last row the 0.06 s gap always clears the interval: three voices start,
  // six tries find them busy, and the tries at 0.54, 0.60 and 0.66 s each find a voice that has
  // just ended.
  const LimitCase cases[] = {
      {"default: four voices at once", {}, 6, 0, 4, 2},
      {"a voice ends with its clip", {}, 6, 0.3f, 6, 0},
      {"two voices", {2, 0}, 5, 0, 2, 3},
      {"no limit", {0, 0}, 12, 0, 12, 0},
      {"minimum interval drops starts inside it", {0, 0.1f}, 10, 0.03f, 3, 7},
      {"interval, then voices, then voices freed", {3, 0.05f}, 12, 0.06f, 6, 6},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine te;
    te.writeAsset("Sound/shot.wav", wav(0.5f));
    te.writeAsset("Sound/other.wav", wav(0.5f));
    sb::installHeadlessFrontend(*te);
    auto* audio = te->system<sb::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    // The default rows set nothing, so they test the limit the system has by itself.
    if (c.limit.voices != 4 || c.limit.minInterval != 0) audio->setClipLimit("Sound/shot", c.limit);
    int played = 0;
    for (int i = 0; i < c.tries; ++i) {
      if (audio->play("Sound/shot", false, 1) >= 0) ++played;
      // Time moves only through step, so with a gap of 0 all tries fall at the same moment.
      if (c.gap > 0) te->step(c.gap);
    }
    EXPECT_EQ(played, c.started);
    EXPECT_EQ(audio->stats("Sound/shot").started, c.started);
    EXPECT_EQ(audio->stats("Sound/shot").refused, c.refused);
    // Another clip has its own count.
    EXPECT_GE(audio->play("Sound/other", false, 1), 0);
  }
}

TEST(AudioTest, LimitsFromSettingsAndStoppedVoices) {
  TestEngine te;
  te.writeAsset("Sound/shot.wav", wav(2));
  te.writeAsset("Sound/music.wav", wav(0.1f));
  // Written before the frontend is installed, because the test makes no later call to load it.
  te.writeAsset("Settings/Audio.json",
                R"({"voicesPerClip": 3, "clips": {"Sound/shot": {"voices": 1, "minInterval": 0.25}}})");
  sb::installHeadlessFrontend(*te);
  auto* audio = te->system<sb::AudioSystem>();
  int a = audio->play("Sound/shot", false, 1);
  EXPECT_GE(a, 0);
  EXPECT_EQ(audio->play("Sound/shot", false, 1), -1) << "one voice of the shot";
  audio->stop(a);
  EXPECT_EQ(audio->play("Sound/shot", false, 1), -1) << "stopped, but inside the interval";
  // 0.3 s is past the 0.25 s interval, and the only voice was already stopped.
  te->step(0.3f);
  EXPECT_GE(audio->play("Sound/shot", false, 1), 0);
  EXPECT_EQ(audio->limitOf("Sound/music").voices, 3) << "the file's default for other clips";
  // Loops last until stopped; a stopped loop frees its voice at once.
  int loops[3];
  for (int& l : loops) l = audio->play("Sound/music", true, 1);
  // Five seconds outlast the 2 s shot, while the loops of a 0.1 s clip must still hold their
  // voices.
  te->step(5);
  EXPECT_EQ(audio->activeVoices("Sound/music"), 3);
  EXPECT_EQ(audio->play("Sound/music", true, 1), -1);
  audio->stop(loops[1]);
  EXPECT_GE(audio->play("Sound/music", true, 1), 0);
  // Sources go through the same limit: of three at once, one plays (the earlier shot is over).
  for (int i = 0; i < 3; ++i) {
    auto* src = te->createObject("Sfx")->addComponent<sb::AudioSource>();
    src->clip.path = "Sound/shot";
    src->Play();
  }
  // Started: the first shot, the one after the interval, and one source. Refused: the two early
  // retries and the other two sources.
  EXPECT_EQ(audio->stats("Sound/shot").started, 3);
  EXPECT_EQ(audio->stats("Sound/shot").refused, 4);
}

TEST(AudioTest, BadSettingsAreRefusedWhole) {
  const char* bad[] = {
      R"([1, 2])",
      R"({"voicesPerClip": "four"})",
      R"({"clips": {"Sound/a": {"voices": 1.5}}})",
      R"({"clips": {"Sound/a": {"minInterval": -1}}})",
      R"({"voicesPerClip": 2, "clips": {"Sound/a": 3}})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    TestEngine te;
    sb::installHeadlessFrontend(*te);
    auto* audio = te->system<sb::AudioSystem>();
    // The last text has a valid voicesPerClip of 2 next to a bad clip entry. The limit must still
    // read 4, so nothing may be applied until the whole file has been checked.
    EXPECT_THROW(audio->configure(nlohmann::json::parse(text)), std::runtime_error);
    EXPECT_EQ(audio->limitOf("Sound/a").voices, 4) << "nothing changed";
  }
}

TEST(AudioTest, DeviceVoicesObeyTheLimit) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestEngine te;
  te.writeAsset("Sound/long.wav", wav(3));
  auto* audio = static_cast<sb::AudioSystem*>(te->addSystem(sb::AudioSystem::open(te->resources())));
  if (!audio->audible()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  int voices[6];
  // Six starts against the default of four. The 3 s clip keeps the first four busy during the
  // checks below.
  for (int& v : voices) v = audio->play("Sound/long", false, 0.2f);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(audio->playing(voices[i]));
  EXPECT_EQ(voices[4], -1);
  EXPECT_EQ(voices[5], -1);
  EXPECT_EQ(audio->activeVoices("Sound/long"), 4);
  audio->stop(voices[0]);
  EXPECT_GE(audio->play("Sound/long", false, 0.2f), 0) << "a stopped device voice frees its place";
}

}  // namespace
