// The bot's skill profiles: each limit of eye and hand where it shows, in a set-up scene and
// over the same seeded battles, and the command line that chooses them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/ship/player.h"
#include "battle/waves/game_level.h"
#include "game.h"
#include "platform/physics/physics.h"
#include "platform/prefs.h"
#include "sim/battle_bot.h"
#include "sim/battle_sim.h"
#include "sim/simulate.h"
#include "sim/skill.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace {

using sim::CardPolicy;
using sim::SkillProfile;

constexpr float kSkillFrame = 1.0f / 60;
constexpr float kSkillShotHit = 0.31f;  // the ship's hit circle and a shot's

// Level 1 with a sky the test fills itself: the waves are stopped and anything of the battle's
// own is cleared before every frame, so only the test's threats are on the screen.
struct QuietSky {
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  std::unique_ptr<sb::Engine> engine;
  Player* ship = nullptr;
  std::vector<sb::GameObject*> ours, found;

  QuietSky() {
    engine = std::make_unique<sb::Engine>(gameRegistry(), sb::Resources(testing_support::shippedAssets()), &prefs, 5);
    sb::Physics2D::install(*engine);
    bootGame(*engine);
    GameManager::Instance->selectLevel = 1;
    engine->loadScene("1");
    for (int i = 0; i < 3; ++i) engine->step(kSkillFrame);
    ship = engine->findObjectOfType<Player>();
    if (GameLevel* waves = engine->findObjectOfType<GameLevel>()) waves->gameObject().setActive(false);
  }
  // A threat of the test's own: tagged, at `at`, moving at `v` (still when zero).
  sb::GameObject* add(const char* tag, sb::Vec3 at, sb::Vec2 v = {}) {
    sb::GameObject* o = engine->createObject("threat");
    o->setTag(tag);
    o->transform().setPosition(at);
    if (v.x != 0 || v.y != 0) {
      auto* body = o->addComponent<sb::Rigidbody2D>();
      body->bodyType = "Kinematic";
      body->velocity = v;
    }
    ours.push_back(o);
    return o;
  }
  void clearTheBattles() {
    for (const char* tag : {"enemy", "buttle"}) {
      found.clear();
      engine->findAllWithTag(tag, found);
      for (sb::GameObject* o : found)
        if (std::find(ours.begin(), ours.end(), o) == ours.end()) engine->destroy(o);
    }
  }
  // Frames with the bot at the controls; `each` runs after every frame and may stop them.
  void fly(
      sim::BattleBot& bot, int frames, const std::function<bool()>& each = [] { return true; }) {
    for (int i = 0; i < frames; ++i) {
      clearTheBattles();
      bot.act(*engine);
      engine->step(kSkillFrame);
      if (!each()) return;
    }
  }
  sb::Vec3 at() const { return ship->transform().position(); }
};

// How far the ship is beside the shot when it comes down to the ship's row (the bot flew the
// frames before it at the controls).
float missWhenItArrives(QuietSky& g, sim::BattleBot& bot, sb::GameObject* shot) {
  float miss = -1;
  g.fly(bot, 120, [&] {
    const sb::Vec3 s = shot->transform().position(), p = g.at();
    if (s.y > p.y) return true;
    miss = std::fabs(s.x - p.x);
    return false;
  });
  return miss;
}

SkillProfile lateBy(float seconds) {
  SkillProfile p;
  p.reactionSeconds = seconds;
  return p;
}

TEST(SimSkillTest, ALateBotIsHitByAShotThatCameSinceItsPicture) {
  // A shot appears 2.1 above the ship, falling at 6 units a second: it is there in 0.35 s. The
  // bot who sees at once, or a tenth of a second late, is out of its way by then; one who sees
  // 0.4 s late has not seen it yet.
  struct Case {
    float reaction;
    bool dodges;
  } cases[] = {{0, true}, {0.1f, true}, {0.4f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reaction);
    QuietSky g;
    ASSERT_NE(g.ship, nullptr);
    sim::BattleBot bot(CardPolicy::Priority, 1, lateBy(c.reaction));
    g.fly(bot, 40);  // settled on its home row, with a picture of the empty sky behind it
    const sb::Vec3 p = g.at();
    sb::GameObject* shot = g.add("buttle", {p.x, p.y + 2.1f, 0}, {0, -6});
    const float miss = missWhenItArrives(g, bot, shot);
    ASSERT_GE(miss, 0);
    if (c.dodges) EXPECT_GT(miss, kSkillShotHit);
    else EXPECT_LT(miss, kSkillShotHit);
  }
}

