// The automation driver: each command's JSON line, errors naming what was wrong, the exit count.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation.h"
#include "platform/reflect.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

// Runs scripts of driver commands against a scene with one Counter and checks the printed JSON
// lines, the error texts and the number of failures that run() returns. Counter offers plain
// fields, a nested list of Slot and two operations, so that paths, indexes, argument counts and
// quitting can all be tried. Each test has its own engine, and a failed command does not stop the
// script.
struct Slot {
  int level = 0;
  std::vector<float> values;
  // Gives Slot its JSON form, so a script can print a whole element; a key missing on input takes
  // the default value.
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Slot, level, values)
};

class Counter : public sb::Component {
  SB_COMPONENT(Counter, sb::Component)
 public:
  int ticks = 0;
  float speed = 1.5f;
  // values[1] of the first slot is 2, the second slot has no values, and index 5 is out of range
  // for the error test.
  std::vector<Slot> slots{Slot{1, {0.5f, 2}}, Slot{2, {}}};
  void Update() override { ++ticks; }
  int Add(int a, int b) { return a + b; }
  void Quit() { engine().quit(); }
  template <class T>
  static void reflect(T& t) {
    t.field("ticks", &Counter::ticks).field("speed", &Counter::speed).field("slots", &Counter::slots)
        .op("Add", &Counter::Add).op("Quit", &Counter::Quit);
  }
};
SB_DEFINE_COMPONENT(Counter)

const sb::Registry& automationReg() {
  static sb::Registry r = [] {
    sb::Registry x;
    x.add<Counter>();
    return x;
  }();
  return r;
}

struct ScriptRun {
  std::vector<sb::json> lines;
  int failures = 0;
};

ScriptRun runScript(TestEngine& te, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  sb::Automation a(*te, out);
  ScriptRun r;
  r.failures = a.run(in);
  std::istringstream lines(out.str());
  std::string l;
  while (std::getline(lines, l)) r.lines.push_back(sb::json::parse(l));
  return r;
}

TEST(Automation, CommandsPrintOneJsonLineEach) {
  TestEngine te(automationReg());
  te.writeAsset("Scenes/s.json", R"({"objects":[{"name":"C","tag":"enemy","components":[{"type":"Counter"}]}]})");
  ScriptRun r = runScript(te, R"(# comment lines and blank lines are skipped

scene s
frames 10
get Counter.ticks
seconds 0.5
get Counter.slots[0].values[1]
set Counter.slots[1].level 7
get Counter.slots[1]
set Counter.speed 3
expect Counter.speed 3.0
call Counter.Add 2 3
count tag enemy
expect count tag enemy 1
pref set GoldCount 250
pref get GoldCount
pref set name 破空 号
pref get name
log
)");
  EXPECT_EQ(0, r.failures);
  ASSERT_EQ(17u, r.lines.size());
  for (auto& l : r.lines) EXPECT_TRUE(l["ok"].get<bool>()) << l.dump();
  EXPECT_EQ("s", r.lines[0]["scene"]);
  // The scene command takes a frame too, but the scene only arrives at the end of it, so Counter
  // has seen 10 updates and not 11.
  EXPECT_EQ(10, r.lines[2]["value"]);
  EXPECT_EQ(41, r.lines[3]["frame"]);  // the scene frame, 10, then 30 frames of 1/60 s
  EXPECT_FLOAT_EQ(2.0f, r.lines[4]["value"].get<float>());
  // The slot began at level 2, so 7 shows that the indexed set changed the live element and not a
  // copy.
  EXPECT_EQ(7, r.lines[6]["value"]["level"]);
  EXPECT_EQ(5, r.lines[9]["value"]);
  EXPECT_EQ(1, r.lines[10]["value"]);
  EXPECT_EQ(250, r.lines[13]["value"]);
  EXPECT_EQ("破空 号", r.lines[15]["value"]);
  EXPECT_EQ(5, r.lines[2]["line"]);  // numbered as in the file
}

TEST(Automation, ErrorsNameWhatWasWrongAndTheScriptGoesOn) {
  TestEngine te(automationReg());
  te.writeAsset("Scenes/s.json", R"({"objects":[{"name":"C","components":[{"type":"Counter"}]}]})");
  ScriptRun r = runScript(te, R"(scene s
fly away
get Nobody.x
get Counter.nothing
get Counter.slots[5]
set Counter.ticks "many"
expect Counter.ticks 12345
call Counter.Add 1
call Counter.Fly
press C
scene missing
frames 1
)");
  ASSERT_EQ(12u, r.lines.size());
  // All but the first and the last of the twelve commands fail; press C is checked only through
  // this count.
  EXPECT_EQ(10, r.failures);
  // A line without an error gives an empty string, so the find below fails the check instead of
  // throwing.
  auto errorOf = [&](size_t i) { return r.lines[i].value("error", std::string()); };
  EXPECT_NE(std::string::npos, errorOf(1).find("fly away"));
  EXPECT_NE(std::string::npos, errorOf(2).find("Nobody"));
  EXPECT_NE(std::string::npos, errorOf(3).find("Counter.nothing"));
  EXPECT_NE(std::string::npos, errorOf(4).find("5"));
  EXPECT_NE(std::string::npos, errorOf(5).find("Counter.ticks"));
  EXPECT_NE(std::string::npos, errorOf(6).find("expected 12345"));
  EXPECT_NE(std::string::npos, errorOf(7).find("argument"));
  EXPECT_NE(std::string::npos, errorOf(8).find("Counter.Fly"));
  EXPECT_NE(std::string::npos, errorOf(10).find("missing"));
  EXPECT_TRUE(r.lines[11]["ok"].get<bool>());
}

TEST(Automation, QuitEndsTheScript) {
  TestEngine te(automationReg());
  te.writeAsset("Scenes/s.json", R"({"objects":[{"name":"C","components":[{"type":"Counter"}]}]})");
  ScriptRun r = runScript(te, "scene s\ncall Counter.Quit\nframes 5\n");
  // The call that quits still prints its own line; frames 5 is not run and prints nothing.
  EXPECT_EQ(2u, r.lines.size());
}

}  // namespace
