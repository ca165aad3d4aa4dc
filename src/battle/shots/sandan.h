#pragma once
// A fan emitter: every 2 s it launches mount_ + 1 shots of
// "preinstall_butlle/rotate/rotate_bullet{buttlestring}" across the lower half, pushed along
// their right axis.
#include <string>

#include "platform/component.h"
#include "platform/reflect.h"

class sandan : public sb::Component {
  SB_COMPONENT(sandan, sb::Component)
 public:
  float time_ = 0;
  int32_t mount_ = 6;
  std::string buttlestring;

  static constexpr float kEvery = 2, kPush = 100;

  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("time_", &sandan::time_).field("mount_", &sandan::mount_).field("buttlestring", &sandan::buttlestring);
  }

  // Rotation of shot i: (180 / mount_, in whole degrees) x i + 180.
  static float shotAngle(int32_t mount, int32_t i) { return static_cast<float>((mount != 0 ? 180 / mount : 0) * i + 180); }

 private:
  std::string path_;
};
