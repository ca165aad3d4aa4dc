/*
 * Drifts the cloud down in Update() and times its damage in FixedUpdate(), which opens the pulse
 * that OnTriggerStay() checks.
 */
#include "battle/shots/player_buttle13.h"

#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(PlayerButtle13)

void PlayerButtle13::CalculateScreenBounds() {
  const shot::Bounds b = shot::screenBounds(engine());
  minX = b.minX;
  maxX = b.maxX;
  minY = b.minY;
  maxY = b.maxY;
}

bool PlayerButtle13::buttlelimit() {
  // Depends on the bounds filled by Start(); the zero defaults describe an empty screen.
  if (!shot::Bounds{minX, maxX, minY, maxY}.outside(transform().position())) return false;
  shot::remove(gameObject());
  return true;
}

void PlayerButtle13::Start() { CalculateScreenBounds(); }

void PlayerButtle13::Update() {
  // World space keeps the fall vertical whatever the cloud's rotation.
  transform().translate({0, -kFallSpeed * engine().time().deltaTime, 0}, sb::Space::World);
  buttlelimit();
}

void PlayerButtle13::FixedUpdate() {
  DamagePulse::advance(time_, isCostHp, engine().time().deltaTime, buttleSpeed, DamagePulse::kWindow);
}

void PlayerButtle13::OnTriggerStay(sb::Collider2D& other) {
  if (isCostHp && player) shot::hit(other, player, transform().position(), buttlePower);
}