TEST(SimSkillTest, AShortAttentionSpanOverlooksAFartherThreat) {
  // Two still shots close beside the ship hold the attention of a bot that weighs only two
  // threats; the shot falling down its lane from farther up is weighed only once it is nearer
  // than they are, too late for a slow finger. Weighing three, or every threat, it leaves the
  // lane in time.
  struct Case {
    int attention;
    bool dodges;
  } cases[] = {{0, true}, {3, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attention);
    QuietSky g;
    ASSERT_NE(g.ship, nullptr);
    SkillProfile skill;
    skill.attention = c.attention;
    skill.fingerSpeed = 1.5f;
    sim::BattleBot bot(CardPolicy::Priority, 1, skill);
    g.fly(bot, 40);
    const sb::Vec3 p = g.at();
    g.add("buttle", {p.x - 1.0f, p.y + 0.2f, 0});
    g.add("buttle", {p.x + 1.0f, p.y + 0.2f, 0});
    sb::GameObject* shot = g.add("buttle", {p.x, p.y + 3.0f, 0}, {0, -6});
    const float miss = missWhenItArrives(g, bot, shot);
    ASSERT_GE(miss, 0);
    if (c.dodges) EXPECT_GT(miss, kSkillShotHit);
    else EXPECT_LT(miss, kSkillShotHit);
  }
}

TEST(SimSkillTest, TheFingerMovesTheShipNoFasterThanItsSpeed) {
  // An enemy far to the side draws the guns: the ship flies towards it as fast as the finger
  // goes, and a slower finger gets less far in the same time.
  float travelled[2] = {};
  const float speeds[2] = {3, 15};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(speeds[k]);
    QuietSky g;
    ASSERT_NE(g.ship, nullptr);
    SkillProfile skill;
    skill.fingerSpeed = speeds[k];
    sim::BattleBot bot(CardPolicy::Priority, 1, skill);
    g.fly(bot, 40);
    const sb::Vec3 start = g.at();
    g.add("enemy", {start.x > 0 ? -2.0f : 2.0f, 1.0f, 0});
    const int frames = 12;  // 0.2 s
    g.fly(bot, frames);
    travelled[k] = std::fabs(g.at().x - start.x);
    EXPECT_LE(travelled[k], speeds[k] * frames * kSkillFrame + 1e-3f);
  }
  EXPECT_GT(travelled[0], 0.3f);  // it does move, at its own pace
  EXPECT_GT(travelled[1], travelled[0] * 2);
}

TEST(SimSkillTest, TheAimOffsetIsDrawnAnewAtItsOwnPace) {
  // No threat and no enemy: the expert stays where it is; a bot that aims roughly wanders
  // around its aim point, settling between draws, and repeats itself with its seed.
  auto track = [](float error, uint64_t seed) {
    QuietSky g;
    SkillProfile skill;
    skill.steeringError = error;
    skill.steeringPeriod = 0.5f;
    sim::BattleBot bot(CardPolicy::Priority, seed, skill);
    g.fly(bot, 40);
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
      g.fly(bot, 30);  // one draw's time
      xs.push_back(g.at().x);
    }
    return xs;
  };
  const std::vector<float> still = track(0, 1), rough = track(0.3f, 1);
  for (float x : still) EXPECT_NEAR(x, still.front(), 1e-4f);
  float spread = 0;
  for (size_t i = 1; i < rough.size(); ++i) spread = std::max(spread, std::fabs(rough[i] - rough[i - 1]));
  EXPECT_GT(spread, 0.05f);
  EXPECT_EQ(rough, track(0.3f, 1));
  EXPECT_NE(rough, track(0.3f, 2));
}

// Hits a minute over the same seeded battles: level 2 with a fresh ship, whose screens are full
// of shots, for its first two minutes (or until the ship is lost).
double hitsAMinute(const SkillProfile& skill) {
  int hits = 0;
  double seconds = 0;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    sb::PrefStore prefs = sb::PrefStore::inMemory();
    sb::Engine engine(gameRegistry(), sb::Resources(testing_support::shippedAssets()), &prefs, seed);
    sb::Physics2D::install(engine);
    bootGame(engine);
    sim::BattleLimits limits;
    limits.maxSeconds = 120;
    limits.skill = skill;
    const sim::BattleRow row = sim::playBattle(engine, 2, seed, CardPolicy::Priority, limits);
    hits += row.hits;
    seconds += row.time;
  }
  return hits / seconds * 60;
}

