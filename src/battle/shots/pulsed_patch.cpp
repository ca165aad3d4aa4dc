/*
 * Implements the shared life of a patch: Start stores the screen bounds, Update falls and checks
 * them, and FixedUpdate sets the pulse flag that OnTriggerStay needs before it deals damage.
 */
#include "battle/shots/pulsed_patch.h"

#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"

void PulsedPatch::CalculateScreenBounds() {
  const shot::Bounds b = shot::screenBounds(engine());
  minX = b.minX;
  maxX = b.maxX;
  minY = b.minY;
  maxY = b.maxY;
}

bool PulsedPatch::buttlelimit() {
  // Tests the component's own position, even when fall moves the spawned copy above it.
  if (!shot::Bounds{minX, maxX, minY, maxY}.outside(transform().position())) return false;
  shot::remove(gameObject());
  return true;
}

void PulsedPatch::Start() { CalculateScreenBounds(); }

void PulsedPatch::fall() {
  // Moving the copy carries its "butlle" child along; otherwise only this object moves.
  sb::GameObject& moved = movesCopy_ ? projectile::removable(gameObject()) : gameObject();
  moved.transform().translate({0, -kFallSpeed * engine().time().deltaTime, 0}, sb::Space::World);
}

void PulsedPatch::Update() {
  fall();
  // Checked after the fall, so a patch that crosses the edge leaves in the same frame.
  buttlelimit();
}

void PulsedPatch::FixedUpdate() {
  DamagePulse::advance(time_, isCostHp, engine().time().deltaTime, buttleSpeed, DamagePulse::kWindow);
}

void PulsedPatch::OnTriggerStay(sb::Collider2D& other) {
  if (isCostHp && player) shot::hit(other, player, transform().position(), buttlePower);
}
