#pragma once
// Enemy3003, the mothership: every 10 s, after 2 s of a red warning line, it sweeps its beam for
// 2 s (holding still meanwhile); every 20 s it drops seven drones (later if the beam is
// sweeping); a minion every 2 s.
#include "battle/enemies/boss.h"

namespace sb { class LineRenderer; }
class EnemyBullet3003_1;

class Enemy3003 : public Boss {
  SB_COMPONENT(Enemy3003, Boss)
 public:
  sb::Vec3 postionvalue;
  sb::Ref<EnemyBullet3003_1> skill1;  // the beam, on a pivot child of the boss
  sb::Prefab skill2;                  // the drone template
  sb::Ref<sb::LineRenderer> lineRenderer;
  float rayLength = 500;
  sb::Color rayColor{1, 0, 0, 1};
  float rayWidth = 0.05f;

  static constexpr float kWarnFrom = 8, kBeamEvery = 10, kDronesEvery = 20;
  static constexpr int kDrones = 7;

  void Start() override;
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("postionvalue", &Enemy3003::postionvalue)
        .field("skill1", &Enemy3003::skill1)
        .field("skill2", &Enemy3003::skill2)
        .field("lineRenderer", &Enemy3003::lineRenderer)
        .field("rayLength", &Enemy3003::rayLength)
        .field("rayColor", &Enemy3003::rayColor)
        .field("rayWidth", &Enemy3003::rayWidth);
  }

 private:
  sb::Vec3 pivotPosition() const;
};
