#pragma once
// A satellite circling the ship (system 2): hurts an enemy it touches and eats enemy shots; each
// of those counts one hit of the ship's Buttle2HitTimes, and after the level's number of hits
// the ship withdraws the satellites for a while.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace sb { class Collider2D; }
class Player;

class PlayerButtle2 : public sb::Component {
  SB_COMPONENT(PlayerButtle2, sb::Component)
 public:
  float buttlePower = 5;
  bool player = true;

  void OnTriggerEnter(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("buttlePower", &PlayerButtle2::buttlePower).field("player", &PlayerButtle2::player);
  }

 private:
  Player* ship();
  sb::Ref<Player> ship_;
};
