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
// above it from the side, beside it rather than under it, while its life is at least half (the
// profile's closeRangeLife).
//
// A skill profile (sim/skill.h) limits it as a person is limited: it may plan on a picture a
// reaction time old (each object carried on by the motion it read then), misread each object's
// speed and direction, aim the ship with an offset, weigh only the nearest threats and move the
// finger more slowly. It reads only what a player sees: the positions, motions and sizes of the
// objects on the screen, its own life and its cards.
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/random.h"
#include "sim/card_policy.h"
#include "sim/skill.h"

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
  BattleBot(CardPolicy policy, uint64_t seed, SkillProfile skill = {});

  // One decision; call between frames. Returns false once there is no ship.
  bool act(sb::Engine& engine);

  int cardsTaken() const { return cardsTaken_; }
  const SkillProfile& skill() const { return skill_; }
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
  SkillProfile skill_;
  sb::Random rng_;  // the bot's own: its choices do not shift the battle's random numbers
  // The bot's own too, for its errors of eye and hand, so a profile never changes its cards.
  sb::Random errors_;
  sb::Vec3 aimOffset_{};
  double aimDrawnAt_ = -1e9;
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
    // How this object's motion is misread: its speed times `speed`, its direction turned by
    // (cos, sin). Drawn once when the object is first seen.
    float speed = 1, cos = 1, sin = 0;
  };
  // An object as the bot perceives it: where, how it moves, how close it must come to hit.
  struct Percept {
    sb::Vec3 q, v;
    float hit;
  };
  // What the bot saw in one frame.
  struct Picture {
    double at = -1;
    std::vector<Percept> shots, bodies;
    std::vector<sb::Vec3> beams, heals;
  };
  sb::Vec3 velocityOf(const sb::GameObject& o, double now);
  sb::Vec3 misread(const sb::GameObject& o, sb::Vec3 v) const;
  void look(sb::Engine& engine, double now, Picture& into);
  const Picture& recall(double now);
  void attend(sb::Vec3 ship);
  void addCrossing(sb::Vec3 q, sb::Vec3 v, sb::Vec3 ship, float weight, float reach, float hit);
  static float bodyHit(const sb::GameObject& enemy);
  float gauss();

  std::vector<sb::GameObject*> shots_, bodies_;  // scratch, reused every frame
  Picture now_;                                  // this frame's picture (an expert plans on it)
  std::vector<Picture> history_;                 // a ring of past pictures (a late bot plans on these)
  size_t historyHead_ = 0;                       // the slot the next picture goes into
  Picture recalled_;                             // the old picture carried on to now, scratch
  std::vector<std::pair<float, int>> nearest_;   // attention: threats by distance, scratch
  std::vector<Crossing> crossings_;              // scratch
  static constexpr int kColumns = 43;            // -2.1 to 2.1, every 0.1
  float danger_[kColumns] = {}, soon_[kColumns] = {};
  std::vector<Seen> seen_;                       // grows to the highest slot seen, then stays
  std::vector<int> shown_;                       // scratch: the skills on the panel's cards
  std::vector<::Blood*> heals_;
  std::vector<::Laser_buttle*> lasers_;
};

}  // namespace sim
