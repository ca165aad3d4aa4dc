/*
 * Writes a game's input to a text stream and plays it back frame by frame. A recording is a format
 * line, one line of JSON with the starting state, then one record a line: input, screen size
 * changes, and runs of frames with their time step and clock step. The recorder is both an engine
 * system and the input service's tap; it holds a frame's events until that frame closes, so they
 * land ahead of its frame record. Playback reads the first two lines with readReplayStart, then
 * hands the same stream to playReplay.
 */
#include "platform/replay.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/prefs.h"
#include "platform/wall_clock.h"

namespace sb {

namespace {
// Compared whole on reading, so changing this text makes earlier recordings unreadable.
constexpr const char* kMagic = "skybreak-replay 1";
// Floats as "%.9g": read back with strtof they are the same float to the bit.
std::string num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
  return b;
}
}  // namespace

nlohmann::json ReplayStart::snapshot(const PrefStore& prefs) {
  // Starts as an object, not null: with no saved keys the header must still hold {}, which
  // readReplayStart insists on.
  nlohmann::json j = nlohmann::json::object();
  for (const std::string& key : prefs.keys()) {
    switch (prefs.kind(key)) {
      case PrefStore::Kind::Int: j[key] = prefs.getInt(key); break;
      case PrefStore::Kind::Text: j[key] = prefs.getString(key); break;
      default: break;  // never written by the game
    }
  }
  return j;
}

// Only sets the recorded keys; others already in the store stay. A fraction or a boolean is
// refused like any other wrong type.
void ReplayStart::restorePrefs(PrefStore& store) const {
  store.atomically([&] {
    for (const auto& [key, v] : prefs.items()) {
      if (v.is_number_integer()) store.setInt(key, v.get<int64_t>());
      else if (v.is_string()) store.setString(key, v.get<std::string>());
      else throw ReplayError("recording: saved key " + key + " is neither a whole number nor a text");
    }
  });
}

InputRecorder& InputRecorder::install(Engine& engine, std::unique_ptr<std::ostream> out, ReplayStart start) {
  Input* input = Input::of(engine);
  if (!input) throw ReplayError("recording needs the input service");
  // The engine's size replaces the caller's, so that open() writes a size record only for a change
  // from the header.
  start.screenW = engine.screenWidth();
  start.screenH = engine.screenHeight();
  auto* r = static_cast<InputRecorder*>(engine.addSystem(std::make_unique<InputRecorder>(std::move(out), start)));
  r->input_ = input;
  input->setTap(r);
  return *r;
}

// out_ refers to what stream_ owns, so stream_ must be declared first. The JSON is dumped without
// indentation, which keeps the header on the one line the reader expects.
InputRecorder::InputRecorder(std::unique_ptr<std::ostream> out, const ReplayStart& start)
    : stream_(std::move(out)),
      out_(*stream_),
      lastClock_(start.clockMs),
      screenW_(start.screenW),
      screenH_(start.screenH) {
  nlohmann::json h;
  h["seed"] = start.seed;
  h["scene"] = start.scene;
  h["screen"] = {start.screenW, start.screenH};
  h["clock_ms"] = start.clockMs;
  h["prefs"] = start.prefs;
  h["app"] = start.app;
  out_ << kMagic << "\n" << h.dump() << "\n";
}

// The input service may already be gone when the engine frees its systems: only the file is closed.
InputRecorder::~InputRecorder() {
  input_ = nullptr;
  finish();
}

// Starts a frame at its first queued event or at beginFrame, whichever comes first; later calls
// with the same frame count do nothing. The clock is kept as a step from the previous frame, the
// first one from the header's clock, so playback gets the exact times by adding up.
void InputRecorder::open(const Engine& engine) {
  const int64_t n = engine.time().frameCount;
  if (n == frame_) return;
  closeFrame();
  frame_ = n;
  dt_ = engine.time().unscaledDeltaTime;
  const int64_t now = wallclock::nowMs();
  clockStep_ = now - lastClock_;
  lastClock_ = now;
  if (engine.screenWidth() != screenW_ || engine.screenHeight() != screenH_) {
    screenW_ = engine.screenWidth();
    screenH_ = engine.screenHeight();
    events_ += "s " + std::to_string(screenW_) + " " + std::to_string(screenH_) + "\n";
  }
}

// Equal frames without events are only counted. With three frames of one dt and a clock step of
// 17, and a back key in the third, the output is "F dt 17 2", "b", "F dt 17 1": the old run is
// written first, then the events, and the frame they belong to opens a new run.
void InputRecorder::closeFrame() {
  if (frame_ < 0) return;
  frame_ = -1;
  const bool same = runFrames_ > 0 && events_.empty() && runDt_ == dt_ && runClock_ == clockStep_;
  if (same) {
    ++runFrames_;
    return;
  }
  writeRun();
  out_ << events_;
  events_.clear();
  runDt_ = dt_;
  runClock_ = clockStep_;
  runFrames_ = 1;
}

void InputRecorder::writeRun() {
  if (runFrames_ == 0) return;
  out_ << "F " << num(runDt_) << " " << runClock_ << " " << runFrames_ << "\n";
  runFrames_ = 0;
}

void InputRecorder::beginFrame(Engine& engine) { open(engine); }

