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
    SB_FIELDS(t, PlayerButtle8, postionvalue, isCanMove, count, time_, minX, maxX, minY, maxY);
    t.op("CalculateScreenBounds", &PlayerButtle8::CalculateScreenBounds)
        .op("CheckScreenEdges", &PlayerButtle8::CheckScreenEdges);
  }
};
