/*
 * Turns once in Start so that its own down axis faces the ship; Update therefore moves along
 * negative local y.
 */
#include "battle/shots/enemy_bullet3001_1.h"

#include "battle/ship/player.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(EnemyBullet3001_1)

void EnemyBullet3001_1::Start() {
  postionvalue = enemy_kit::aimAt(engine().firstOfType<Player>(), transform().position());
  transform().rotate(enemy_kit::downRotation(postionvalue));
}

void EnemyBullet3001_1::Update() {
  transform().translate({0, -speed * engine().time().deltaTime, 0}, sb::Space::Self);
  buttlelimit();
}
