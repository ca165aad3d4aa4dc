/*
 * Flies the arrow along its own up axis and turns it back at the screen edges. Go() sets the tilt
 * at spawn, Start() prepares the ship, bounds and direction, and Update() then ages, rebounds and
 * moves the whole copy. Contacts damage enemies without ending the flight.
 */
#include "battle/shots/player_buttle3.h"

#include "battle/core/port.h"
#include "battle/ship/player.h"
#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(PlayerButtle3)

void PlayerButtle3::Go() { projectile::removable(gameObject()).transform().setRotation(-(angle * static_cast<float>(left))); }

void PlayerButtle3::CalculateScreenBounds() {
  const shot::Bounds b = shot::screenBounds(engine());
  minX = b.minX, maxX = b.maxX, minY = b.minY, maxY = b.maxY;
}

// The whole copy rebounds: the arrow's picture and collider sit on its "butlle" child.
void PlayerButtle3::CheckScreenEdges() {
  shot::rebound(projectile::removable(gameObject()).transform(), {minX, maxX, minY, maxY});
}

void PlayerButtle3::Start() {
  Player_ = battle_port::ship(engine(), gameObject());
  CalculateScreenBounds();
  // Overwrites any direction set before Start(); the course comes from the rotation alone.
  postionvalue_x = 0, postionvalue_y = 1, postionvalue_z = 0;
}

void PlayerButtle3::Update() {
  const float dt = engine().time().deltaTime;
  time_ += dt;
  // Read again each frame, so a change in the ship's stayTimes also affects arrows in flight. With
  // a value of 2 the arrow goes after 10 s.
  const float stay = Player_ ? Player_->stayTimes : 0;
  if (time_ > stay + kLifetime) shot::remove(gameObject());  // removed at the end of the frame
  CheckScreenEdges();
  projectile::removable(gameObject()).transform().translate(
      sb::Vec3{postionvalue_x, postionvalue_y, postionvalue_z} * (speed * dt), sb::Space::Self);
}

void PlayerButtle3::OnTriggerEnter(sb::Collider2D& other) {
  if (player) shot::hit(other, player, transform().position(), buttlePower);  // enemies only
}
