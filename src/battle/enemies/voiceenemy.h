#pragma once
// voiceenemy: a scene component that now and then pops a speech bubble over a random turret
// ("UIvoice/" + the turret's viocestring, made the turret's child). Turret bosses do not talk.
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

class AT_enemy;

class voiceenemy : public sb::Component {
  SB_COMPONENT(voiceenemy, sb::Component)
 public:
  float enemyshuohua = 4;  // seconds between bubbles
  float shuohuatime = 0;   // timer
  std::vector<AT_enemy*> atenemy;  // the turrets found at the last attempt (this frame only)

  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("enemyshuohua", &voiceenemy::enemyshuohua).field("shuohuatime", &voiceenemy::shuohuatime);
  }
};
