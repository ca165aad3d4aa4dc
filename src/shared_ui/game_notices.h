#pragma once
// GameNotices: shows the tips GameManager leaves for the player (a change that could not be
// saved, progress restored from a backup) as two-second tips, one at a time, on any screen but
// the loading screen, once the screen has a canvas. A tip of the same text already on the screen
// (the screen told the player itself) counts as shown. Lives on the GameManager's object.
#include "platform/component.h"
#include "platform/reflect.h"

class GameNotices : public sb::Component {
  SB_COMPONENT(GameNotices, sb::Component)
 public:
  void Update() override;

  template <class T>
  static void reflect(T&) {}
};
