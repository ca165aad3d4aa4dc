#include "battle/shots/laser_buttle.h"

#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Laser_buttle)

// The pulse runs on the physics clock, so every pulse covers exactly one physics step.
void Laser_buttle::FixedUpdate() {
  DamagePulse::advance(time_, isCostHp, engine().time().deltaTime, kInterval, DamagePulse::kLaserWindow);
}

void Laser_buttle::OnTriggerStay(sb::Collider2D& other) {
  if (isCostHp) shot::hit(other, player, transform().position(), buttlePower);
}
