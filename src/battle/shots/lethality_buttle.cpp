#include "battle/shots/lethality_buttle.h"

#include "battle/core/port.h"
#include "battle/ship/player.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(lethality_buttle)

void lethality_buttle::Update() {
  // per frame, not per second; held still while the battle is paused
  if (engine().time().timeScale == 0) return;
  transform().translate({0, -speed, 0}, sb::Space::World);
  buttlelimit();
}

void lethality_buttle::OnTriggerEnter(sb::Collider2D& other) {
  sb::GameObject* obj = battle_port::contactObject(other);
  if (!obj || !obj->compareTag("player")) return;
  if (Player* ship = battle_port::playerOfHitBox(*obj)) ship->PlayerDestory();
}
