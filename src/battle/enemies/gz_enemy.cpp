/*
 * One timer, waittime, picks the phase of each frame: a diagonal drift below kDriftTime, then the
 * dive on the locked x, with buttlelimit called last.
 */
#include "battle/enemies/gz_enemy.h"

#include <cmath>

#include "battle/ship/player.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(GZ_enemy)

void GZ_enemy::Update() {
  sb::Engine& eng = engine();
  waittime += eng.time().deltaTime;
  // The moves are per frame; a paused battle (time scale 0) holds the diver still.
  const bool running = eng.time().timeScale != 0;
  const float side = speed * static_cast<float>(left_right);
  if (running && waittime < kDriftTime) transform().translate({side, -speed, 0}, sb::Space::World);
  if (waittime > kDriftTime || Qpostion) {
    if (!Qpostion) {
      // A zero postion means no target yet, so one set beforehand is kept.
      if (postion == sb::Vec3{}) {
        if (Player* p = findPlayer()) postion = p->transform().position();
      }
      Qpostion = true;
    }
    // Targets 0.15 away in x count as aligned: dx becomes 0.
    const float dx = std::fabs(transform().position().x - postion.x) < kAligned ? 0.0f : side;
    if (running) transform().translate({dx, -speed, 0}, sb::Space::World);
  }
  if (waittime <= kSpinTime) transform().rotate(static_cast<float>(jiaodu) * eng.time().deltaTime);
  buttlelimit();
}
