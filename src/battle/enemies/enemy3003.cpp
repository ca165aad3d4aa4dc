/*
 * Runs a beam timer and a drone timer, with isSkill1Shoot marking a sweep. During a sweep the beam
 * timer stands still, the boss does not wander and drones are held back, while minion calls go on.
 */
#include "battle/enemies/enemy3003.h"

#include "battle/shots/enemy_bullet3003_1.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"

SB_DEFINE_COMPONENT(Enemy3003)

void Enemy3003::Start() {
  Boss::Start();
  lineRenderer = enemy_kit::warningLine(gameObject(), rayColor, rayWidth);
}

sb::Vec3 Enemy3003::pivotPosition() const {
  // The line starts at the beam's pivot, or at the boss itself when there is no beam or it has no
  // parent.
  if (skill1 && skill1->gameObject().parent()) return skill1->gameObject().parent()->transform().position();
  return transform().position();
}

void Enemy3003::Update() {
  if (isDead()) return;
  sb::Engine& eng = engine();
  const float dt = eng.time().deltaTime;
  // 1. the beam
  if (!isSkill1Shoot) {
    skill1Time += dt;
    if (skill1Time > kWarnFrom && skill1Time <= kBeamEvery) {
      const sb::Vec3 from = pivotPosition();
      postionvalue = enemy_kit::aimAt(findPlayer(), from);
      enemy_kit::showLine(lineRenderer.get(), from, from + postionvalue * rayLength);
    } else if (skill1Time > kBeamEvery) {
      enemy_kit::hideLine(lineRenderer.get());
      isSkill1Shoot = true;
      if (EnemyBullet3003_1* beam = skill1.get()) {
        beam->buttlePower = atk;
        beam->Refresh();
      } else {
        // The timer is still zeroed below, so without a beam the warning simply repeats each
        // cycle.
        isSkill1Shoot = false;  // no beam to sweep
      }
      skill1Time = 0;
    }
  }
  // 2. the drones, held back while the beam sweeps (the boss holds still meanwhile)
  skill2Time += dt;
  // Read after the beam step, so the boss stops in the very frame the sweep begins.
  bool moves = !isSkill1Shoot;
  if (skill2Time > kDronesEvery) {
    // The timer is not reset here, so overdue drones drop in the first frame after the sweep.
    if (isSkill1Shoot) {
      moves = false;
    } else {
      for (int k = 0; k < kDrones; ++k) {
        if (skill2.empty()) break;
        const sb::Vec3 at{eng.random().range(-1.9f, 1.9f), eng.random().range(2.0f, 4.5f), 0};
        sb::GameObject* d = eng.instantiate(skill2, at);
        if (Enemy* e = d->getComponent<Enemy>()) e->ObjID = minionBase() + count;
        // Counting up for each drone keeps the ids of one drop distinct.
        count += 1;
      }
      skill2Time = 0;
    }
  }
  // 3.
  if (moves) wander();
  minionCall(false);
}
