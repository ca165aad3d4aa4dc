#pragma once
// Playback of clips: SDL2_mixer on a real device, or silence (no device, headless). Voices are
// handles to one playing clip; a finished or stolen voice reads as not playing.
//
// Voice limits: every clip may sound at most `voices` times at once (4 unless configured) and,
// optionally, start at most once per `minInterval` seconds of real (unscaled) time, so a stream
// of shots or a crowd of hits never stacks into clipping noise. A start over the limit is
// refused (play returns -1) and counted; the voices already playing go on. The limits come from
// "Settings/Audio" when the assets have it:
//     {"voicesPerClip": 4, "clips": {"Sound/shoot": {"voices": 2, "minInterval": 0.08}},
//      "click": "Sound/click", "clickVolume": 0.6}
// or from setClipLimit. The silent system applies the same limits (a voice lasts the clip's
// length, read from its WAV header), so headless runs and tests see what a device would play.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

struct Mix_Chunk;

namespace sb {

// Two groups of voices the player switches on and off separately: music (every looping voice)
// and effects (every voice that plays once, clicks included).
enum class AudioBus { Effects, Music };

struct ClipLimit {
  int voices = 4;          // simultaneous voices of one clip; 0 or less: no limit
  float minInterval = 0;   // seconds between two starts of the clip; 0: none
};

struct ClipStats {
  int started = 0;  // starts that played (or would have, when silent)
  int refused = 0;  // starts refused by the clip's limit
};

class AudioSystem : public EngineSystem {
 public:
  static constexpr const char* kSettingsPath = "Settings/Audio";

  // Opens the default audio device; falls back to silence when there is none.
  static std::unique_ptr<AudioSystem> open(Resources& resources);
  static std::unique_ptr<AudioSystem> silent(Resources& resources);
  ~AudioSystem() override;

  bool audible() const { return opened_; }
  // A new voice playing the clip; -1 when refused by the clip's limit, silent and unlimited
  // bookkeeping aside, or when the clip cannot be played.
  int play(const std::string& clipPath, bool loop, float volume);
  void pause(int voice);
  void resume(int voice);
  void stop(int voice);
  void setVolume(int voice, float volume);
  bool playing(int voice) const;
  // Clip loads that failed (path and reason), for tests and the log.
  const std::vector<std::string>& failures() const { return failures_; }

  // ---- Voice limits
  void setDefaultLimit(ClipLimit l) { defaultLimit_ = l; }
  void setClipLimit(std::string_view clipPath, ClipLimit l);
  ClipLimit limitOf(std::string_view clipPath) const;
  // Reads {"voicesPerClip": n, "clips": {path: {"voices": n, "minInterval": s}}}; throws
  // std::runtime_error naming the bad entry (nothing changed).
  void configure(const nlohmann::json& settings);
  // Voices of the clip sounding now (as far as the limit counts them).
  int activeVoices(std::string_view clipPath);
  ClipStats stats(std::string_view clipPath) const;
  // The clip every button and toggle plays when clicked ("click" in the settings; none if unset).
  void setClickClip(std::string path) { clickClip_ = std::move(path); }
  const std::string& clickClip() const { return clickClip_; }
  void playClick();
  // ---- Music and effects on / off, honoured at once: switching music off silences the looping
  // voices where they are (they go on, so switching it back on resumes them in time); with
  // effects off a one-shot does not start (play returns -1, nothing counted).
  void setBusOn(AudioBus bus, bool on);
  bool busOn(AudioBus bus) const { return bus == AudioBus::Music ? musicOn_ : effectsOn_; }
  // The volume a voice sounds at now (0 while its group is off); -1 for a voice not sounding.
  float voiceVolume(int voice) const;

  // Seconds of real time as the limits see it; the engine advances it every frame.
  double now() const { return now_; }
  void beginFrame(Engine& engine) override;

 private:
  explicit AudioSystem(Resources& r) : resources_(r) {}
  struct Voice {
    int handle = -1;
    double ends = 0;  // silent voices: when the clip is over (infinity for loops)
    bool music = false;
    float volume = 1;  // as asked for, before the group's switch
  };
  Voice* findVoice(int handle);
  const Voice* findVoice(int handle) const;
  float gainFor(const Voice& v) const { return (v.music ? musicOn_ : effectsOn_) ? v.volume : 0.0f; }
  void applyVolume(const Voice& v);
  struct ClipState {
    bool hasLimit = false;
    ClipLimit limit;
    double lastStart = -1e300;
    std::vector<Voice> voices;
    ClipStats stats;
  };
  Mix_Chunk* chunk(const std::string& path);
  double clipSeconds(const std::string& path);
  void loadSettings();
  void prune(ClipState& s);
  ClipState& state(std::string_view path);

  Resources& resources_;
  bool opened_ = false;
  bool settingsRead_ = false;
  bool musicOn_ = true, effectsOn_ = true;
  double now_ = 0;
  int silentSerial_ = 0;
  ClipLimit defaultLimit_;
  std::string clickClip_;
  float clickVolume_ = 0.6f;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  std::map<std::string, double, std::less<>> seconds_;  // silent: clip lengths
  std::map<std::string, ClipState, std::less<>> clips_;
  std::vector<uint32_t> channelGeneration_;
  std::vector<std::string> failures_;
};

// Plays a clip once through the engine's audio system (if any), under the clip's limits.
// Returns the voice or -1.
int playSound(Engine& engine, const std::string& clipPath, float volume = 1);

}  // namespace sb
