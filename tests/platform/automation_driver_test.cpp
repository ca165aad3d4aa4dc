// The automation driver's reach and its refusals: numbers out of range are errors that change
// nothing, components addressed by object path, the time scale, the wall clock, single pointer
// events, and object positions set before the first frame.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/reflect.h"
#include "platform/wall_clock.h"
#include "state/time_helper.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

// Feeds short text scripts to sb::Automation on a fresh test engine and checks the JSON line
// printed for each command, with much of the weight on input the driver has to refuse. The helper
// run() keeps the printed lines in order, so index 0 answers the opening scene command and index n
// the command n places later. Drags and pointer events end in hooks supplied by the test. The wall
// clock does not belong to an engine, so tests that change it also declare a HeldClock.
class Gauge : public sb::Component {
  SB_COMPONENT(Gauge, sb::Component)
 public:
  int ticks = 0;
  // A scene entry that leaves value out keeps 0.5, which tells the Gauge on A from the one on
  // Canvas/Hp with its 0.25.
  float value = 0.5f;
  void Update() override { ++ticks; }
  int Add(int a, int b) { return a + b; }
  template <class T>
  static void reflect(T& t) {
    // Scripts also use position, rotation and active, which are not listed here: a component needs
    // no entry of its own for them.
    t.field("ticks", &Gauge::ticks).field("value", &Gauge::value).op("Add", &Gauge::Add);
  }
};
SB_DEFINE_COMPONENT(Gauge)

// Puts itself somewhere on its first frame, as the ship's set-up does.
class Placer : public sb::Component {
  SB_COMPONENT(Placer, sb::Component)
 public:
  // Start runs in the first frame after the load, so it could overwrite a position that a script
  // set in between. (1, 1, 0) differs from the script's (0, -3, 0) to make that visible.
  void Start() override { transform().setPosition({1, 1, 0}); }
  template <class T>
  static void reflect(T&) {}
};
SB_DEFINE_COMPONENT(Placer)

const sb::Registry& reg() {
  static sb::Registry r = [] {
    sb::Registry x;
    x.add<Gauge>();
    x.add<Placer>();
    return x;
  }();
  return r;
}

// A stands before Canvas/Hp, so a bare Gauge in a script means the one on A. Ship has no Gauge,
// for the error about a type missing on an existing object.
constexpr const char* kScene = R"({"objects":[
  {"name":"A","components":[{"type":"Gauge"}]},
  {"name":"Canvas","children":[{"name":"Hp","components":[{"type":"Gauge","value":0.25}]}]},
  {"name":"Ship","components":[{"type":"Placer"}]}]})";

struct ScriptOut {
  std::vector<sb::json> lines;
  int failures = 0;
};

// Parses the output only after the whole script has run. A printed line that is not valid JSON
// makes parse throw, which fails the test.
ScriptOut run(TestEngine& te, const std::string& script, sb::AutomationHooks hooks = {}) {
  std::istringstream in(script);
  std::ostringstream out;
  sb::Automation a(*te, out, std::move(hooks));
  ScriptOut r;
  r.failures = a.run(in);
  std::istringstream lines(out.str());
  for (std::string l; std::getline(lines, l);) r.lines.push_back(sb::json::parse(l));
  return r;
}

struct HeldClock {
  // Releasing in the destructor also covers a test that leaves early through a failed ASSERT, so a
  // held time does not reach the next test.
  ~HeldClock() { sb::wallclock::hold(std::nullopt); }
};

}  // namespace

