/*
 * Runs the supply boxes, which wander until the ship is level with them, then home in on it and
 * pay out on contact. box_movefree hands over by enabling box_movetoPlayer on the same object and
 * disabling itself. box_game depends on neither and reacts only to trigger contacts.
 */
#include "battle/enemies/box_pickups.h"

#include <cmath>

#include "battle/enemies/at_enemy.h"
#include "battle/ship/player.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"

SB_DEFINE_COMPONENT(box_game)
SB_DEFINE_COMPONENT(box_movefree)
SB_DEFINE_COMPONENT(box_movetoPlayer)

namespace {
Player* pickupPlayer(sb::Collider2D& other) {
  sb::GameObject& o = other.gameObject();
  if (!o.compareTag("player") || !o.parent()) return nullptr;
  return o.parent()->getComponent<Player>();
}
}  // namespace

void box_game::OnTriggerEnter(sb::Collider2D& other) {
  // A taken box can still exist when another contact arrives, so both checks are needed to prevent
  // a second payout.
  if (taken_ || gameObject().destroyPending()) return;
  Player* p = pickupPlayer(other);
  if (!p) return;
  taken_ = true;
  switch (boxtype) {
    case addmoney:
      p->addmoney();
      break;
    case addbuttleMax:
      p->Playerlife += kLifeBoxHeal;
      if (p->Playerlife > p->playermaxlife) p->Playerlife = p->playermaxlife;
      break;
    // Other box types give nothing here, but still play the sound and disappear.
    default:
      break;
  }
  engine().instantiateLocal("BOX/boxvoice", nullptr);
  engine().destroy(&gameObject());
}

void box_movefree::Start() { myplayer = engine().findWithTag("player"); }

void box_movefree::Update() {
  const sb::GameObject* ship = myplayer.get();
  if (!ship) return;  // no ship: the box stands still
  // Only the height difference counts, so a box far off to the side starts homing too.
  if (std::fabs(transform().position().y - ship->transform().position().y) < kCatchDistance) {
    if (auto* homing = gameObject().getComponent<box_movetoPlayer>()) homing->setEnabled(true);
    setEnabled(false);
    return;
  }
  sb::Engine& eng = engine();
  waittime += eng.time().deltaTime;
  if (eng.time().timeScale == 0) return;
  wanderStep(eng, transform(), {waittime, randomtime, movedertion_x, movedertion_y, movetype},
             {hengspeed, move_x, move_y_up, move_y_down});
}

void box_movetoPlayer::Start() { playerpotion = engine().findWithTag("player"); }

void box_movetoPlayer::Update() {
  sb::Engine& eng = engine();
  time += eng.time().deltaTime;
  const sb::GameObject* ship = playerpotion.get();
  // The delay keeps running while there is no ship, but the box does not move until one is found.
  if (!ship || !(time > movetime) || eng.time().timeScale == 0) return;
  const sb::Vec3 from = transform().position();
  const sb::Vec3 to = ship->transform().position();
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float dist = std::sqrt(dx * dx + dy * dy);
  // Landing exactly on the ship avoids overshooting it, and keeps a distance of 0 out of the
  // division below.
  if (dist <= kStep) {
    transform().setPosition({to.x, to.y, from.z});
    return;
  }
  // Moves kStep straight towards the ship: for an offset of (3, 4) the distance is 5, so x gains
  // 0.6 and y 0.8 of kStep.
  transform().setPosition({from.x + dx / dist * kStep, from.y + dy / dist * kStep, from.z});
}
