#pragma once
// The player's sound settings: effects and music, each on or off, kept in the preference store
// (1 on, 0 off; on until the player switches them) and handed to the audio system, which
// honours a change at once.
namespace sb {
class Engine;
}

namespace sound_settings {

inline constexpr const char* kEffectsKey = "SoundEffectsOn";
inline constexpr const char* kMusicKey = "MusicOn";

bool effectsOn(sb::Engine& engine);
bool musicOn(sb::Engine& engine);
// Saves the switch and applies it to the audio system (if any).
void setEffectsOn(sb::Engine& engine, bool on);
void setMusicOn(sb::Engine& engine, bool on);
// Applies the saved switches (at start-up).
void applySaved(sb::Engine& engine);

}  // namespace sound_settings
