#pragma once
// Enemy3002, the carrier: every 5 s a formation of shells leaves its launch bays together and
// flies in parallel at the ship; every 15 s it stands still for a stream of 10 shots 0.2 s apart;
// a diving minion every 2 s.
#include <vector>

#include "battle/enemies/boss.h"

class Enemy3002 : public Boss {
  SB_COMPONENT(Enemy3002, Boss)
 public:
  sb::ObjRef bulletPos;
  std::vector<sb::ObjRef> objlist;  // launch points, children of the anchor
  sb::ObjRef obj;                   // the formation anchor
  int32_t nowmount2 = 0;
  int32_t mount2 = 10;
  bool buttleOK2 = false;           // a stream is under way

  static constexpr float kFormationEvery = 5, kStreamEvery = 15;
  static constexpr double kStreamShot = 0.2;

  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("bulletPos", &Enemy3002::bulletPos)
        .field("objlist", &Enemy3002::objlist)
        .field("obj", &Enemy3002::obj)
        .field("nowmount2", &Enemy3002::nowmount2)
        .field("mount2", &Enemy3002::mount2)
        .field("buttleOK2", &Enemy3002::buttleOK2);
  }

 private:
  void formation();
  std::vector<class EnemyBullet3002_1*> launched_;  // kept to avoid allocating per formation
};
