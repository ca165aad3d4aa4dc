/*
 * Turns a command line into one career or a grid of battles and writes the JSON rows to the given
 * stream or a file. The options, the state files and the output places are checked first, so a bad
 * one is refused with code 2 before anything is played. A career runs in this process. Battles
 * become one Task for each level, policy and seed, which runParallel deals out to forked workers;
 * a worker boots a new Game for each task and sends its lines back through a pipe. The task index
 * in front of each line puts the rows in order, whichever worker ends first.
 */
#include "sim/simulate.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/prefs.h"
#include "sim/battle_sim.h"
#include "sim/career.h"
#include "state/game_manager.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

struct Options {
  int levelFrom = 1, levelTo = 1;
  // Needed because levelTo is 1 by default, which alone would not tell a named level 1 from no
  // level at all.
  bool levelsGiven = false;  // --level / --levels named (a career then stops after levelTo)
  int seeds = 10;
  uint64_t seedBase = 1;
  std::vector<CardPolicy> policies{CardPolicy::Priority};
  std::string state;
  std::string stateDir;    // battles: each level from DIR/level-N.sqlite3
  std::string saveStates;  // career: write each level's state into this folder
  std::string out;
  std::string assets = SKYBREAK_SOURCE_ASSETS;
  // 0 stands for one worker per core, worked out in runSimulate.
  int jobs = 0;
  double maxSeconds = 1800;
  bool career = false;
  int maxBattles = 200;
  bool watchAds = false;  // career: the chest's videos whenever offered
  int extraBattles = 0;   // career: battles replaying the last level once all are cleared
  int effectSeeds = 3;    // career: battles with and without the worn items at the end
  SkillProfile skill;     // --skill, then any knob given on its own
  bool trace = false;     // battles: a state line every battle second before each battle's row
};

// Both bounds are allowed values. The whole text must be a number: "12x" stops after two of three
// characters and is refused. Empty or overflowing text makes stoll throw, which also ends as
// false. On false, v may already have changed, so callers must not use it.
bool parseInt(const std::string& s, long long lo, long long hi, long long& v) {
  try {
    size_t used = 0;
    v = std::stoll(s, &used);
    return used == s.size() && v >= lo && v <= hi;
  } catch (...) {
    return false;
  }
}

// Works as parseInt does, for real numbers. "nan" is refused too, because it fails both
// comparisons with the bounds.
bool parseReal(const std::string& s, double lo, double hi, double& v) {
  try {
    size_t used = 0;
    v = std::stod(s, &used);
    return used == s.size() && v >= lo && v <= hi;
  } catch (...) { return false; }
}

