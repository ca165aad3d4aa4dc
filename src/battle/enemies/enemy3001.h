#pragma once
// Enemy3001, the fan caster: an aimed shell every 3 s, and every 10 s a fan of seven shots
// announced 2 s ahead by seven red lines along the same angles; a minion every 2 s.
#include <vector>

#include "battle/enemies/boss.h"

namespace sb { class LineRenderer; }

class Enemy3001 : public Boss {
  SB_COMPONENT(Enemy3001, Boss)
 public:
  sb::Vec3 postionvalue;  // aim
  sb::ObjRef bulletPos;
  int32_t angle = 12;     // fan step in degrees
  std::vector<sb::Ref<sb::LineRenderer>> lineRendererlist;
  float rayLength = 500;
  sb::Color rayColor{1, 0, 0, 1};
  float rayWidth = 0.05f;

  static constexpr int kFan = 7;
  static constexpr float kShellEvery = 3, kWarnFrom = 8, kFanEvery = 10;

  void Start() override;
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("postionvalue", &Enemy3001::postionvalue)
        .field("bulletPos", &Enemy3001::bulletPos)
        .field("angle", &Enemy3001::angle)
        .field("lineRendererlist", &Enemy3001::lineRendererlist)
        .field("rayLength", &Enemy3001::rayLength)
        .field("rayColor", &Enemy3001::rayColor)
        .field("rayWidth", &Enemy3001::rayWidth);
  }

 private:
  sb::Vec3 muzzle() const;
};
