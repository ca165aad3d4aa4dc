#pragma once
// Recording a run and playing it back. A recording holds what a run cannot recompute: the random
// seed, the saved data and the wall clock it started from, the screen size, and frame by frame the
// frame time, the wall clock and every input event (pointer, back key, focus) in the order the
// input service handled it. Everything else follows from those (same seed, same inputs, same
// result: docs/frame.md), so a player's recording replays headless to the same battle.
//
// The file is text, one record a line (docs/automation.md, "Recording and replaying"):
//
//   skybreak-replay 1
//   {"seed":42,"scene":"1","screen":[540,960],"clock_ms":1700000000000,"prefs":{...},"app":{...}}
//   q 0 0 312.5 480           pointer event (0 down, 1 move, 2 up), id, x, y: queued for the next frame
//   p 0 0 312.5 480           the same, handled at once, before the next frame
//   b                         the back key, for the next frame
//   f 0                       focus lost (1: gained), for the next frame
//   s 432 960                 the screen size from the next frame on
//   F 0.0166666675 17 120     frame time (s), wall-clock step (ms), frames: that many frames
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/input/input.h"

namespace sb {

class PrefStore;

struct ReplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How a recorded run started.
struct ReplayStart {
  uint64_t seed = 0;
  std::string scene;  // the first scene loaded
  int screenW = 0, screenH = 0;
  int64_t clockMs = 0;                              // the wall clock before the game started
  nlohmann::json prefs = nlohmann::json::object();  // every saved key: a whole number or a text
  nlohmann::json app = nlohmann::json::object();    // whatever else the program needs to start the same way

  // Every key of the store, as it stands.
  static nlohmann::json snapshot(const PrefStore& prefs);
  // Writes the saved keys into the store (an empty one, usually in memory).
  void restorePrefs(PrefStore& prefs) const;
};

// Writes the recording of a run while it runs. Install it once the input service exists and
// before the first frame; the recording is complete after finish() (or when the engine goes).
class InputRecorder : public EngineSystem, public InputTap {
 public:
  // Adds the recorder to the engine, writes the start to `out` (screen size as the engine has it)
  // and taps the input service (which must be installed).
  static InputRecorder& install(Engine& engine, std::unique_ptr<std::ostream> out, ReplayStart start);
  InputRecorder(std::unique_ptr<std::ostream> out, const ReplayStart& start);
  ~InputRecorder() override;

  void beginFrame(Engine& engine) override;
  void pointer(const Engine& engine, const PointerInput& p, bool queued) override;
  void back(const Engine& engine) override;
  void focus(const Engine& engine, bool focused) override;
  // Writes what is still held back (the last frames), flushes the file and stops recording.
  // False when the file could not be written.
  bool finish();

 private:
  void open(const Engine& engine);  // the frame being run, from its first input on
  void closeFrame();
  void writeRun();

  std::unique_ptr<std::ostream> stream_;
  std::ostream& out_;
  int64_t frame_ = -1;  // frame whose input is being collected (-1: none)
  float dt_ = 0;
  int64_t clockStep_ = 0;
  int64_t lastClock_ = 0;
  int screenW_ = 0, screenH_ = 0;
  std::string events_;  // the frame's input lines
  // Frames already closed that wait to be written as one line: same frame time and clock step,
  // no input.
  float runDt_ = 0;
  int64_t runClock_ = 0;
  int64_t runFrames_ = 0;
  Input* input_ = nullptr;
  bool finished_ = false;
};

// Reads the first two lines of a recording. Throws ReplayError when it is not one.
ReplayStart readReplayStart(std::istream& in);

// Plays the rest of a recording on an engine set up as its start says (seed, saves and clock
// restored, screen size set, the first scene requested, input service installed): each frame's
// input goes in as it came, the wall clock is held at the recorded time, then the frame runs.
// Returns the number of frames run. Throws ReplayError naming the line of a malformed record.
int64_t playReplay(Engine& engine, std::istream& in, const ReplayStart& start);

}  // namespace sb