// Fills the options and returns an empty string, or returns the message for the first thing wrong,
// with the options half filled.
std::string parse(int argc, char** argv, Options& o) {
  // The skill knobs given on their own apply on top of the profile, wherever --skill stands.
  std::vector<std::pair<std::string, double>> knobs;
  // The first two arguments are the program and the word simulate.
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the argument after the option and moves i past it, so the loop does not read it as an
    // option; false when the line ends there.
    auto value = [&](std::string& v) -> bool {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--career") {
      o.career = true;
    } else if (a == "--level") {
      if (!value(v) || !parseInt(v, 1, 1000, n)) return "--level takes a level number";
      o.levelFrom = o.levelTo = static_cast<int>(n);
      o.levelsGiven = true;
    } else if (a == "--levels") {
      long long b = 0;
      // A missing value and a missing dash both end as npos and share one message. The first
      // number is the lower bound of the second, so 3-7 gives 3 to 7 while 7-3 is refused.
      const size_t dash = value(v) ? v.find('-') : std::string::npos;
      if (dash == std::string::npos || !parseInt(v.substr(0, dash), 1, 1000, n) ||
          !parseInt(v.substr(dash + 1), n, 1000, b))
        return "--levels takes A-B (e.g. 1-10)";
      o.levelFrom = static_cast<int>(n);
      o.levelTo = static_cast<int>(b);
      o.levelsGiven = true;
    } else if (a == "--seeds") {
      if (!value(v) || !parseInt(v, 1, 1000000, n)) return "--seeds takes a count from 1";
      o.seeds = static_cast<int>(n);
    } else if (a == "--seed-base") {
      // The limit is that of a signed 64-bit number, which is what parseInt reads into.
      if (!value(v) || !parseInt(v, 0, INT64_MAX, n)) return "--seed-base takes a whole number";
      o.seedBase = static_cast<uint64_t>(n);
    } else if (a == "--policy") {
      if (!value(v)) return "--policy takes random, priority, greedy or all";
      // Either form replaces the default list, so the list holds three policies or one and is not
      // empty.
      if (v == "all") {
        o.policies = {CardPolicy::Random, CardPolicy::Priority, CardPolicy::Greedy};
      } else if (auto p = parsePolicy(v)) {
        o.policies = {*p};
      } else {
        return "unknown policy '" + v + "' (random, priority, greedy or all)";
      }
    } else if (a == "--state") {
      if (!value(o.state)) return "--state takes a prefs.sqlite3 file";
    } else if (a == "--state-dir") {
      if (!value(o.stateDir)) return "--state-dir takes a folder of level-N.sqlite3 states";
    } else if (a == "--save-states") {
      if (!value(o.saveStates)) return "--save-states takes a folder";
    } else if (a == "--out") {
      if (!value(o.out)) return "--out takes a file";
    } else if (a == "--assets") {
      if (!value(o.assets)) return "--assets takes a folder";
    } else if (a == "--jobs") {
      if (!value(v) || !parseInt(v, 1, 256, n)) return "--jobs takes a count from 1 to 256";
      o.jobs = static_cast<int>(n);
    } else if (a == "--max-seconds") {
      if (!value(v) || !parseInt(v, 10, 86400, n)) return "--max-seconds takes 10 to 86400";
      o.maxSeconds = static_cast<double>(n);
    } else if (a == "--ads") {
      if (!value(v) || (v != "watch" && v != "none")) return "--ads takes watch or none";
      o.watchAds = v == "watch";
    } else if (a == "--extra-battles") {
      if (!value(v) || !parseInt(v, 0, 100000, n)) return "--extra-battles takes a count from 0";
      o.extraBattles = static_cast<int>(n);
    } else if (a == "--effect-seeds") {
      if (!value(v) || !parseInt(v, 0, 1000, n)) return "--effect-seeds takes a count from 0";
      o.effectSeeds = static_cast<int>(n);
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--max-battles") {
      if (!value(v) || !parseInt(v, 1, 100000, n)) return "--max-battles takes a count from 1";
      o.maxBattles = static_cast<int>(n);
    } else if (a == "--skill") {
      if (!value(v)) return std::string("--skill takes ") + kSkillNames;
      std::optional<SkillProfile> p = skillProfile(v);
      if (!p) return "unknown skill '" + v + "' (" + kSkillNames + ")";
      o.skill = *p;
    } else if (a == "--reaction-ms" || a == "--speed-error" || a == "--direction-error" || a == "--steering-error" ||
               a == "--steering-period" || a == "--attention" || a == "--finger-speed" || a == "--close-range-life") {
      // Ranges a person could have; --speed-error is a share (0.15 = 15 %), angles in degrees.
      const double hi = a == "--reaction-ms"        ? 2000
                        : a == "--speed-error"      ? 1
                        : a == "--direction-error"  ? 90
                        : a == "--steering-error"   ? 2
                        : a == "--steering-period"  ? 10
                        : a == "--attention"        ? 1000
                        : a == "--close-range-life" ? 2
                                                    : 100;
      // The steering period and the finger speed have a lower bound above 0; the other knobs may
      // be 0.
      const double lo = a == "--steering-period" ? 0.05 : a == "--finger-speed" ? 0.5 : 0;
      double x = 0;
      if (!value(v) || !parseReal(v, lo, hi, x))
        return a + " takes a number from " + sb::format("{0}", lo) + " to " + sb::format("{0}", hi);
      // The knob is read as a real number like its neighbours but stored as an int below, so 2.5
      // is refused instead of being cut to 2.
      if (a == "--attention" && x != std::floor(x)) return "--attention takes a whole number";
      knobs.emplace_back(a, x);
    } else {
      return "unknown option '" + a + "'";
    }
  }
  // Knobs are applied in the order given, so the last of two equal ones counts.
  for (const auto& [k, x] : knobs) {
    const float f = static_cast<float>(x);
    // Milliseconds become seconds: 250 is stored as 0.25. The last branch takes whatever is not
    // named above it, today the finger speed, so a new knob needs its own branch here.
    if (k == "--reaction-ms") o.skill.reactionSeconds = f / 1000;
    else if (k == "--speed-error") o.skill.speedError = f;
    else if (k == "--direction-error") o.skill.directionDegrees = f;
    else if (k == "--steering-error") o.skill.steeringError = f;
    else if (k == "--steering-period") o.skill.steeringPeriod = f;
    else if (k == "--attention") o.skill.attention = static_cast<int>(x);
    else if (k == "--close-range-life") o.skill.closeRangeLife = f;
    else o.skill.fingerSpeed = f;
  }
  if (!knobs.empty()) o.skill.name = "custom";
  // Pairs of options are judged after the loop, so their order on the command line does not
  // matter.
  if (!o.state.empty() && !o.stateDir.empty()) return "--state and --state-dir exclude each other";
  if (o.career && !o.stateDir.empty()) return "--state-dir is for battles; a career starts fresh";
  if (!o.career && !o.saveStates.empty()) return "--save-states goes with --career";
  return "";
}

