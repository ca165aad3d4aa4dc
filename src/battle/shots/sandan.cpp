/*
 * Fires a whole fan in one frame each time the interval has passed, taking each shot's angle from
 * shotAngle.
 */
#include "battle/shots/sandan.h"

#include "battle/shots/buttle_attack.h"
#include "battle/shots/rotate_bullet.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(sandan)

void sandan::Update() {
  time_ += engine().time().deltaTime;
  if (!(time_ > kEvery)) return;
  if (path_.empty()) path_ = rotateShotPath(buttlestring);
  // The bound is inclusive: mount_ = 6 gives 30 degree steps and seven shots from 180 to 360, that
  // is from left through down to right.
  for (int32_t i = 0; i <= mount_; ++i) {
    sb::GameObject* shot = engine().instantiate(path_, transform().position(), shotAngle(mount_, i));
    const sb::Vec3 right = shot->transform().right();
    pushShot(*shot, {kPush * right.x, kPush * right.y});
  }
  time_ = 0;
}
