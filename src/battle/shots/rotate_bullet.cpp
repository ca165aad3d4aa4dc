/*
 * Accumulates frame time and, past the interval, launches one shot along its up axis and turns the
 * angle for the next.
 */
#include "battle/shots/rotate_bullet.h"

#include "battle/shots/buttle_attack.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(rotate_bullet)

std::string rotateShotPath(const std::string& suffix) { return "preinstall_butlle/rotate/rotate_bullet" + suffix; }

void rotate_bullet::Update() {
  time_ += engine().time().deltaTime;
  if (!(time_ > kEvery)) return;
  // Built at the first launch; later changes to buttlestring have no effect.
  if (path_.empty()) path_ = rotateShotPath(buttlestring);
  sb::GameObject* shot = engine().instantiate(path_, transform().position(), augle);
  const sb::Vec3 up = shot->transform().up();
  pushShot(*shot, {kPush * up.x, kPush * up.y});
  time_ = 0;
  // Steps of 20 degrees close a full circle after 18 shots.
  augle += kTurn;
}
