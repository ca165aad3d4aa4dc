#pragma once
// Self-hiding tips of the ad layer.
//   ADTipsUI   shows a text; after just over 2 s (real time: it also shows while the level-up
//              choice has stopped the battle's clock) it hides itself and its parent.
//   TipsClose  hides its object after 101 frames, whatever the frame time.
#include <string>

#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {
class Text;
}

class ADTipsUI : public sb::Component {
  SB_COMPONENT(ADTipsUI, sb::Component)
 public:
  sb::Ref<sb::Text> des;
  float time = 0;

  void Init(const std::string& text);
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, ADTipsUI, des, time).op("Init", &ADTipsUI::Init);
  }
};

class TipsClose : public sb::Component {
  SB_COMPONENT(TipsClose, sb::Component)
 public:
  float time = 0;
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, TipsClose, time);
  }

 private:
  int frames_ = 0;  // frames shown; time is frames × 0.02 (no drift from adding)
};
