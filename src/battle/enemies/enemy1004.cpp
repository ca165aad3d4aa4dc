#include "battle/enemies/enemy1004.h"

#include "battle/shots/laser_buttle.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy1004)

void Enemy1004::Start() {
  if (!bullet) return;
  if (Laser_buttle* l = bullet->getComponent<Laser_buttle>()) {
    l->buttlePower = atk;
    l->player = false;
  }
}