void InputRecorder::pointer(const Engine& engine, const PointerInput& p, bool queued) {
  std::string line = std::string(queued ? "q " : "p ") + std::to_string(static_cast<int>(p.kind)) + " " +
                     std::to_string(p.pointerId) + " " + num(p.screen.x) + " " + num(p.screen.y) + "\n";
  if (queued) {
    open(engine);
    events_ += line;
    return;
  }
  // Handled between frames: after the frame that just ran, before the next.
  closeFrame();
  // closeFrame leaves the last frame in a pending run; unless that is written now, this event
  // would be replayed before the frame it followed.
  writeRun();
  out_ << line;
}

void InputRecorder::back(const Engine& engine) {
  open(engine);
  events_ += "b\n";
}

void InputRecorder::focus(const Engine& engine, bool focused) {
  open(engine);
  events_ += focused ? "f 1\n" : "f 0\n";
}

// Can be called repeatedly; the result is false once a write to the stream has failed.
bool InputRecorder::finish() {
  if (!finished_) {
    if (input_) input_->setTap(nullptr);
    closeFrame();
    writeRun();
    out_.flush();
    finished_ = true;
  }
  return static_cast<bool>(out_);
}

ReplayStart readReplayStart(std::istream& in) {
  std::string magic, header;
  if (!std::getline(in, magic) || magic != kMagic)
    throw ReplayError("not a recording (its first line is not \"" + std::string(kMagic) + "\")");
  if (!std::getline(in, header)) throw ReplayError("recording line 2: the start is missing");
  ReplayStart s;
  try {
    const nlohmann::json h = nlohmann::json::parse(header);
    s.seed = h.at("seed").get<uint64_t>();
    s.scene = h.at("scene").get<std::string>();
    s.screenW = h.at("screen").at(0).get<int>();
    s.screenH = h.at("screen").at(1).get<int>();
    s.clockMs = h.at("clock_ms").get<int64_t>();
    s.prefs = h.at("prefs");
    s.app = h.value("app", nlohmann::json::object());
    if (!s.prefs.is_object() || !s.app.is_object()) throw ReplayError("prefs and app must be objects");
  } catch (const nlohmann::json::exception& e) {
    // Covers broken JSON, a missing key and a value of the wrong type; only "app" may be absent.
    throw ReplayError(std::string("recording line 2: ") + e.what());
  } catch (const ReplayError& e) { throw ReplayError(std::string("recording line 2: ") + e.what()); }
  if (s.scene.empty() || s.screenW < 1 || s.screenH < 1)
    throw ReplayError("recording line 2: no first scene or screen size");
  return s;
}

// Takes just the clock from the start: seed, scene, screen size and prefs are the caller's to
// apply beforehand. Returns the number of frames stepped.
int64_t playReplay(Engine& engine, std::istream& in, const ReplayStart& start) {
  Input* input = Input::of(engine);
  if (!input) throw ReplayError("replaying needs the input service");
  int64_t clock = start.clockMs;
  int64_t frames = 0;
  std::string line;
  std::istringstream words;
  for (int lineNo = 3; std::getline(in, line); ++lineNo) {
    if (line.empty()) continue;
    // The previous line left the stream at its end or failed, and str() does not reset that.
    words.clear();
    words.str(line);
    std::string kind;
    words >> kind;
    auto fail = [&](const char* what) {
      return ReplayError("recording line " + std::to_string(lineNo) + ": " + what + ": " + line);
    };
    // True when no word is left, so records with extra fields are refused.
    auto done = [&] {
      std::string rest;
      return !(words >> rest);
    };
    if (kind == "p" || kind == "q") {
      int k = -1, id = -1;
      float x = NAN, y = NAN;
      if (!(words >> k >> id >> x >> y) || !done() || k < 0 || k > 2 || id < 0 || !std::isfinite(x) ||
          !std::isfinite(y))
        throw fail("a pointer event is KIND ID X Y");
      const PointerInput p{static_cast<PointerInput::Kind>(k), id, {x, y}};
      if (kind == "p") input->dispatch(engine, p);
      else input->queue(p);
    } else if (kind == "b") {
      if (!done()) throw fail("the back key takes nothing");
      input->queueBack();
    } else if (kind == "f") {
      int f = -1;
      if (!(words >> f) || !done() || (f != 0 && f != 1)) throw fail("focus is 0 or 1");
      input->queueFocus(f == 1);
    } else if (kind == "s") {
      int w = 0, h = 0;
      if (!(words >> w >> h) || !done() || w < 1 || h < 1) throw fail("a screen size is W H");
      engine.setScreenSize(w, h);
    } else if (kind == "F") {
      float dt = NAN;
      int64_t step = 0, n = 0;
      if (!(words >> dt >> step >> n) || !done() || !std::isfinite(dt) || dt < 0 || n < 1)
        throw fail("frames are DT CLOCK_STEP COUNT");
      for (int64_t i = 0; i < n; ++i) {
        // Advanced before the step, as the recorded step leads up to this frame's own time; it may
        // be negative if the clock was set back.
        clock += step;
        wallclock::hold(clock);
        engine.step(dt);
        ++frames;
      }
    } else {
      throw fail("unknown record");
    }
  }
  return frames;
}

}  // namespace sb
