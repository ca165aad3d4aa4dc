/*
 * Moves two kinds of patch down the screen and applies their pulsed damage. Both components run
 * the same steps through the local helpers: Start stores the bounds, Update drifts and then checks
 * them, FixedUpdate advances the pulse and OnTriggerStay reads it. PlayerButtle12 adds a life time
 * that is checked before the bounds.
 */
#include "battle/shots/player_buttle9.h"

#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(PlayerButtle9)
SB_DEFINE_COMPONENT(PlayerButtle12)

namespace {
// Works for both classes through their equally named bound fields; they share no base that holds
// them.
template <class T>
void boundsOf(T& c) {
  const shot::Bounds b = shot::screenBounds(c.engine());
  c.minX = b.minX, c.maxX = b.maxX, c.minY = b.minY, c.maxY = b.maxY;
}
template <class T>
bool limitOf(T& c) {
  // The braces fill Bounds in its declared order: minX, maxX, minY, maxY.
  if (!shot::Bounds{c.minX, c.maxX, c.minY, c.maxY}.outside(c.transform().position())) return false;
  shot::remove(c.gameObject());
  return true;
}
void drift(sb::Component& c, float speed) {
  // World space keeps the fall vertical however the patch is rotated. A 0.02 s frame at 0.486
  // moves it 0.00972 units.
  projectile::removable(c.gameObject()).transform().translate({0, -speed * c.engine().time().deltaTime, 0}, sb::Space::World);
}
}  // namespace

void PlayerButtle9::CalculateScreenBounds() { boundsOf(*this); }
bool PlayerButtle9::buttlelimit() { return limitOf(*this); }
// The bounds start as 0, and with those any position off the x and y origin counts as outside, so
// they must be set before buttlelimit runs.
void PlayerButtle9::Start() { CalculateScreenBounds(); }

void PlayerButtle9::Update() {
  drift(*this, kFallSpeed);
  buttlelimit();
}

void PlayerButtle9::FixedUpdate() {
  DamagePulse::advance(time_, isCostHp, engine().time().deltaTime, buttleSpeed, DamagePulse::kWindow);
}

void PlayerButtle9::OnTriggerStay(sb::Collider2D& other) {
  if (isCostHp && player) shot::hit(other, player, transform().position(), buttlePower);
}

void PlayerButtle12::CalculateScreenBounds() { boundsOf(*this); }
bool PlayerButtle12::buttlelimit() { return limitOf(*this); }
void PlayerButtle12::Start() { CalculateScreenBounds(); }

void PlayerButtle12::Update() {
  drift(*this, kFallSpeed);
  stayTime += engine().time().deltaTime;
  if (stayTime > kLifetime) {
    shot::remove(gameObject());
    // The patch is already removed, so the bounds check must not remove it again.
    return;
  }
  buttlelimit();
}

void PlayerButtle12::FixedUpdate() {
  DamagePulse::advance(time_, isCostHp, engine().time().deltaTime, buttleSpeed, DamagePulse::kWindow);
}

void PlayerButtle12::OnTriggerStay(sb::Collider2D& other) {
  if (isCostHp && player) shot::hit(other, player, transform().position(), buttlePower);
}
