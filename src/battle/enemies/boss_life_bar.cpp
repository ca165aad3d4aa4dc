/*
 * Tracks one boss at a time and times its arrival warning. Show stores the boss and its starting
 * life; Update then copies the remaining share into the bar until the boss is dead or gone, and
 * hides everything.
 */
#include "battle/enemies/boss_life_bar.h"

#include <algorithm>

#include "battle/enemies/enemy.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/ui/widgets.h"

SB_DEFINE_COMPONENT(BossLifeBar)

void BossLifeBar::Start() {
  // Show may run before this first frame, and hiding then would close the bar it had just opened.
  if (!boss_) hide();
}

void BossLifeBar::Show(Enemy* boss) {
  if (!boss) return;
  boss_ = boss;
  // The fallback of 1 keeps value() from dividing by zero.
  maxHp_ = boss->hp > 0 ? boss->hp : 1;
  if (bar) {
    bar->gameObject().setActive(true);
    bar->value = 1;
  }
  warningLeft_ = warningTime;
  if (warning) warning->setActive(true);
  if (!alarm.empty()) sb::playSound(engine(), alarm.path);  // under the clip's voice limit
}

float BossLifeBar::value() const {
  const Enemy* b = boss_.get();
  if (!b) return 0;
  return std::clamp(b->hp / maxHp_, 0.0f, 1.0f);
}

void BossLifeBar::hide() {
  if (bar && bar->gameObject().activeSelf()) bar->gameObject().setActive(false);
  if (warning && warning->activeSelf()) warning->setActive(false);
}

void BossLifeBar::Update() {
  if (warningLeft_ > 0) {
    warningLeft_ -= engine().time().deltaTime;
    if (warningLeft_ <= 0 && warning) warning->setActive(false);
  }
  Enemy* b = boss_.get();
  if (!b || b->isDead()) {
    // The bar is checked as well, since boss_ may already read as empty when the boss object is
    // gone.
    if (boss_ || (bar && bar->gameObject().activeSelf())) {
      boss_ = nullptr;
      if (bar) bar->value = 0;
      hide();
    }
    return;
  }
  if (bar) bar->value = value();
}
