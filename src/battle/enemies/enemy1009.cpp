/*
 * Falls and, each time bulletTime passes 3.5 s, fires three shots from one point, setting up the
 * outer two before launching.
 */
#include "battle/enemies/enemy1009.h"

#include "battle/shots/buttle_attack.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy1009)

void Enemy1009::Update() {
  if (isDead()) return;
  moveDownPerSecond();
  bulletTime += engine().time().deltaTime;
  if (bulletTime > kShotEvery) {
    const sb::Vec3 at = bulletPos ? bulletPos->transform().position() : transform().position();
    buttle_attack* shots[3];
    for (buttle_attack*& s : shots)
      s = enemy_kit::shotOf<buttle_attack>(enemy_kit::fire(engine(), "EnemyBullet/EnemyBullet1009", at, 180, 6, atk));
    // the first keeps its template's aim (straight at the ship); the others turn 30 degrees
    if (shots[1]) { shots[1]->left = 1; shots[1]->angle = 30; }
    if (shots[2]) { shots[2]->left = -1; shots[2]->angle = 30; }
    // Go comes last, when side and angle are already set; a missing shot is skipped and the others
    // still leave.
    for (buttle_attack* s : shots)
      if (s) s->Go();
    bulletTime = 0;
  }
  buttlelimit();
}
