#pragma once
// Small effect components that the ship's weapons, the enemies and the pickups all put on their
// templates: hit sparks and explosions that remove themselves, and spinning sprites.
#include "platform/component.h"
#include "platform/reflect.h"

// HaHited: removes its object destorytime seconds after its first frame (hit sparks, explosions).
class HaHited : public sb::Component {
  SB_COMPONENT(HaHited, sb::Component)
 public:
  float destorytime = 0.1f;
  void Start() override;
  template <class T>
  static void reflect(T& t) { t.field("destorytime", &HaHited::destorytime); }
};

// SelfRotate: spins its object about the view axis, 200 degrees per second at speed 1.
class SelfRotate : public sb::Component {
  SB_COMPONENT(SelfRotate, sb::Component)
 public:
  float speed = 1;
  void Update() override;
  template <class T>
  static void reflect(T& t) { t.field("speed", &SelfRotate::speed); }
};
