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
    t.field("postionvalue_x", &PlayerButtle3::postionvalue_x)
        .field("postionvalue_y", &PlayerButtle3::postionvalue_y)
        .field("postionvalue_z", &PlayerButtle3::postionvalue_z)
        .field("left", &PlayerButtle3::left)
        .field("angle", &PlayerButtle3::angle)
        .field("buttlePower", &PlayerButtle3::buttlePower)
        .field("speed", &PlayerButtle3::speed)
        .field("player", &PlayerButtle3::player)
        .field("time_", &PlayerButtle3::time_)
        .field("minX", &PlayerButtle3::minX)
        .field("maxX", &PlayerButtle3::maxX)
        .field("minY", &PlayerButtle3::minY)
        .field("maxY", &PlayerButtle3::maxY);
    t.op("Go", &PlayerButtle3::Go)
        .op("CalculateScreenBounds", &PlayerButtle3::CalculateScreenBounds)
        .op("CheckScreenEdges", &PlayerButtle3::CheckScreenEdges);
  }
};
