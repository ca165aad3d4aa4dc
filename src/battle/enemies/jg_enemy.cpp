/*
 * Ends the carrier and its laser together, once beginDeath agrees.
 */
#include "battle/enemies/jg_enemy.h"

#include "platform/engine.h"

SB_DEFINE_COMPONENT(JG_enemy)

void JG_enemy::EnemyDestory() {
  if (!beginDeath()) return;
  sb::Engine& eng = engine();
  eng.instantiate("Hited/Destoryed", transform().position(), 0);
  // The laser may already be gone.
  if (sb::GameObject* laser = jiguang.get()) eng.destroy(laser);
  eng.destroy(&gameObject());
}
