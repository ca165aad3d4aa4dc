#pragma once
// A bouncing arrow (system 3): leaves tilted by `angle` x `left`, flies along its own up and
// rebounds from the screen edges, hurting every enemy it passes, for 8 s plus the ship's
// weapon duration.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace sb { class Collider2D; }
class Player;

class PlayerButtle3 : public sb::Component {
  SB_COMPONENT(PlayerButtle3, sb::Component)
 public:
  float postionvalue_x = 0, postionvalue_y = 0, postionvalue_z = 0;
  int left = 0;
  float angle = 0;
  float buttlePower = 5;
  float speed = 1;
  bool player = true;
  sb::Ref<Player> Player_;
  float time_ = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  static constexpr float kLifetime = 8;

  // At spawn: the tilt (-(angle x left) degrees; left -1 leans left of straight up).
  void Go();
  void CalculateScreenBounds();
  void CheckScreenEdges();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, PlayerButtle3, postionvalue_x, postionvalue_y, postionvalue_z, left, angle, buttlePower, speed, player,
              time_, minX, maxX, minY, maxY);
    t.op("Go", &PlayerButtle3::Go)
        .op("CalculateScreenBounds", &PlayerButtle3::CalculateScreenBounds)
        .op("CheckScreenEdges", &PlayerButtle3::CheckScreenEdges);
  }
};
