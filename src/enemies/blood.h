#pragma once
// Blood: the heal pickup a dying enemy may leave. It falls at `speed` units per second and, when
// the ship touches it, heals addValue percent (plus the equipment's heal bonus) of the ship's
// maximum life, never above the maximum.
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb { class Collider2D; }

class Blood : public sb::Component {
  SB_COMPONENT(Blood, sb::Component)
 public:
  float speed = 0.1f;
  float addValue = 0;  // percent of the ship's maximum life, set by the dropping enemy

  void Update() override;
  void OnTriggerEnter(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) { t.field("speed", &Blood::speed).field("addValue", &Blood::addValue); }

 private:
  bool used_ = false;
};
