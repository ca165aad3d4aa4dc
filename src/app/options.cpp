/*
 * Turns the command line into an AppOptions and holds the usage text main prints for --help and
 * after an error. parseOptions walks the arguments once, storing each value as it goes, and
 * returns at the first mistake with a message. Rules about combinations run after that walk, so
 * the order of options on the command line does not matter to them. On an error the options may be
 * half filled, and main exits without using them.
 */
#include "app/options.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/host/host_desktop.h"

// The window limits and defaults are typed out here as text. Change them together with
// kMinWindowSide, kMaxWindowSide and the defaults in AppOptions, or the help will disagree with
// the parser.
const char* const kUsage =
    "usage: skybreak [options]\n"
    "       skybreak validate [--assets DIR]   (or: skybreak --assets DIR validate)\n"
    "  --headless            run without a window (fixed 1/60 s clock)\n"
    "  --script FILE         run an automation script headless (one JSON line per command)\n"
    "  --scene NAME          first scene (default: the start-up scene)\n"
    "  --level N             start a battle of level N directly\n"
    "  --screenshot FILE     write a screenshot after the run (headless or window)\n"
    "  --frames N            headless: frames to run (default 180)\n"
    "  --real-clock          headless: follow the wall clock instead of 1/60 s frames\n"
    "  --seed N              seed of the random generator (repeatable runs)\n"
    "  --data-dir DIR        where saves and the log live (also SKYBREAK_DATA_DIR)\n"
    "  --assets DIR          asset root (default: the shipped assets)\n"
    "  --window WxH          window size in pixels, 64 to 4096 a side (default 540x960;\n"
    "                        headless: the screen size of pictures and layout, default 1080x1920)\n"
    "  --ads OUTCOME         desktop stand-in ads: watched (default), skipped, failed, nosdk\n"
    "  --safe-area T,R,B,L   simulate a phone's cut-out: insets from the top, right, bottom and\n"
    "                        left edges in reference pixels (a 1080-wide screen), drawn black\n"
    "  --record FILE         record the run (seed, saves, every frame's input) into FILE\n"
    "  --replay FILE         replay a recorded run headless (then --script, if given, runs\n"
    "                        on its last frame)\n";

// Splits at the first 'x', so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is not a whole number. The range is left to the caller: "-5x10" passes here. On failure w may
// already be written.
bool parseWindowSize(std::string_view text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto whole = [](std::string_view digits, int& out) {
    const char* b = digits.data();
    const char* e = b + digits.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return !digits.empty() && ec == std::errc() && p == e;
  };
  return whole(text.substr(0, x), w) && whole(text.substr(x + 1), h);
}

std::string parseOptions(int argc, char** argv, AppOptions& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the next argument and moves i past it, so the loop never reads a value as an option:
    // in "--data-dir validate" the word is a folder name. A value starting with dashes is taken
    // too.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    try {
      if (a == "--record" || a == "--replay") {
        if (!value(a == "--record" ? o.record : o.replay)) return std::string(a) + " needs a file";
        if (a == "--replay") o.headless = true;
        continue;
      }
      // The command word may come before or after its options ("validate --assets DIR" or
      // "--assets DIR validate"); option values are taken by their options first.
      if (a == "validate") o.validate = true;
      else if (a == "--headless") o.headless = true;
      else if (a == "--real-clock") o.realClock = true;
      else if (a == "--help" || a == "-h") o.help = true;
      else if (a == "--script") { if (!value(o.script)) return "--script needs a file"; o.headless = true; }
      else if (a == "--scene") { if (!value(o.scene)) return "--scene needs a name"; }
      else if (a == "--screenshot") { if (!value(o.screenshot)) return "--screenshot needs a file"; }
      else if (a == "--data-dir") { if (!value(o.dataDir)) return "--data-dir needs a directory"; }
      else if (a == "--assets") { if (!value(o.assets)) return "--assets needs a directory"; }
      else if (a == "--seed") { if (!value(v)) return "--seed needs a number"; o.seed = std::stoull(v); }
      else if (a == "--level") {
        // Any text is kept: whether it names a level is known once the level table is loaded.
        if (!value(o.levelText)) return "--level needs a level number";
        // from_chars reports failure without throwing, so "12x" leaves level empty and levelText
        // "12x" instead of ending the parse. A repeated --level replaces both.
        int n = 0;
        const char* b = o.levelText.data();
        const char* e = b + o.levelText.size();
        auto [p, ec] = std::from_chars(b, e, n);
        o.level = (ec == std::errc() && p == e) ? std::optional<int>(n) : std::nullopt;
      }
      else if (a == "--frames") { if (!value(v)) return "--frames needs a number"; o.frames = std::stoi(v); }
      else if (a == "--ads") {
        // main dereferences the parsed outcome unchecked, so an unknown word has to be stopped
        // here.
        if (!value(o.ads) || !sb::parseAdOutcome(o.ads)) return "--ads needs watched, skipped, failed or nosdk";
      } else if (a == "--window") {
        if (!value(v)) return "--window needs WxH";
        int w = 0, h = 0;
        if (!parseWindowSize(v, w, h)) return "--window needs WxH, like 540x960";
        if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide)
          return "--window " + v + ": each side must be between " + std::to_string(kMinWindowSide) + " and " +
                 std::to_string(kMaxWindowSide) + " pixels";
        o.windowW = w;
        o.windowH = h;
        // Typing the default size still counts as given, which the size alone could not show.
        o.windowGiven = true;
      } else if (a == "--safe-area") {
        if (!value(v)) return "--safe-area needs T,R,B,L";
        sb::EdgeInsets e;
        std::string why;
        if (!sb::parseEdgeInsets(v, e, &why)) return "--safe-area " + v + ": " + why;
        o.safeArea = e;
      } else {
        return "unknown option " + std::string(a);
      }
    } catch (const std::exception&) {
      // std::stoull and std::stoi throw on text without a leading number or out of range. The name
      // a still points at the option, although i has moved to its value.
      return "bad value for " + std::string(a);
    }
  }
  // This must run before main copies the recording's seed, scene and level into the same fields.
  // frames starts at -1, so zero or more means it was given.
  if (!o.replay.empty()) {
    if (!o.record.empty()) return "--replay and --record exclude each other";
    if (o.seed || !o.levelText.empty() || !o.scene.empty() || o.windowGiven || o.realClock || o.frames >= 0 ||
        o.safeArea)
      return "--replay takes the seed, first scene, screen, cut-out and frames from the recording";
  }
  if (o.validate) {
    // The checker reads an asset folder and nothing else: a game option beside it is a mistake.
    for (int i = 1; i < argc; ++i) {
      std::string_view a = argv[i];
      if (a == "validate" || a == "--help" || a == "-h") continue;
      if (a == "--assets") {
        // Skips the folder name, which would otherwise be reported as a stray option. The first
        // pass has already made sure it is there.
        ++i;
        continue;
      }
      return "validate takes only --assets DIR, not " + std::string(a);
    }
  }
  return "";
}
