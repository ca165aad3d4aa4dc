/*
 * Moves straight and angled shots along their own up axis and removes them at the playfield limit
 * or on a hit. Both trigger handlers first check whether the shot is used up, then let shot::hit
 * work out what was touched and decide from its answer whether the shot goes.
 */
#include "battle/shots/buttle.h"

#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(buttle)
SB_DEFINE_COMPONENT(angle_buttle)

bool buttle::buttlelimit() {
  if (!shot::outsidePlayfield(transform().position())) return false;
  shot::remove(gameObject());
  return true;
}

void buttle::Update() {
  transform().translate({0, speed * engine().time().deltaTime, 0}, sb::Space::Self);
  buttlelimit();
}

void buttle::OnTriggerEnter(sb::Collider2D& other) {
  if (shot::used(gameObject())) return;  // already used up on an earlier contact
  const shot::Hit who = shot::hit(other, player, transform().position(), buttlePower);
  if (who == shot::Hit::Enemy || who == shot::Hit::Ship) shot::remove(gameObject());
}

void angle_buttle::Update() {
  // A shot removed at the limit neither moves nor turns any more.
  if (buttlelimit()) return;
  transform().translate({0, speed * engine().time().deltaTime, 0}, sb::Space::Self);
  if (!turn) {
    // Set after the first step, so that step still follows the starting direction; 10 x -1 gives
    // -10 degrees.
    transform().setRotation(agnel * static_cast<float>(L));
    turn = true;
  }
}

void angle_buttle::OnTriggerEnter(sb::Collider2D& other) {
  if (shot::used(gameObject())) return;
  const shot::Hit who = shot::hit(other, player, transform().position(), buttlePower);
  switch (who) {
    case shot::Hit::Shield:  // the shield stops enemy shots of this kind
    case shot::Hit::Ship:
      shot::remove(gameObject());
      break;
    case shot::Hit::Enemy:
      if (equipAttr(3) != 0) {
        count += 1;
        if (count >= 2) shot::remove(gameObject());  // passes through its first enemy only
      } else {
        shot::remove(gameObject());
      }
      break;
    default:
      break;
  }
}
