#pragma once
// The settings panel ("Settings/SettingsUI"), opened from the hub and from the battle's pause
// panel: sound effects and music, each on or off, saved at once and heard at once. The back key
// or its close button closes it.
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {
class Button;
class Engine;
class GameObject;
class Toggle;
}  // namespace sb

class SettingsUI : public sb::Component {
  SB_COMPONENT(SettingsUI, sb::Component)
 public:
  sb::Ref<sb::Toggle> effects;  // on: sound effects play
  sb::Ref<sb::Toggle> music;    // on: music plays
  sb::Ref<sb::Button> close;

  static constexpr const char* kTemplate = "Settings/SettingsUI";

  // A new panel under `parent`, drawn over its siblings; nullptr (logged) when it cannot be made.
  static SettingsUI* Open(sb::Engine& engine, sb::GameObject* parent);

  void Start() override;
  void SetEffects(bool on);
  void SetMusic(bool on);
  void Close();

  template <class T>
  static void reflect(T& t) {
    t.field("effects", &SettingsUI::effects)
        .field("music", &SettingsUI::music)
        .field("close", &SettingsUI::close)
        .op("SetEffects", &SettingsUI::SetEffects)
        .op("SetMusic", &SettingsUI::SetMusic)
        .op("Close", &SettingsUI::Close);
  }
};
