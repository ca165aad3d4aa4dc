/*
 * Steers a ball from enemy to enemy while a separate pulse clock times its damage. Each frame
 * Update() checks age and playfield, lets Go() choose the direction, then moves the ball. Go() has
 * two modes, told apart by isMove: following the current target, or picking the next one.
 */
#include "battle/shots/player_buttle4.h"

#include <cmath>

#include "battle/core/port.h"
#include "battle/ship/player.h"
#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(PlayerButtle4)

namespace {
float length(sb::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
sb::Vec3 normalised(sb::Vec3 v) {
  const float l = length(v);
  // A near-zero vector gives zero, so a ball exactly on its target stands still instead of
  // dividing by zero.
  return l > 1e-6f ? v / l : sb::Vec3{};
}
}  // namespace

void PlayerButtle4::Start() {
  Player_ = battle_port::ship(engine(), gameObject());
  costHpCD = costHpCD - equipAttr(14);
}

void PlayerButtle4::Update() {
  const float dt = engine().time().deltaTime;
  stayTime += dt;
  const float stay = Player_ ? Player_->stayTimes : 0;
  if (stayTime > stay + kLifetime) {
    shot::remove(gameObject());
    return;
  }
  if (buttlelimit()) return;
  Go();
  // Go() may have removed the ball for lack of a target, and a removed ball must not move on.
  if (shot::used(gameObject())) return;
  // At these speeds a step is far longer than the arrival distance, so the ball hovers on its
  // target, hurting it on every pulse, until the target is gone or it happens to land on it.
  projectile::removable(gameObject()).transform().translate(postionvalue * (speed * dt), sb::Space::World);
}

void PlayerButtle4::Go() {
  const sb::Vec3 here = transform().position();
  if (isMove) {
    sb::GameObject* target = enemy.get();
    if (!target || target->destroyPending()) {
      // The ball flies on for this frame; the next Go() call finds isMove false and picks a new
      // target.
      isMove = false;  // keeps its last direction
      return;
    }
    const sb::Vec3 d = target->transform().position() - here;
    // The current direction still applies for this frame, and the search starts on the next one.
    if (length(d) < kArrival) isMove = false;
    postionvalue = normalised(d);
    return;
  }
  sb::GameObject* only = nullptr;
  const size_t count = shot::enemyCount(engine(), &only);
  sb::GameObject* current = enemy.get();
  const int64_t currentId = current ? shot::enemyId(*current) : shot::kNoEnemy;
  // A lone enemy that is already the current target doesn't count as a next one, so the ball ends
  // here.
  if (count == 0 || (count == 1 && current && shot::enemyId(*only) == currentId)) {
    shot::remove(gameObject());
    return;
  }
  // Passing the current id leaves that enemy out; otherwise the ball, sitting on it, would choose
  // it again.
  sb::GameObject* next = shot::nearestEnemy(engine(), here, currentId);
  if (!next) {
    shot::remove(gameObject());
    return;
  }
  enemy = next;
  postionvalue = normalised(next->transform().position() - here);
  isMove = true;
}

void PlayerButtle4::FixedUpdate() {
  // Advanced in the physics step, so the pulse keeps pace with the trigger contacts that read it
  // rather than with the frame rate.
  DamagePulse::advance(time_, isCostHp, engine().time().deltaTime, costHpCD, DamagePulse::kWindow);
}

void PlayerButtle4::OnTriggerEnter(sb::Collider2D&) {}

void PlayerButtle4::OnTriggerStay(sb::Collider2D& other) {
  if (isCostHp && player) shot::hit(other, player, transform().position(), buttlePower);
}
