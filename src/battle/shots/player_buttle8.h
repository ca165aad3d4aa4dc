#pragma once
// A fast shot (system 8): turns toward the nearest enemy when it starts (straight up when there
// is none) and flies at 8 units a second through everything it hits; it leaves at the screen
// edge, or rebounds from the first edge once with the rebound attribute.
#include "battle/shots/buttle.h"

class PlayerButtle8 : public buttle {
  SB_COMPONENT(PlayerButtle8, buttle)
 public:
  sb::Vec3 postionvalue;
  bool isCanMove = false;
  int count = 0;  // rebounds done
  float time_ = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  static constexpr float kSpeed = 8;

  void CalculateScreenBounds();
  void CheckScreenEdges();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("postionvalue", &PlayerButtle8::postionvalue)
        .field("isCanMove", &PlayerButtle8::isCanMove)
        .field("count", &PlayerButtle8::count)
        .field("time_", &PlayerButtle8::time_)
        .field("minX", &PlayerButtle8::minX)
        .field("maxX", &PlayerButtle8::maxX)
        .field("minY", &PlayerButtle8::minY)
        .field("maxY", &PlayerButtle8::maxY);
    t.op("CalculateScreenBounds", &PlayerButtle8::CalculateScreenBounds)
        .op("CheckScreenEdges", &PlayerButtle8::CheckScreenEdges);
  }
};
