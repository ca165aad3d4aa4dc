#pragma once
// A main gun barrel on the ship: fires once per the ship's `bulletspeed` seconds, the shot chosen
// by `state` (0 straight shot, 1 angled shot, 2 a composite shell named by `bulletS`).
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

class Player;

class Palyer_bullet : public sb::Component {
  SB_COMPONENT(Palyer_bullet, sb::Component)
 public:
  int state = 0;
  std::string bulletS;
  float Bullettime = 0;
  bool Bulletshoot = false;
  sb::ObjRef bullet;
  float agnel = 0;
  int L = -1;

  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("state", &Palyer_bullet::state)
        .field("bulletS", &Palyer_bullet::bulletS)
        .field("Bullettime", &Palyer_bullet::Bullettime)
        .field("Bulletshoot", &Palyer_bullet::Bulletshoot)
        .field("bullet", &Palyer_bullet::bullet)
        .field("agnel", &Palyer_bullet::agnel)
        .field("L", &Palyer_bullet::L);
  }

 private:
  void fire(const Player& ship);
  Player* ship();
  sb::Ref<Player> ship_;
  std::string shellPath_;  // "preinstall_butlle/angle/shell" + bulletS, built once
};
