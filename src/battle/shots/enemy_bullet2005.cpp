/*
 * Fixes its direction in Start, so later ship movement does not bend the path; the playfield limit
 * ends the flight.
 */
#include "battle/shots/enemy_bullet2005.h"

#include "battle/ship/player.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(EnemyBullet2005)

void EnemyBullet2005::Start() {
  postionvalue = enemy_kit::aimAt(engine().firstOfType<Player>(), transform().position());
}

void EnemyBullet2005::Update() {
  transform().translate(postionvalue * (speed * engine().time().deltaTime), sb::Space::Self);
  buttlelimit();
}
