/*
 * Connects the panel's switches and close button to the saved sound settings. Open instantiates
 * the template, and Start later fills the switches and attaches the listeners. A change goes
 * straight through SetEffects or SetMusic to sound_settings, so the panel keeps no copy of its
 * own.
 */
#include "shared_ui/settings_ui.h"

#include <exception>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/panel_stack.h"
#include "platform/ui/widgets.h"
#include "state/sound_settings.h"

SB_DEFINE_COMPONENT(SettingsUI)

SettingsUI* SettingsUI::Open(sb::Engine& engine, sb::GameObject* parent) {
  try {
    sb::GameObject* obj = engine.instantiateLocal(kTemplate, parent);
    obj->setAsLastSibling();
    if (SettingsUI* panel = obj->getComponent<SettingsUI>()) return panel;
    // Without the component nothing could close this object, so it is removed at once.
    engine.destroy(obj);
    sb::log(std::string("SettingsUI: ") + kTemplate + " has no SettingsUI");
  } catch (const std::exception& e) { sb::log(std::string("SettingsUI: cannot open the settings: ") + e.what()); }
  return nullptr;
}

void SettingsUI::Start() {
  // The callbacks hold this handle instead of a raw pointer, so one that runs after the panel is
  // gone finds null and does nothing.
  sb::Ref<SettingsUI> self(this);
  // The switches show what is saved before they listen, so showing them changes nothing.
  if (sb::Toggle* t = effects.get()) {
    t->setIsOnWithoutNotify(sound_settings::effectsOn(engine()));
    t->addListener([self](bool on) {
      if (SettingsUI* p = self.get()) p->SetEffects(on);
    });
  }
  if (sb::Toggle* t = music.get()) {
    t->setIsOnWithoutNotify(sound_settings::musicOn(engine()));
    t->addListener([self](bool on) {
      if (SettingsUI* p = self.get()) p->SetMusic(on);
    });
  }
  if (sb::Button* b = close.get())
    b->addListener([self] {
      if (SettingsUI* p = self.get()) p->Close();
    });
  sb::PanelStack::of(engine()).push(gameObject(), [self] {
    if (SettingsUI* p = self.get()) p->Close();
  });
}

void SettingsUI::SetEffects(bool on) { sound_settings::setEffectsOn(engine(), on); }
void SettingsUI::SetMusic(bool on) { sound_settings::setMusicOn(engine(), on); }

void SettingsUI::Close() {
  // The button and the panel stack both lead here, so a second call in the same frame must not
  // destroy twice.
  if (!gameObject().destroyPending()) engine().destroy(&gameObject());
}
