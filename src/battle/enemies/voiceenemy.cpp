#include "battle/enemies/voiceenemy.h"

#include "battle/enemies/at_enemy.h"
#include "platform/engine.h"
#include "platform/log.h"

SB_DEFINE_COMPONENT(voiceenemy)

void voiceenemy::Update() {
  sb::Engine& eng = engine();
  shuohuatime += eng.time().deltaTime;
  if (!(enemyshuohua < shuohuatime)) return;
  atenemy.clear();
  eng.findObjectsOfType(atenemy);
  if (atenemy.empty()) return;
  AT_enemy* pick = atenemy[static_cast<size_t>(eng.random().range(0, static_cast<int>(atenemy.size())))];
  atenemy.clear();  // the list is not kept across frames: turrets die
  if (pick->BOSSYES || pick->isDead()) return;
  sb::GameObject& turret = pick->gameObject();
  try {
    eng.instantiate("UIvoice/" + pick->viocestring, turret.transform().position(), 0, &turret);
  } catch (const std::exception& e) {
    // A missing bubble is logged once per attempt, not every frame.
    sb::log(std::string("voiceenemy: ") + e.what());
  }
  shuohuatime = 0;
}
