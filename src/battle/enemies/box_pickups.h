#pragma once
// The supply boxes that turrets leave behind: box_movefree lets a box wander in the upper field
// until the ship comes level with it, box_movetoPlayer then pulls it to the ship, and box_game
// applies its effect when the ship touches it.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/resources_types.h"

namespace sb { class Collider2D; }

enum Box_gametype { addbuttle = 0, addbuttleMax = 1, addexperience = 2, addmoney = 3, Doubleexperience = 4 };

class box_game : public sb::Component {
  SB_COMPONENT(box_game, sb::Component)
 public:
  sb::ClipRef music;  // never played (the pickup sound is "BOX/boxvoice")
  Box_gametype boxtype = addmoney;

  static constexpr float kLifeBoxHeal = 10;  // life given by an addbuttleMax box

  void OnTriggerEnter(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, box_game, music, boxtype);
  }

 private:
  bool taken_ = false;
};

class box_movefree : public sb::Component {
  SB_COMPONENT(box_movefree, sb::Component)
 public:
  float hengspeed = 0.02f;
  float waittime = 0, movedertion_x = 0, movedertion_y = 0, randomtime = 0, movetype = 0;
  float move_x = 1.24f, move_y_up = 4, move_y_down = 1.24f;
  sb::ObjRef myplayer;  // the object tagged "player"

  static constexpr float kCatchDistance = 1.5f;  // vertical distance that starts the homing

  void Start() override;
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, box_movefree, hengspeed, waittime, movedertion_x, movedertion_y, randomtime, movetype, move_x,
              move_y_up, move_y_down, myplayer);
  }
};

class box_movetoPlayer : public sb::Component {
  SB_COMPONENT(box_movetoPlayer, sb::Component)
 public:
  sb::ObjRef playerpotion;  // the object tagged "player"
  float movetime = 1;       // delay before the pull starts
  float time = 0;           // since it started running

  static constexpr float kStep = 0.1f;  // per frame, never past the target

  void Start() override;
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, box_movetoPlayer, playerpotion, movetime, time);
  }
};