// A state file is refused before any battle starts, with the reason.
std::string checkState(const fs::path& file) {
  if (!fs::exists(file)) return "no state file " + file.string();
  std::string why;
  // The reason comes back through why and goes into the message; an empty return means the file
  // can be used.
  if (!sb::PrefStore::isGoodDatabase(file, &why))
    return "state file " + file.string() + " is not a saved game (" + why + ")";
  return "";
}

struct Task {
  int level;
  CardPolicy policy;
  uint64_t seed;
  std::string state;  // the store to start from ("" for a fresh player)
};

// A game in a fresh engine, its progress a copy of `state` (or new), booted and ready.
struct Game {
  // Stays empty for the in-memory store, which tells the destructor that there is no folder to
  // delete.
  fs::path dir;
  std::optional<sb::PrefStore> prefs;
  std::unique_ptr<sb::Engine> engine;

  Game(const Options& o, const std::string& state, uint64_t seed) {
    if (state.empty()) {
      prefs.emplace(sb::PrefStore::inMemory());
    } else {
      // The process number keeps workers apart. Within one process the same seed comes back for
      // other levels and policies, which works because runTask holds one Game at a time and its
      // folder is removed at the end.
      dir = fs::temp_directory_path() / ("skybreak-sim-" + std::to_string(getpid()) + "-" + std::to_string(seed));
      fs::create_directories(dir);
      // The battle plays on this copy, so what it saves does not reach the given file and each
      // task starts from the same progress.
      fs::copy_file(state, dir / "prefs.sqlite3", fs::copy_options::overwrite_existing);
      prefs.emplace(sb::PrefStore::open(dir));
    }
    // The engine gets a pointer to the store inside prefs, so prefs must be filled before it and
    // outlive it.
    engine = std::make_unique<sb::Engine>(gameRegistry(), sb::Resources(o.assets), &*prefs, seed);
    sb::Physics2D::install(*engine);
    bootGame(*engine);
  }
  ~Game() {
    // The engine goes first because it points to the store, and the store is closed before its
    // folder is deleted. The error code keeps a failed delete from throwing out of the destructor.
    engine.reset();
    prefs.reset();
    if (!dir.empty()) {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  }
};

// Plays one battle and returns its text: the trace lines if asked for, then the row, with no line
// break at the end. The callers add or split line breaks themselves.
std::string runTask(const Options& o, const Task& t) {
  Game g(o, t.state, t.seed);
  BattleLimits limits;
  limits.maxSeconds = o.maxSeconds;
  limits.skill = o.skill;
  std::vector<std::string> trace;
  if (o.trace) limits.trace = &trace;
  BattleRow row = playBattle(*g.engine, t.level, t.seed, t.policy, limits);
  // The row names the state by its file name without the ending: DIR/level-7.sqlite3 becomes
  // level-7.
  if (!t.state.empty()) row.state = fs::path(t.state).stem().string();
  std::string text;
  for (const std::string& line : trace) text += line + "\n";
  return text + row.json();
}

// Runs the tasks on `jobs` worker processes; lines come back in task order.
std::vector<std::string> runParallel(const Options& o, const std::vector<Task>& tasks, int jobs, std::ostream& err) {
  std::vector<std::string> lines(tasks.size());
  // Here an exception from a task goes up to runSimulate and ends the run, while in a worker it
  // becomes an error row and the next task goes on.
  if (jobs <= 1 || tasks.size() <= 1) {
    for (size_t i = 0; i < tasks.size(); ++i) lines[i] = runTask(o, tasks[i]);
    return lines;
  }
  // No worker is started without a task: 8 jobs for 3 tasks make 3 workers.
  jobs = std::min<int>(jobs, static_cast<int>(tasks.size()));
  // The parent's view of one child: fd is the read end of its pipe, or -1 once that is closed, and
  // buffer keeps the start of a line whose end has not arrived.
  struct Worker {
    pid_t pid;
    int fd;
    std::string buffer;
  };
  std::vector<Worker> workers;
  // fork copies text still waiting in the stream buffers, so both are emptied first to keep a
  // child from writing it a second time.
  std::cout.flush();
  err.flush();
  for (int w = 0; w < jobs; ++w) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("simulate: cannot make a pipe");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("simulate: cannot start a worker");
    if (pid == 0) {
      close(fds[0]);
      // Tasks are dealt out in turn without any talk between workers: with 3 jobs and 8 tasks,
      // worker 1 plays 1, 4 and 7.
      for (size_t i = static_cast<size_t>(w); i < tasks.size(); i += static_cast<size_t>(jobs)) {
        std::string result;
        try {
          result = runTask(o, tasks[i]);
        } catch (const std::exception& e) { result = "{\"error\":" + nlohmann::json(e.what()).dump() + "}"; }
        // A task's result may be several lines (--trace): each goes with the task's index.
        std::string line;
        // Text of two lines a and b from task 4 is sent as "4", tab, a and "4", tab, b. The last
        // piece has no line break, so from ends one past the size and the loop stops.
        for (size_t from = 0; from <= result.size();) {
          size_t nl = result.find('\n', from);
          if (nl == std::string::npos) nl = result.size();
          line += std::to_string(i) + "\t" + result.substr(from, nl - from) + "\n";
          from = nl + 1;
        }
        // write may take only part of the text, so the rest is sent from where it stopped. Exit
        // code 3 makes the parent report this worker.
        for (size_t off = 0; off < line.size();) {
          const ssize_t n = write(fds[1], line.data() + off, line.size() - off);
          if (n <= 0) _exit(3);
          off += static_cast<size_t>(n);
        }
      }
      close(fds[1]);
      // _exit ends the child here, without running the parent's exit handlers or flushing its
      // copied streams, and keeps it from going on into the parent's code below.
      _exit(0);
    }
    // The parent must close its write end, and do so before the next fork: a copy left open here
    // or in a later child would keep the read from ever reporting the end of this worker.
    close(fds[1]);
    workers.push_back({pid, fds[0], {}});
  }
  size_t open = workers.size();
  std::vector<pollfd> polls;
  while (open > 0) {
    // Built anew each round, so pipes that have ended drop out.
    polls.clear();
    for (const Worker& w : workers)
      if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) break;
    for (Worker& w : workers) {
      if (w.fd < 0) continue;
      char buf[65536];
      const ssize_t n = read(w.fd, buf, sizeof buf);
      if (n > 0) {
        // A read can stop in the middle of a line, so only text up to a line break is taken out
        // and the rest waits for the next read.
        w.buffer.append(buf, static_cast<size_t>(n));
        size_t nl;
        while ((nl = w.buffer.find('\n')) != std::string::npos) {
          const std::string line = w.buffer.substr(0, nl);
          w.buffer.erase(0, nl + 1);
          // The first tab ends the index; later tabs belong to the text.
          const size_t tab = line.find('\t');
          const size_t index = std::stoul(line.substr(0, tab));
          if (index < lines.size()) {
            // Lines of one task arrive in order through one pipe, so joining them gives back the
            // trace followed by its row.
            if (!lines[index].empty()) lines[index] += '\n';
            lines[index] += line.substr(tab + 1);
          }
        }
      } else if (n == 0) {
        // A read of 0 means that the worker has closed its end. The -1 takes it out of both loops,
        // and the outer loop ends when open reaches 0.
        close(w.fd);
        w.fd = -1;
        --open;
      }
    }
  }
  // Waiting for every child leaves no zombies. A signal or a code other than 0 is reported, and
  // the rows already received are kept.
  for (const Worker& w : workers) {
    int status = 0;
    waitpid(w.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) err << "simulate: a worker failed\n";
  }
  return lines;
}

}  // namespace

