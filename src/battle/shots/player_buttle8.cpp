/*
 * Aims once in Start, then flies straight along its own up axis. Start stores the screen bounds
 * and rotates the object that projectile::removable picks; Update moves that same object and tests
 * it against the bounds. Leaving the screen ends the shot unless a rebound is still available.
 */
#include "battle/shots/player_buttle8.h"

#include <cmath>

#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(PlayerButtle8)

void PlayerButtle8::CalculateScreenBounds() {
  const shot::Bounds b = shot::screenBounds(engine());
  minX = b.minX, maxX = b.maxX, minY = b.minY, maxY = b.maxY;
}

void PlayerButtle8::CheckScreenEdges() {
  shot::rebound(projectile::removable(gameObject()).transform(), {minX, maxX, minY, maxY});
}

void PlayerButtle8::Start() {
  CalculateScreenBounds();
  postionvalue = {0, 1, 0};
  speed = kSpeed;
  sb::Transform& t = projectile::removable(gameObject()).transform();
  if (sb::GameObject* target = shot::nearestEnemy(engine(), transform().position())) {
    sb::Vec3 d = target->transform().position() - transform().position();
    // Aiming is flat: a depth difference must not change the length or the angle.
    d.z = 0;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // An enemy at the same point gives no direction and would divide by zero; the shot then keeps
    // its rotation.
    if (len > 1e-6f) {
      // The unsigned angle between straight up and the direction, turned to its side.
      const float a = std::acos(std::clamp(d.y / len, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
      // Positive rotation is counterclockwise, so targets on the right need a negative angle: d =
      // (3, 4) has length 5, acos(0.8) is about 36.9, and the rotation becomes -36.9.
      t.setRotation(d.x > 0 ? -a : a);
      postionvalue = d / len;
    }
  }
  isCanMove = true;
}

void PlayerButtle8::Update() {
  sb::Transform& t = projectile::removable(gameObject()).transform();
  if (isCanMove) t.translate({0, speed * engine().time().deltaTime, 0}, sb::Space::Self);
  if (!shot::Bounds{minX, maxX, minY, maxY}.outside(t.position())) return;
  // The count allows one rebound; the next exit removes the shot even with the attribute.
  if (equipAttr(21) != 0 && count <= 0) {
    CheckScreenEdges();
    count += 1;
  } else {
    shot::remove(gameObject());
  }
}

void PlayerButtle8::OnTriggerEnter(sb::Collider2D& other) {
  if (player) shot::hit(other, player, transform().position(), buttlePower);  // flies on
}
