#pragma once
// The balance bot's hands: once a frame it steers the ship with relative drags (the same
// drag handler a finger reaches) and, when the level-up panel waits for a choice, picks a card.
//
// Steering: every column the ship could move to is scored. Enemy shots and bodies cost where
// they will cross the ship's row, read from how they moved since the last frame (an aimed shot
// flies at where the ship was, a straight one falls down its lane), more the sooner they get
// there; every lit enemy laser costs along its whole length (a beam reaches far below the ship
// that carries it). The lowest enemy above attracts (the guns fire straight up), a heal pickup
// attracts while life is low, and moving costs a little (so the ship does not jitter). The ship is dragged towards the best column, never faster than a
// finger moves it. With a close-range weapon out (satellites, force field) it meets an enemy
// above it from the side, beside it rather than under it, while its life is at least half.
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/random.h"
#include "sim/card_policy.h"

namespace sb {
class Engine;
class GameObject;
}  // namespace sb
class Blood;
class Laser_buttle;
class EventUI;
class Player;
class playermoveA;

namespace sim {

class BattleBot {
 public:
  BattleBot(CardPolicy policy, uint64_t seed);

  // One decision; call between frames. Returns false once there is no ship.
  bool act(sb::Engine& engine);

  int cardsTaken() const { return cardsTaken_; }
  const std::vector<int>& cards() const { return cards_; }

  static constexpr float kHomeY = -3.6f;      // where the ship waits
  static constexpr float kLaneHalf = 0.55f;   // a threat within this of a column is in its lane
  static constexpr float kLookAhead = 3.2f;   // how far above the ship threats count
  static constexpr float kHorizon = 1.2f;     // seconds ahead a moving threat is followed
  static constexpr float kCloseSide = 1.1f;   // close-range weapons: how far beside an enemy to fly
  static constexpr float kFieldSide = 0.75f;  // ... with the force field
  static constexpr float kCloseRange = 6.0f;  // ... once it is this close above the ship
  static constexpr float kCloseTopY = 0.5f;  // ... never higher up the screen than this

 private:
  void steer(sb::Engine& engine, Player& ship);
  void chooseCard(sb::Engine& engine, EventUI& panel, Player& ship);
  float bestColumn(sb::Engine& engine, const Player& ship);
  static bool closeRangeArmed(const Player& ship);

  CardPolicy policy_;
  sb::Random rng_;  // the bot's own: its choices do not shift the battle's random numbers
  sb::Ref<Player> ship_;
  sb::Ref<playermoveA> drag_;
  sb::Ref<EventUI> panel_;
  bool dragging_ = false;
  sb::Vec3 finger_{};
  float goalY_ = kHomeY;  // the height bestColumn wants
  int cardsTaken_ = 0;
  std::vector<int> cards_;
  // Where a threat will cross the ship's row, and how soon.
  struct Crossing {
    float x, t, weight;
    float hit;  // closer than this to the ship's centre, it hits
  };
  // The last position seen of an object, by its slot, to read how it moves.
  struct Seen {
    uint32_t generation = 0;
    float x = 0, y = 0, vx = 0, vy = 0;
    double at = -1;
  };
  sb::Vec3 velocityOf(const sb::GameObject& o, double now);
  void addCrossing(sb::Vec3 q, sb::Vec3 v, sb::Vec3 ship, float weight, float reach, float hit);
  static float bodyHit(const sb::GameObject& enemy);

  std::vector<sb::GameObject*> shots_, bodies_;  // scratch, reused every frame
  std::vector<Crossing> crossings_;              // scratch
  static constexpr int kColumns = 43;            // -2.1 to 2.1, every 0.1
  float danger_[kColumns] = {}, soon_[kColumns] = {};
  std::vector<Seen> seen_;                       // grows to the highest slot seen, then stays
  std::vector<int> shown_;                       // scratch: the skills on the panel's cards
  std::vector<::Blood*> heals_;
  std::vector<::Laser_buttle*> lasers_;
  std::vector<sb::Vec3> beamPoints_;  // points along the lit enemy lasers, scratch
};

}  // namespace sim