// The defaults are written out by hand, so a default changed in Options has to be changed here
// too.
constexpr const char* kUsage = R"(usage: skybreak simulate [options]
Battles (one JSON line each, in a fixed order whatever --jobs is):
  --level N | --levels A-B   levels to play (default 1)
  --seeds K                  seeds per level and policy (default 10), from --seed-base S (default 1)
  --policy P                 card policy: random, priority (default), greedy or all
  --state FILE               start every battle from a copy of a saved prefs.sqlite3
  --state-dir DIR            start each level N from its own DIR/level-N.sqlite3 (the player's
                             progression, as written by --career --save-states DIR)
  --max-seconds S            a battle still running then is a timeout (default 1800)
  --trace                    before each battle's row, its state at every battle second (one
                             JSON line each, floats exact: for comparing builds)
  --jobs J                   worker processes (default: every core)
  --out FILE                 write the rows there (default: standard output)
  --assets DIR               play with the tables and templates of DIR
How well the bot plays (battles and careers):
  --skill P                  expert (default: sees at once, reads motion exactly), average or
                             casual (see docs/balance.md, "Skill profiles")
  --reaction-ms MS           plans on the picture of MS ms ago, each object moved on by its motion
  --speed-error E            misreads each object's speed by a spread of E (0.15: 15 %)
  --direction-error DEG      misreads each object's direction by a spread of DEG degrees
  --steering-error U         aims the ship with an offset of spread U units ...
  --steering-period S        ... drawn anew every S seconds
  --attention N              weighs only the N nearest threats (0: every one)
  --finger-speed U           moves the finger at most U units a second
  --close-range-life L       with satellites or the force field out, flies beside enemies only
                             while its life is at least L of the maximum (above 1: never)
  (a knob given on its own changes the profile; the rows then name the skill "custom")
