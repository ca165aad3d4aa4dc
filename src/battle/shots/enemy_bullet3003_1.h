#pragma once
// The beam of boss 3003, on a pivot child of the boss: Refresh() turns the pivot at the ship and
// sweeps it 10 degrees a second for 2 s in a random direction; a ship inside the beam is hurt at
// most once per 0.5 s.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace sb { class Collider2D; }

class EnemyBullet3003_1 : public sb::Component {
  SB_COMPONENT(EnemyBullet3003_1, sb::Component)
 public:
  float buttlePower = 5;
  bool player = true;
  sb::Vec3 postionvalue;
  float time = 0;
  bool isCostHp = false;  // armed: the next touch hurts
  float moveTime = 0;
  bool isMove = false;    // sweeping
  int32_t num = 1;        // sweep direction

  static constexpr float kRearm = 0.5f, kSweep = 2, kDegreesPerSecond = 10;

  void Refresh();
  void Update() override;
  void OnTriggerStay(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("buttlePower", &EnemyBullet3003_1::buttlePower)
        .field("player", &EnemyBullet3003_1::player)
        .field("postionvalue", &EnemyBullet3003_1::postionvalue)
        .field("time", &EnemyBullet3003_1::time)
        .field("isCostHp", &EnemyBullet3003_1::isCostHp)
        .field("moveTime", &EnemyBullet3003_1::moveTime)
        .field("isMove", &EnemyBullet3003_1::isMove)
        .field("num", &EnemyBullet3003_1::num)
        .op("Refresh", &EnemyBullet3003_1::Refresh);
  }

 private:
  sb::GameObject& pivot();
};
