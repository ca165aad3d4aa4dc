#pragma once
// The boss's remaining life, a bar at the top of the battle HUD while a boss is on the field,
// and the warning (banner and alarm) when one arrives.
#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/resources_types.h"

namespace sb { class Slider; }
class Enemy;

class BossLifeBar : public sb::Component {
  SB_COMPONENT(BossLifeBar, sb::Component)
 public:
  sb::Ref<sb::Slider> bar;            // hidden while no boss is on the field
  sb::ObjRef warning;                 // the arrival banner
  sb::ClipRef alarm{"Sound/boss_warning"};  // the arrival sound
  float warningTime = 2.5f;           // seconds the banner stays

  // A boss entered the field: the bar fills, the banner shows and the alarm sounds.
  void Show(Enemy* boss);
  // The bar's value: the boss's remaining share of the life it entered with, 0 to 1.
  float value() const;
  bool showing() const { return static_cast<bool>(boss_); }

  void Start() override;
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("bar", &BossLifeBar::bar)
        .field("warning", &BossLifeBar::warning)
        .field("alarm", &BossLifeBar::alarm)
        .field("warningTime", &BossLifeBar::warningTime);
  }

 private:
  void hide();
  sb::Ref<Enemy> boss_;
  float maxHp_ = 1;
  float warningLeft_ = 0;
};
