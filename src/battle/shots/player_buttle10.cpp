/*
 * Implements two weapons that damage by overlap instead of by flying. The lightning moves to its
 * target in Start() and hits on entering contact, while the beam repeats its damage in pulses set
 * by FixedUpdate().
 */
#include "battle/shots/player_buttle10.h"

#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(PlayerButtle10)
SB_DEFINE_COMPONENT(PlayerButtle11)

void PlayerButtle10::Start() {
  if (equipAttr(25) != 0) transform().localScale = {2, 2, 1};
  sb::GameObject* target = shot::nearestEnemy(engine(), transform().position());
  if (!target) {
    shot::remove(gameObject());
    return;
  }
  // The strike is moved before its picture is switched on, so it doesn't show at the spawn point.
  projectile::removable(gameObject()).transform().setPosition(target->transform().position());
  if (!gameObject().children().empty()) gameObject().children()[0]->setActive(true);
  isCanDestory = true;
}

void PlayerButtle10::Update() {
  // The lifetime counts only after a target was found in Start().
  if (!isCanDestory) return;
  time_ += engine().time().deltaTime;
  if (time_ > kLifetime) shot::remove(gameObject());
}

void PlayerButtle10::OnTriggerEnter(sb::Collider2D& other) {
  if (player) shot::hit(other, player, transform().position(), buttlePower);  // enemies only
}

// The attribute shortens the pulse: 0.1 would turn 0.3 s into 0.2 s. It subtracts from the field
// itself, so a second call would shorten it again.
void PlayerButtle11::Start() { costHpCD = costHpCD - equipAttr(27); }

void PlayerButtle11::FixedUpdate() {
  DamagePulse::advance(time_, isCostHp, engine().time().deltaTime, costHpCD, DamagePulse::kWindow);
}

void PlayerButtle11::OnTriggerStay(sb::Collider2D& other) {
  if (isCostHp && player) shot::hit(other, player, transform().position(), buttlePower);
}
