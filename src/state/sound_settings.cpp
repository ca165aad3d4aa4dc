/*
 * Keeps no state of its own: each switch is read from the preference store on demand. A setter
 * writes the store and hands the same value to its audio bus, while start-up replays both stored
 * values onto the buses.
 */
#include "state/sound_settings.h"

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace sound_settings {
namespace {

// Without a preference store the switch reads as on, like a key never written.
bool read(sb::Engine& engine, const char* key) { return !engine.hasPrefs() || engine.prefs().getInt(key, 1) != 0; }

void apply(sb::Engine& engine, sb::AudioBus bus, bool on) {
  if (sb::AudioSystem* audio = engine.system<sb::AudioSystem>()) audio->setBusOn(bus, on);
}

void save(sb::Engine& engine, const char* key, bool on) {
  if (engine.hasPrefs()) engine.prefs().setInt(key, on ? 1 : 0);
}

}  // namespace

bool effectsOn(sb::Engine& engine) { return read(engine, kEffectsKey); }
bool musicOn(sb::Engine& engine) { return read(engine, kMusicKey); }

void setEffectsOn(sb::Engine& engine, bool on) {
  save(engine, kEffectsKey, on);
  apply(engine, sb::AudioBus::Effects, on);
}

void setMusicOn(sb::Engine& engine, bool on) {
  save(engine, kMusicKey, on);
  apply(engine, sb::AudioBus::Music, on);
}

void applySaved(sb::Engine& engine) {
  apply(engine, sb::AudioBus::Effects, effectsOn(engine));
  apply(engine, sb::AudioBus::Music, musicOn(engine));
}

}  // namespace sound_settings
