#pragma once
// Pulsed patches: slow shots that drift down the screen and hurt whatever they touch once per
// damage pulse until they leave the screen. The vortex (PlayerButtle9), the fire trail's patch
// (PlayerButtle12) and the poison cloud (PlayerButtle13) are each a component of their own, with
// their own names and fields, over these shared fields and steps.
#include "platform/component.h"

namespace sb {
class Collider2D;
}

class PulsedPatch : public sb::Component {
 public:
  float buttlePower = 5;
  float buttleSpeed = 1;  // seconds between damage pulses
  bool player = true;
  float time_ = 0;
  bool isCostHp = false;  // the pulse is on: touching targets take a hit
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  static constexpr float kFallSpeed = 0.486f;

  // Screen bounds in world units, from the main camera (or the default view without one).
  void CalculateScreenBounds();
  // Removes the patch once it is outside the screen bounds; true when it did.
  bool buttlelimit();

  void Start() override;
  // Falls, then leaves once off the screen.
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerStay(sb::Collider2D& other) override;

 protected:
  // interval: the kind's default seconds between pulses. movesCopy: the patch moves the whole
  // spawned copy (else only the object it sits on).
  PulsedPatch(float interval, bool movesCopy) : buttleSpeed(interval), movesCopy_(movesCopy) {}
  // Moves down by this frame's share of the fall speed.
  void fall();

 private:
  bool movesCopy_;
};
