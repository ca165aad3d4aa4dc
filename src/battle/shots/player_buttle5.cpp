/*
 * Gates trigger damage with a pulse: FixedUpdate hands time_ and isCostHp to DamagePulse::advance,
 * and OnTriggerStay passes contacts to shot::hit only while isCostHp is set.
 */
#include "battle/shots/player_buttle5.h"

#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(PlayerButtle5)
SB_DEFINE_COMPONENT(PlayerButtle6)

void PlayerButtle5::FixedUpdate() {
  DamagePulse::advance(time_, isCostHp, engine().time().deltaTime, buttleSpeed, DamagePulse::kWindow);
}

void PlayerButtle5::OnTriggerStay(sb::Collider2D& other) {
  if (isCostHp && player) shot::hit(other, player, transform().position(), buttlePower);
}

// Subtracts seconds from the interval that FixedUpdate passes on: 1 s less an attribute value of
// 0.2 leaves 0.8 s.
void PlayerButtle6::Start() { buttleSpeed = buttleSpeed - equipAttr(17); }

void PlayerButtle6::FixedUpdate() {
  DamagePulse::advance(time_, isCostHp, engine().time().deltaTime, buttleSpeed, DamagePulse::kWindow);
}

void PlayerButtle6::OnTriggerStay(sb::Collider2D& other) {
  if (isCostHp && player) shot::hit(other, player, transform().position(), buttlePower);
}
