#pragma once
// The balance bot's hands: once a frame it steers the ship with relative drags (the same
// drag handler a finger reaches) and, when the level-up panel waits for a choice, picks a card.
//
// Steering: every column the ship could move to is scored; enemy shots and bodies in the lane
// above the ship cost (more the closer they are), and so does every lit enemy laser along its
// whole length (a beam reaches far below the ship that carries it), the lowest enemy above
// attracts (the guns
// fire straight up), a heal pickup attracts while life is low, and moving costs a little (so
// the ship does not jitter). The ship is dragged towards the best column, never faster than a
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
  std::vector<sb::GameObject*> shots_, bodies_;  // scratch, reused every frame
  std::vector<int> shown_;                       // scratch: the skills on the panel's cards
  std::vector<::Blood*> heals_;
  std::vector<::Laser_buttle*> lasers_;
  std::vector<sb::Vec3> beamPoints_;  // points along the lit enemy lasers, scratch
};

}  // namespace sim
