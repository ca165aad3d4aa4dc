#include "ads/ad_tips_ui.h"

#include "platform/engine.h"
#include "platform/ui/graphic.h"

SB_DEFINE_COMPONENT(ADTipsUI)
SB_DEFINE_COMPONENT(TipsClose)

void ADTipsUI::Init(const std::string& text) {
  if (sb::Text* t = des.get()) t->setText(text);
  time = 0;
}

void ADTipsUI::Update() {
  time += engine().time().unscaledDeltaTime;
  if (time > 2) {
    time = 0;
    gameObject().setActive(false);
    if (sb::GameObject* p = gameObject().parent()) p->setActive(false);
  }
}

void TipsClose::Update() {
  // A fixed step per frame, so the tip lasts 101 frames at any frame rate.
  ++frames_;
  time = static_cast<float>(frames_) * 0.02f;
  if (time > 2) {
    time = 0;
    frames_ = 0;
    gameObject().setActive(false);
  }
}