TEST(AutomationDriver, NumbersOutOfRangeAreRefusedAndChangeNothing) {
  struct Case {
    const char* line;
    const char* error;  // part of the error text
  };
  // The limits depend on the target: 2147483648 is one more than an int holds, 1e39 is above the
  // largest float (about 3.4e38), and 1e30 fits a float but is refused as a position. 2x and 1e12
  // fail on their form instead, since a whole number has to be written out in digits.
  const Case cases[] = {
      {"frames -1", "out of range"},
      {"frames 99999999999", "out of range"},
      {"frames 2x", "whole number"},
      {"seconds 1e30", "out of range"},
      {"seconds nan", "out of range"},
      {"seconds inf", "out of range"},
      {"seconds -0.5", "out of range"},
      {"call Gauge.Add 99999999999 1", "out of range"},
      {"call Gauge.Add 1 2147483648", "out of range"},
      {"call Gauge.Add 1 -99999999999999999999999", "out of range"},
      {"set Gauge.ticks 99999999999", "out of range"},
      {"set Gauge.value 1e39", "out of range"},
      {"set A:Gauge.position [1e30, 0]", "out of range"},
      {"timescale -1", "out of range"},
      {"timescale nan", "out of range"},
      {"clock set -5", "out of range"},
      {"clock set 1e12", "whole number"},
      {"clock advance inf", "out of range"},
      {"drag 0 0 nan 0", "out of range"},
      {"get Gauge.ticks[99999999999]", "out of range"},
  };
  HeldClock restore;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new engine for each case keeps ticks, value and time scale at known starting points.
    TestEngine te(reg());
    te.writeAsset("Scenes/s.json", kScene);
    sb::AutomationHooks hooks;
    hooks.drag = [](sb::Vec2, sb::Vec2, int) { ADD_FAILURE() << "dragged"; };
    // Seven commands give seven lines: index 2 is the refused one, and 3 to 6 read back ticks,
    // value, time scale and clock to show that none of them moved.
    ScriptOut r = run(te, std::string("scene s\nframes 2\n") + c.line + "\nget Gauge.ticks\nget Gauge.value\ntimescale\nclock\n", hooks);
    ASSERT_EQ(7u, r.lines.size());
    EXPECT_FALSE(r.lines[2]["ok"].get<bool>());
    std::string error = r.lines[2].value("error", "");
    EXPECT_NE(std::string::npos, error.find(c.error)) << error;
    EXPECT_EQ(2, r.lines[3]["value"]);  // no frames were run
    EXPECT_FLOAT_EQ(0.5f, r.lines[4]["value"].get<float>());
    EXPECT_FLOAT_EQ(1.0f, r.lines[5]["value"].get<float>());
    EXPECT_FALSE(r.lines[6]["held"].get<bool>());
  }
}

TEST(AutomationDriver, ComponentsByObjectPath) {
  TestEngine te(reg());
  te.writeAsset("Scenes/s.json", kScene);
  ScriptOut r = run(te, R"(scene s
get Canvas/Hp:Gauge.value
get A:Gauge.value
set Canvas/Hp:Gauge.value 0.75
expect Canvas/Hp:Gauge.value 0.75
expect A:Gauge.value 0.5
call Canvas/Hp:Gauge.Add 2 3
get Canvas/Hp:Gauge.position
get Nowhere:Gauge.value
get Ship:Gauge.value
get Canvas/Hp:Nothing.value
)");
  ASSERT_EQ(11u, r.lines.size());
  // The last three commands fail: an unknown path, a type the object lacks, and an unknown type.
  EXPECT_EQ(3, r.failures);
  EXPECT_FLOAT_EQ(0.25f, r.lines[1]["value"].get<float>());
  EXPECT_FLOAT_EQ(0.5f, r.lines[2]["value"].get<float>());
  EXPECT_TRUE(r.lines[4]["ok"].get<bool>());
  EXPECT_TRUE(r.lines[5]["ok"].get<bool>());
  EXPECT_EQ(5, r.lines[6]["value"]);
  EXPECT_TRUE(r.lines[7]["value"].is_array());
  EXPECT_NE(std::string::npos, r.lines[8]["error"].get<std::string>().find("no object at Nowhere"));
  EXPECT_NE(std::string::npos, r.lines[9]["error"].get<std::string>().find("no Gauge on Ship"));
  EXPECT_NE(std::string::npos, r.lines[10]["error"].get<std::string>().find("Nothing"));
}

// A hidden object (its own flag off, or a hidden parent) is still addressed by type and by path:
// reading its activity prints false rather than an error, and showing it works. By type, a shown
// component comes before a hidden one earlier in the tree.
TEST(AutomationDriver, HiddenObjectsAreReadableByTypeAndPath) {
  TestEngine te(reg());
  te.writeAsset("Scenes/h.json", R"({"objects":[
    {"name":"Layer","active":false,"components":[{"type":"Gauge","value":0.1}],
     "children":[{"name":"Tip","components":[{"type":"Placer"}]}]},
    {"name":"On","components":[{"type":"Gauge","value":0.9}]}]})");
  ScriptOut r = run(te, R"(scene h
get Placer.active
get Layer/Tip:Placer.active
expect Layer/Tip:Placer.active false
get Gauge.value
get Layer:Gauge.active
set Layer:Gauge.active true
get Placer.active
)");
  ASSERT_EQ(8u, r.lines.size());
  EXPECT_EQ(0, r.failures) << r.lines[1].dump() << r.lines[2].dump();
  EXPECT_EQ(false, r.lines[1]["value"]);
  EXPECT_EQ(false, r.lines[2]["value"]);
  EXPECT_FLOAT_EQ(0.9f, r.lines[4]["value"].get<float>());
  EXPECT_EQ(false, r.lines[5]["value"]);
  // Tip's own flag was never off, so turning on its parent Layer is enough to make it active.
  EXPECT_EQ(true, r.lines[7]["value"]);
}

