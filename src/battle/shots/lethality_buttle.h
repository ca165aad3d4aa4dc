#pragma once
// A deadly enemy shot: falls straight down `speed` units per frame and destroys the ship it
// touches at once (no shield, defence or revival).
#include "battle/shots/buttle.h"

class lethality_buttle : public buttle {
  SB_COMPONENT(lethality_buttle, buttle)
 public:
  void Update() override;
  void OnTriggerEnter(sb::Collider2D& other) override;
};
