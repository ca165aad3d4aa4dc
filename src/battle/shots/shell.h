#pragma once
// A composite shot's carrier: on its first frame it lets its children go (they stay where they
// are, as separate shots) and removes itself.
#include "platform/component.h"
#include "platform/reflect.h"

class shell : public sb::Component {
  SB_COMPONENT(shell, sb::Component)
 public:
  void Start() override;
};
