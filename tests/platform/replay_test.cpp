// Recording a run and playing it back: the input service sees the same events, in the same
// frames and the same way (queued or at once), with the same frame times, wall clock and screen.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/input/input.h"
#include "platform/replay.h"
#include "platform/wall_clock.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

// Everything a frame and the input service see, one line each.
struct Witness : sb::EngineSystem, sb::InputTap {
  // Frames and input share one list, so comparing two lists also compares how events fall between
  // frames.
  std::vector<std::string> seen;
  sb::InputTap* forward = nullptr;  // the recorder, while recording

  // Hexadecimal floats are written exactly, so a frame time that differs in its last bit makes a
  // different line.
  void beginFrame(sb::Engine& e) override {
    std::ostringstream s;
    s << std::hexfloat << "frame " << e.time().frameCount << " dt " << e.time().unscaledDeltaTime << " clock "
      << sb::wallclock::nowMs() << " screen " << e.screenWidth() << "x" << e.screenHeight();
    seen.push_back(s.str());
  }
  // Notes the event first, then passes it on with the same queued flag. In playback there is no
  // recorder and the event is only noted.
  void pointer(const sb::Engine& e, const sb::PointerInput& p, bool queued) override {
    std::ostringstream s;
    s << std::hexfloat << "frame " << e.time().frameCount << (queued ? " queued " : " at once ")
      << static_cast<int>(p.kind) << " #" << p.pointerId << " " << p.screen.x << "," << p.screen.y;
    seen.push_back(s.str());
    if (forward) forward->pointer(e, p, queued);
  }
  void back(const sb::Engine& e) override {
    seen.push_back("frame " + std::to_string(e.time().frameCount) + " back");
    if (forward) forward->back(e);
  }
  void focus(const sb::Engine& e, bool f) override {
    seen.push_back("frame " + std::to_string(e.time().frameCount) + (f ? " focus" : " no focus"));
    if (forward) forward->focus(e, f);
  }
};

// Lets the wall clock run again however the test ends, including the early return of a failed
// ASSERT, so later tests do not inherit a held clock.
struct ClockRelease {
  ~ClockRelease() { sb::wallclock::hold(std::nullopt); }
};

TEST(Replay, PlaysBackTheRecordedFramesAndInputAsTheyCame) {
  ClockRelease release;
  std::string recording;
  std::vector<std::string> original;
  {
    TestEngine te;
    sb::Engine& e = *te;
    auto* input = static_cast<sb::Input*>(e.addSystem(std::make_unique<sb::Input>()));
    auto* witness = static_cast<Witness*>(e.addSystem(std::make_unique<Witness>()));
    e.setScreenSize(540, 960);
    sb::ReplayStart start;
    start.seed = 7;
    start.scene = "1";
    start.clockMs = 1'700'000'000'000;
    auto out = std::make_unique<std::ostringstream>();
    // Ownership of the stream moves to the recorder below, so this plain pointer is the way back
    // to the text. The text is copied before the engine's scope ends.
    std::ostringstream* text = out.get();
    sb::InputRecorder& rec = sb::InputRecorder::install(e, std::move(out), start);
    witness->forward = &rec;
    // The witness stands in front of the recorder and hands each event on, so both get the same
    // events in the same order.
    input->setTap(witness);

    auto frame = [&](int64_t clock, float dt) {
      // The clock is set before the step because the witness reads it during the frame.
      sb::wallclock::hold(clock);
      e.step(dt);
    };
    frame(start.clockMs + 3, 0);
    input->queue({sb::PointerInput::Down, 0, {100.25f, 200.125f}});
    frame(start.clockMs + 20, 1.0f / 60);
    // Neither 101 / 3 nor 7.1 is exact in binary, so these coordinates test that the recording's
    // text restores the very same floats.
    input->dispatch(e, {sb::PointerInput::Move, 0, {101.0f / 3, 7.1f}});  // between frames
    input->queue({sb::PointerInput::Up, 0, {0.1f, 0.2f}});
    input->queue({sb::PointerInput::Down, 2, {300, 400}});  // a finger
    input->queueBack();
    input->queueFocus(false);
    frame(start.clockMs + 40, 0.02f);
    e.setScreenSize(432, 960);
    for (int i = 1; i <= 5; ++i) frame(start.clockMs + 40 + 17 * i, 1.0f / 60);  // alike: one line
    input->queueFocus(true);
    input->dispatch(e, {sb::PointerInput::Up, 2, {300, 400}});
    // The clock jumps 775 ms from +125 while the frame time is 0.5 s, so neither can be worked out
    // from the other.
    frame(start.clockMs + 900, 0.5f);
    ASSERT_TRUE(rec.finish());
    input->setTap(nullptr);
    recording = text->str();
    original = witness->seen;
  }
  // The five like frames as one line: frame time, clock advance in milliseconds and repeat count.
  // Nine significant digits are enough to restore any float exactly.
  EXPECT_NE(std::string::npos, recording.find("\nF 0.0166666675 17 5\n")) << recording;

  TestEngine te;
  sb::Engine& e = *te;
  auto* input = static_cast<sb::Input*>(e.addSystem(std::make_unique<sb::Input>()));
  auto* witness = static_cast<Witness*>(e.addSystem(std::make_unique<Witness>()));
  input->setTap(witness);
  std::istringstream in(recording);
  // Reads the opening part and leaves the stream where playReplay goes on, so the order of the two
  // calls matters.
  sb::ReplayStart start = sb::readReplayStart(in);
  EXPECT_EQ(7u, start.seed);
  EXPECT_EQ("1", start.scene);
  e.setScreenSize(start.screenW, start.screenH);
  // Three single frames, the run of five and the last one make 9; repeated frames count one by
  // one.
  EXPECT_EQ(9, sb::playReplay(e, in, start));
  input->setTap(nullptr);
  EXPECT_EQ(original, witness->seen) << recording;
}

TEST(Replay, TheSavesItStartedFromComeBackAsTheyWere) {
  sb::PrefStore saved = sb::PrefStore::inMemory();
  saved.setInt("GoldCount", 4321);
  // This is 2^53 + 1; a trip through a double would give 9007199254740992.
  saved.setInt("Big", INT64_C(9007199254740993));  // past a double's exact range
  saved.setString("Equip", "[{\"ID\":10001}]\n破空");
  saved.setString("Empty", "");
  sb::ReplayStart start;
  start.prefs = sb::ReplayStart::snapshot(saved);
  // Through the file's text, as a replay reads it.
  start.prefs = nlohmann::json::parse(start.prefs.dump());

  sb::PrefStore copy = sb::PrefStore::inMemory();
  start.restorePrefs(copy);
  // Compared as whole lists, since the loop over the saved keys would not notice an extra key in
  // the copy.
  EXPECT_EQ(saved.keys(), copy.keys());
  for (const std::string& key : saved.keys()) {
    // The text alone cannot tell an integer from a string of the same digits, so the kind is
    // compared as well.
    EXPECT_EQ(saved.kind(key), copy.kind(key)) << key;
    EXPECT_EQ(saved.asText(key), copy.asText(key)) << key;
  }
}

}  // namespace
