#pragma once
// Playback of clips: SDL2_mixer on a real device, or silence (no device, headless). Voices are
// handles to one playing clip; a finished or stolen voice reads as not playing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

struct Mix_Chunk;

namespace sb {

class AudioSystem : public EngineSystem {
 public:
  // Opens the default audio device; falls back to silence when there is none.
  static std::unique_ptr<AudioSystem> open(Resources& resources);
  static std::unique_ptr<AudioSystem> silent(Resources& resources);
  ~AudioSystem() override;

  bool audible() const { return opened_; }
  // A new voice playing the clip; -1 when silent or the clip cannot be played.
  int play(const std::string& clipPath, bool loop, float volume);
  void pause(int voice);
  void resume(int voice);
  void stop(int voice);
  void setVolume(int voice, float volume);
  bool playing(int voice) const;
  // Clip loads that failed (path and reason), for tests and the log.
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  explicit AudioSystem(Resources& r) : resources_(r) {}
  Mix_Chunk* chunk(const std::string& path);
  Resources& resources_;
  bool opened_ = false;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  std::vector<uint32_t> channelGeneration_;
  std::vector<std::string> failures_;
};

}  // namespace sb