TEST(SimSkillTest, RougherAimAndMisreadMotionCostHitsOverTheSameSeededBattles) {
  // Misread motion shows once the picture is late (the bot that sees at once re-reads every
  // position each frame), so it is measured against the late bot alone. The reaction time, the
  // attention span and the finger's speed show in the set-ups above: in a crowded screen the
  // bot that weighs fewer threats may even dodge better.
  struct Case {
    const char* name;
    std::function<void(SkillProfile&)> base, limit;
  } cases[] = {
      {"steering error 0.3", [](SkillProfile&) {}, [](SkillProfile& s) { s.steeringError = 0.3f; }},
      {"speeds misread 50 %", [](SkillProfile& s) { s.reactionSeconds = 0.25f; },
       [](SkillProfile& s) { s.speedError = 0.5f; }},
      {"directions misread 25°", [](SkillProfile& s) { s.reactionSeconds = 0.25f; },
       [](SkillProfile& s) { s.directionDegrees = 25; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillProfile base;
    c.base(base);
    SkillProfile limited = base;
    c.limit(limited);
    EXPECT_GT(hitsAMinute(limited), hitsAMinute(base) * 1.15);
  }
}

TEST(SimSkillTest, ProfilesGrowWorseFromExpertToCasualAndRepeatWithTheirSeed) {
  const SkillProfile expert = *sim::skillProfile("expert");
  const SkillProfile average = *sim::skillProfile("average");
  const SkillProfile casual = *sim::skillProfile("casual");
  EXPECT_FALSE(expert.perceives());
  EXPECT_EQ(expert.steeringError, 0);
  EXPECT_EQ(expert.attention, 0);
  EXPECT_LT(expert.reactionSeconds, average.reactionSeconds);
  EXPECT_LT(average.reactionSeconds, casual.reactionSeconds);
  EXPECT_LE(average.steeringError, casual.steeringError);
  EXPECT_FALSE(sim::skillProfile("pro").has_value());

  // A limited bot draws its errors from its own generator: the battle repeats with its seed.
  sim::BattleLimits limits;
  limits.maxSeconds = 60;
  limits.skill = casual;
  std::string rows[2];
  for (std::string& row : rows) {
    sb::PrefStore prefs = sb::PrefStore::inMemory();
    sb::Engine engine(gameRegistry(), sb::Resources(testing_support::shippedAssets()), &prefs, 11);
    sb::Physics2D::install(engine);
    bootGame(engine);
    row = sim::playBattle(engine, 1, 11, CardPolicy::Random, limits).json();
  }
  EXPECT_EQ(rows[0], rows[1]);
  EXPECT_EQ(sb::json::parse(rows[0])["skill"], "casual");
}

int simulateWithSkill(std::vector<std::string> args, std::string& out, std::string& err) {
  args.insert(args.begin(), {"skybreak", "simulate"});
  std::vector<char*> argv;
  for (std::string& w : args) argv.push_back(w.data());
  std::ostringstream o, e;
  const int rc = sim::runSimulate(static_cast<int>(argv.size()), argv.data(), o, e);
  out = o.str();
  err = e.str();
  return rc;
}

TEST(SimSkillTest, TheCommandLineNamesTheProfileAndItsKnobs) {
  struct Bad {
    std::vector<std::string> args;
    const char* says;
  } bad[] = {
      {{"--skill", "pro"}, "unknown skill"},
      {{"--skill"}, "--skill takes"},
      {{"--reaction-ms", "-5"}, "--reaction-ms takes"},
      {{"--speed-error", "x"}, "--speed-error takes"},
      {{"--attention", "2.5"}, "whole number"},
      {{"--finger-speed", "0"}, "--finger-speed takes"},
  };
  for (const Bad& c : bad) {
    std::string out, err;
    EXPECT_EQ(simulateWithSkill(c.args, out, err), 2) << c.says;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
  // The rows say who played; a knob given on its own, before or after --skill, makes it custom.
  struct Good {
    std::vector<std::string> args;
    const char* skill;
  } good[] = {
      {{}, "expert"},
      {{"--skill", "casual"}, "casual"},
      {{"--attention", "4", "--skill", "average"}, "custom"},
  };
  for (const Good& c : good) {
    std::vector<std::string> args{"--level", "1", "--seeds", "1", "--max-seconds", "10", "--jobs", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string out, err;
    ASSERT_EQ(simulateWithSkill(args, out, err), 0) << err;
    EXPECT_EQ(sb::json::parse(out)["skill"], c.skill);
  }
}

}  // namespace
