#pragma once
// Enemy2003, the charger elite: wanders for 3 s, the last 1.5 s showing a red line at the ship,
// then charges along it at 9 units per second, bouncing off the sides and the bottom (leaving at
// the top it comes back in from below), and stops once it is back at its home height.
#include "battle/enemies/elite_enemy.h"

namespace sb { class LineRenderer; }

class Enemy2003 : public EliteEnemy {
  SB_COMPONENT(Enemy2003, EliteEnemy)
 public:
  sb::Vec3 postionvalue;  // charge direction
  bool isShoot = false;   // charging
  bool isCanStop = false;
  float y = 2.5f;         // home height
  sb::Ref<sb::LineRenderer> lineRenderer;
  float rayLength = 500;
  sb::Color rayColor{1, 0, 0, 1};
  float rayWidth = 0.05f;
  float bulletTime = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  static constexpr float kAimAt = 1.5f, kChargeAt = 3, kChargeSpeed = 9;

  void Start() override;
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("postionvalue", &Enemy2003::postionvalue)
        .field("isShoot", &Enemy2003::isShoot)
        .field("isCanStop", &Enemy2003::isCanStop)
        .field("y", &Enemy2003::y)
        .field("lineRenderer", &Enemy2003::lineRenderer)
        .field("rayLength", &Enemy2003::rayLength)
        .field("rayColor", &Enemy2003::rayColor)
        .field("rayWidth", &Enemy2003::rayWidth)
        .field("bulletTime", &Enemy2003::bulletTime)
        .field("minX", &Enemy2003::minX)
        .field("maxX", &Enemy2003::maxX)
        .field("minY", &Enemy2003::minY)
        .field("maxY", &Enemy2003::maxY);
  }

 private:
  void charge();
};
