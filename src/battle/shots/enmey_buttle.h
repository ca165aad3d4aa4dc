#pragma once
// An enemy gun: bursts of `mount` shells "preinstall_butlle/shell{zidan}", `mounttime` seconds
// apart, with `buttlewaittime` seconds between the last shell of a burst and the next burst.
#include <string>

#include "platform/component.h"
#include "platform/reflect.h"

class Enmey_buttle : public sb::Component {
  SB_COMPONENT(Enmey_buttle, sb::Component)
 public:
  float time = 0;
  float buttlewaittime = 4;
  bool buttleOK = false;  // a burst is under way
  std::string zidan;      // template name suffix
  int32_t mount = 3;
  float mounttime = 0.3f;
  int32_t nowmount = 0;

  static constexpr float kShellSpeed = 6;

  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("time", &Enmey_buttle::time)
        .field("buttlewaittime", &Enmey_buttle::buttlewaittime)
        .field("buttleOK", &Enmey_buttle::buttleOK)
        .field("zidan", &Enmey_buttle::zidan)
        .field("mount", &Enmey_buttle::mount)
        .field("mounttime", &Enmey_buttle::mounttime)
        .field("nowmount", &Enmey_buttle::nowmount);
  }

 private:
  std::string path_;
};
