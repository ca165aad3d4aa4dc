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
  // The cast truncates: 0.1 s gives 2205 samples, while 0.05 s gives 1102 from 1102.5. The sizes
  // below use this count, so they match the samples really written.
  int n = static_cast<int>(rate * seconds);
  std::string d;
  // Both helpers append the value's bytes as they lie in memory. WAV numbers are little-endian, so
  // the header is right only on a little-endian machine.
  auto u32 = [&](uint32_t v) { d.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { d.append(reinterpret_cast<const char*>(&v), 2); };
  d += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header minus 8 is 36, plus two bytes
  // a sample. For 2205 samples that is 36 + 4410 = 4446.
  u32(36 + n * 2);
  d += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  d += "data";
  u32(n * 2);
  // A ramp from 0 to 1960 that restarts every 50 samples, so 22050 / 50 = 441 cycles a second.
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
  // Must come before the audio system opens, since SDL reads the variable when it picks its
  // driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestEngine te;
  te.writeAsset("Sound/hit.wav", wav(0.05f));
  te.writeAsset("Sound/broken.wav", "not a wav file");
  auto* audio = static_cast<sb::AudioSystem*>(te->addSystem(sb::AudioSystem::open(te->resources())));
  if (!audio->audible()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  int v = audio->play("Sound/hit", true, 0.5f);
  EXPECT_GE(v, 0);
  EXPECT_TRUE(audio->playing(v));
  audio->stop(v);
  EXPECT_FALSE(audio->playing(v));
  // An unreadable file and a missing one both answer -1, and each adds its own entry to the
  // failures, hence the 2 below.
  EXPECT_EQ(audio->play("Sound/broken", false, 1), -1);
  EXPECT_EQ(audio->play("Sound/none", false, 1), -1);
  EXPECT_EQ(audio->failures().size(), 2u);
  // A voice whose channel was taken by a later sound reads as not playing.
  int a = audio->play("Sound/hit", false, 1);
  // Stopping the first voice frees its channel for the next sound; the old handle must not then
  // report the new sound's state.
  audio->stop(a);
  int b = audio->play("Sound/hit", true, 1);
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

}  // namespace