TEST(AutomationDriver, TimeScaleAndTheWallClock) {
  HeldClock restore;
  TestEngine te(reg());
  te.writeAsset("Scenes/s.json", kScene);
  ScriptOut r = run(te, R"(scene s
timescale 0
seconds 1
timescale 1
clock set 1700000000
clock advance 600
clock advance -0.5
clock
clock real
clock fast
)");
  ASSERT_EQ(10u, r.lines.size());
  EXPECT_EQ(1, r.failures);  // clock fast
  EXPECT_FLOAT_EQ(0.0f, r.lines[1]["value"].get<float>());
  // The command still ends at scale 0, so its length cannot be measured in scaled time, which
  // stands still here.
  EXPECT_FLOAT_EQ(0.0f, r.lines[2]["time"].get<float>());  // no scaled time passed
  EXPECT_EQ(1700000000, r.lines[4]["value"]);
  EXPECT_TRUE(r.lines[4]["held"].get<bool>());
  EXPECT_EQ(1700000600, r.lines[5]["value"]);
  // 1700000600 less 0.5 is 1700000599.5, and the printed value drops the fraction.
  EXPECT_EQ(1700000599, r.lines[7]["value"]);  // half a second back
  EXPECT_FALSE(r.lines[8]["held"].get<bool>());
  // What the game reads is the same clock.
  sb::wallclock::hold(1234567890123);
  // hold() takes milliseconds, so 1234567890123 reads as 1234567890 seconds with the last 123 ms
  // cut off.
  EXPECT_EQ(1234567890, TimeHelper::ClientNowSeconds());
}

TEST(AutomationDriver, PointerEventsOneAtATime) {
  TestEngine te(reg());
  te.writeAsset("Scenes/s.json", kScene);
  std::vector<std::pair<sb::AutomationHooks::Pointer, sb::Vec2>> seen;
  sb::AutomationHooks hooks;
  hooks.pointer = [&](sb::AutomationHooks::Pointer p, sb::Vec2 at) { seen.emplace_back(p, at); };
  ScriptOut r = run(te, R"(scene s
pointer move 10 10
pointer up
pointer down 540 1500
pointer move 300 1400
pointer up
pointer sideways 1 1
pointer down 1
)", hooks);
  // Refused are the move and the up before any down, the unknown word sideways, and the down with
  // one coordinate. None of these may reach the hook, which leaves three events.
  EXPECT_EQ(4, r.failures);
  using P = sb::AutomationHooks::Pointer;
  ASSERT_EQ(3u, seen.size());
  EXPECT_EQ(P::Down, seen[0].first);
  EXPECT_FLOAT_EQ(1500, seen[0].second.y);
  EXPECT_EQ(P::Move, seen[1].first);
  EXPECT_FLOAT_EQ(300, seen[1].second.x);
  EXPECT_EQ(P::Up, seen[2].first);
  EXPECT_FLOAT_EQ(300, seen[2].second.x);  // up where the pointer last was
}

TEST(AutomationDriver, PositionSetBeforeTheFirstFrameHolds) {
  TestEngine te(reg());
  te.writeAsset("Scenes/s.json", kScene);
  ScriptOut r = run(te, R"(scene s
set Placer.position [0, -3]
frames 2
get Placer.position
set Ship:Placer.rotation 90
set A:Gauge.active false
get A:Gauge.active
set Placer.position "up"
)");
  // Only the last command fails, because a string is not a position.
  EXPECT_EQ(1, r.failures);
  ASSERT_EQ(8u, r.lines.size());
  EXPECT_EQ(sb::json::array({0.0, -3.0, 0.0}), r.lines[3]["value"]);
  EXPECT_FLOAT_EQ(90.0f, r.lines[4]["value"].get<float>());
  EXPECT_FALSE(r.lines[6]["value"].get<bool>());
}
