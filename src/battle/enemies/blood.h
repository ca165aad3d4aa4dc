#pragma once
// Blood: the heal pickup a dying enemy may leave. It falls at `speed` units per second and, when
// the ship touches it, heals addValue percent (plus the equipment's heal bonus) of the ship's
// maximum life, never above the maximum. A missed one is removed once it has fallen below the
// screen (whose bottom edge is taken on its first frame).
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb { class Collider2D; }

class Blood : public sb::Component {
  SB_COMPONENT(Blood, sb::Component)
 public:
  float speed = 0.1f;
  float addValue = 0;  // percent of the ship's maximum life, set by the dropping enemy

  void Start() override;
  void Update() override;
  void OnTriggerEnter(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) { t.field("speed", &Blood::speed).field("addValue", &Blood::addValue); }

 private:
  bool used_ = false;
  float bottom_ = -1e9f;  // world y below which it is off screen
};