Career (a player from a fresh start, the lowest level not cleared each battle):
  --career                   play a career; --levels 1-B stops once B is cleared
  --max-battles N            cap on battles (default 200)
  --save-states DIR          write the store at the start of the battle that first cleared each
                             level N into DIR/level-N.sqlite3
  --ads watch|none           watch the chest's videos whenever offered (default none)
  --extra-battles N          replay the last level N more battles after the career
  --effect-seeds N           battles with and without the worn items at the end (default 3)
)";

int runSimulate(int argc, char** argv, std::ostream& out, std::ostream& err) {
  // Help is looked for before parsing, so it is shown even beside an option that parse would
  // refuse.
  for (int i = 2; i < argc; ++i)
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      out << kUsage;
      return 0;
    }
  Options o;
  if (std::string e = parse(argc, argv, o); !e.empty()) {
    err << "skybreak simulate: " << e << " (--help lists the options)\n";
    return 2;
  }
  // Holds nothing for a career or for battles of a fresh player; with --state every level points
  // to the same file.
  std::map<int, std::string> states;  // level -> the state its battles start from
  for (int level = o.levelFrom; level <= o.levelTo && !o.career; ++level)
    if (!o.state.empty() || !o.stateDir.empty()) states[level] = o.state.empty() ? stateFile(o.stateDir, level).string() : o.state;
  // All levels are checked up front, so a state missing for level 9 is told at once and not after
  // the battles of levels 1 to 8.
  for (const auto& [level, file] : states)
    if (std::string e = checkState(file); !e.empty()) {
      if (!o.stateDir.empty() && !fs::exists(file))
        e = "no state for level " + std::to_string(level) + " in " + o.stateDir +
            " (simulate --career --save-states DIR writes one for each level it clears)";
      err << "skybreak simulate: " << e << "\n";
      return 2;
    }
  if (!o.saveStates.empty()) {
    std::error_code ec;
    fs::create_directories(o.saveStates, ec);
    // The path is tested as well as the error, so that anything there other than a folder is
    // refused.
    if (ec || !fs::is_directory(o.saveStates)) {
      err << "skybreak simulate: cannot make the folder " << o.saveStates << "\n";
      return 2;
    }
  }
  sb::logging::setQuiet(true);
  // hardware_concurrency may return 0 when the number of cores is unknown, hence the lower bound
  // of 1.
  const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  std::ofstream file;
  std::ostream* sink = &out;
  if (!o.out.empty()) {
    // Opening empties a file that exists, and happens before playing so that a path that cannot be
    // written costs no battles.
    file.open(o.out);
    if (!file) {
      err << "skybreak simulate: cannot write " << o.out << "\n";
      return 2;
    }
    sink = &file;
  }

  try {
    if (o.career) {
      CareerOptions c;
      c.assets = o.assets;
      // A career plays one policy, so with "all" it takes the first of the list, random.
      c.policy = o.policies.front();
      c.seed = o.seedBase;
      c.maxBattles = o.maxBattles;
      c.maxSeconds = o.maxSeconds;
      // Only the upper end counts for a career: --levels 1-5 stops after 5, and with no level
      // named 0 means the whole table.
      c.lastLevel = o.levelsGiven ? o.levelTo : 0;
      c.watchAds = o.watchAds;
      c.extraBattles = o.extraBattles;
      c.effectSeeds = o.effectSeeds;
      c.skill = o.skill;
      c.saveStates = o.saveStates;
      runCareer(c, *sink);
      return 0;
    }
    std::vector<Task> tasks;
    // This nesting fixes the order of the rows: level, then policy, then seed. Two levels, three
    // policies and ten seeds make 60 tasks, and each policy meets the same seeds.
    for (int level = o.levelFrom; level <= o.levelTo; ++level)
      for (CardPolicy p : o.policies)
        for (int s = 0; s < o.seeds; ++s)
          tasks.push_back({level, p, o.seedBase + static_cast<uint64_t>(s), states.count(level) ? states[level] : ""});
    // Rows are written after the last battle has ended, since runParallel returns them all
    // together.
    for (const std::string& line : runParallel(o, tasks, jobs, err)) *sink << line << "\n";
  } catch (const std::exception& e) {
    err << "skybreak simulate: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace sim
