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
    t.field("music", &box_game::music).field("boxtype", &box_game::boxtype);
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
    t.field("hengspeed", &box_movefree::hengspeed)
        .field("waittime", &box_movefree::waittime)
        .field("movedertion_x", &box_movefree::movedertion_x)
        .field("movedertion_y", &box_movefree::movedertion_y)
        .field("randomtime", &box_movefree::randomtime)
        .field("movetype", &box_movefree::movetype)
        .field("move_x", &box_movefree::move_x)
        .field("move_y_up", &box_movefree::move_y_up)
        .field("move_y_down", &box_movefree::move_y_down)
        .field("myplayer", &box_movefree::myplayer);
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
    t.field("playerpotion", &box_movetoPlayer::playerpotion)
        .field("movetime", &box_movetoPlayer::movetime)
        .field("time", &box_movetoPlayer::time);
  }
};
