#pragma once
// Command line of the skybreak executable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/screen_insets.h"

struct AppOptions {
  bool headless = false;
  bool validate = false;
  std::string script;      // --script FILE
  std::string scene;       // --scene NAME
  std::string screenshot;  // --screenshot FILE.png
  std::string dataDir;     // --data-dir DIR
  std::string assets;      // --assets DIR
  std::optional<uint64_t> seed;
  std::optional<int> level;  // --level N: straight into a battle of level N
  std::string levelText;     // --level as given (checked against the level table at start)
  int windowW = 540, windowH = 960;
  bool windowGiven = false;  // --window given: headless runs draw at that size too
  int frames = -1;          // --frames N: headless frames to run (default: a few seconds)
  bool realClock = false;   // --real-clock: headless frames follow the wall clock
  bool help = false;
  std::optional<sb::EdgeInsets> safeArea;  // --safe-area T,R,B,L: a simulated cut-out
  std::string ads = "watched";  // --ads OUTCOME: what the desktop host's stand-in ads do
  std::string record;           // --record FILE: write the run's seed, saves and input there
  std::string replay;           // --replay FILE: play a recorded run headless
};

// Window sides --window accepts. The upper bound keeps a mistyped size from asking for a window
// or a headless picture of gigabytes (4096 covers every phone screen and a 4K monitor turned on
// its side).
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 4096;

// "540x960" as two whole numbers (nothing else around them); false when it is not that.
bool parseWindowSize(std::string_view text, int& w, int& h);

// Parses argv; returns an error message, or empty on success.
std::string parseOptions(int argc, char** argv, AppOptions& o);
extern const char* const kUsage;
