#pragma once
// The two-second tip ("金币不足", "能量不足", ...): a copy of the template "Tips/UIAlertTips" shows
// its text and destroys itself once just over two seconds have passed. Any screen shows one with
// TipsUI::Show.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {
class Engine;
class GameObject;
class Text;
}  // namespace sb

class TipsUI : public sb::Component {
  SB_COMPONENT(TipsUI, sb::Component)
 public:
  sb::Ref<sb::Text> des;
  float time = 0;  // seconds shown so far

  static constexpr const char* kTemplate = "Tips/UIAlertTips";
  static constexpr float kShowSeconds = 2.0f;

  void Init(const std::string& text);
  // Counts real frame time, so a tip raised while the game is paused still goes away.
  void Update() override;

  // A new tip with `text` under `parent` (nullptr: the scene's first interface canvas), drawn over
  // its siblings. Returns nullptr (and logs why) when the template cannot be made or there is no
  // canvas to put it on.
  static TipsUI* Show(sb::Engine& engine, std::string_view text, sb::GameObject* parent = nullptr);

  template <class T>
  static void reflect(T& t) {
    t.field("des", &TipsUI::des).field("time", &TipsUI::time).op("Init", &TipsUI::Init);
  }
};
