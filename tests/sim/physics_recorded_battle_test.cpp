// The contacts of a whole battle, step by step, against a recording: which pairs touch in every
// fixed step and in which order (the order the trigger callbacks are delivered in). The physics
// step may change how it finds pairs (which layer it files, which shapes it keeps) but never
// what it reports or in which order; the recording was made before such changes and must
// still come out the same, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/prefs.h"
#include "sim/battle_sim.h"
#include "sim/card_policy.h"
#include "support/test_engine.h"

namespace {

// Folds every trigger callback of the battle, in delivery order, into a digest: the kind, both
// sides' object names and handles, and a mark between fixed steps.
class ContactRecorder : public sb::EngineSystem, public sb::Physics2D::ContactTrace {
 public:
  void fixedStep(sb::Engine&, float) override {
    mix(0xFFFFFFFFu);  // a step ends
    ++steps_;
  }
  void delivered(sb::Physics2D::Callback what, const sb::Collider2D& self, const sb::Collider2D& other) override {
    mix(static_cast<uint64_t>(what));
    side(self);
    side(other);
    ++callbacks_;
  }
  uint64_t digest() const { return hash_; }
  uint64_t steps() const { return steps_; }
  uint64_t callbacks() const { return callbacks_; }

 private:
  void mix(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (v >> (8 * i)) & 0xFF;
      hash_ *= 1099511628211ull;  // FNV-1a
    }
  }
  void side(const sb::Collider2D& c) {
    const sb::GameObject& o = c.gameObject();
    for (char ch : o.name()) mix(static_cast<unsigned char>(ch));
    mix(o.id().index);
    mix(o.id().generation);
  }
  uint64_t hash_ = 14695981039346656037ull;
  uint64_t steps_ = 0, callbacks_ = 0;
};

TEST(PhysicsRecordedBattle, ContactsAndTheirOrderMatchTheRecording) {
  struct Recording {
    int level;
    uint64_t seed;
    double seconds;
    uint64_t steps, callbacks, digest;
    int kills;
  };
  // The battles follow the shipped tables: a change of the tables or of the game's rules makes
  // a new recording (from the code as it stood, before any change to the physics step).
  const Recording recordings[] = {
      {1, 7, 240, 7359, 1884, 0xa4df8c976212f66cull, 88},  // won after about 147 s
      {5, 3, 150, 7500, 3355, 0x85b2e2401c4a6519ull, 27},
  };
  for (const Recording& r : recordings) {
    sb::PrefStore prefs = sb::PrefStore::inMemory();
    sb::Engine engine(gameRegistry(), sb::Resources(testing_support::shippedAssets()), &prefs, r.seed);
    sb::Physics2D& physics = sb::Physics2D::install(engine);
    auto* recorder = static_cast<ContactRecorder*>(engine.addSystem(std::make_unique<ContactRecorder>()));
    physics.setContactTrace(recorder);
    bootGame(engine);
    sim::BattleLimits limits;
    limits.maxSeconds = r.seconds;
    const sim::BattleRow row = sim::playBattle(engine, r.level, r.seed, sim::CardPolicy::Priority, limits);
    const std::string where = "level " + std::to_string(r.level);
    EXPECT_EQ(recorder->steps(), r.steps) << where;
    EXPECT_EQ(recorder->callbacks(), r.callbacks) << where;
    EXPECT_EQ(recorder->digest(), r.digest) << where;
    EXPECT_EQ(row.kills, r.kills) << where;
  }
}

}  // namespace
