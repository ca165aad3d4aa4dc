#pragma once
// A spiral emitter: every 0.4 s it launches "preinstall_butlle/rotate/rotate_bullet{buttlestring}"
// along its current angle and turns the angle by 20 degrees.
#include <string>

#include "platform/component.h"
#include "platform/reflect.h"

class rotate_bullet : public sb::Component {
  SB_COMPONENT(rotate_bullet, sb::Component)
 public:
  float time_ = 0;
  float augle = 0;
  std::string buttlestring;

  static constexpr float kEvery = 0.4f, kTurn = 20, kPush = 100;

  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("time_", &rotate_bullet::time_).field("augle", &rotate_bullet::augle).field("buttlestring", &rotate_bullet::buttlestring);
  }

 private:
  std::string path_;  // built once
};

// The template path of the emitters' shots for a name suffix.
std::string rotateShotPath(const std::string& suffix);
