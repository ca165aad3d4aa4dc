#pragma once
// Sound sources playing clips (WAV, OGG) through the audio system. Without an audio system, or
// with the silent one (no device, headless runs), sources keep their state and make no sound.
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb {

class AudioSystem;

class AudioSource : public Component {
  SB_COMPONENT(AudioSource, Component)
 public:
  ClipRef clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = true;
  bool mute = false;

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(const ClipRef& c) { PlayOneShotScaled(c, 1); }
  void PlayOneShotScaled(const ClipRef& c, float volumeScale);
  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, AudioSource, clip, loop, volume, playOnAwake, mute)
        .op("Play", &AudioSource::Play)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause)
        .op("Stop", &AudioSource::Stop);
  }

 private:
  enum class State { Stopped, Playing, Paused };
  AudioSystem* audio() const;
  float effectiveVolume() const { return mute ? 0 : clampf(volume, 0, 1); }
  State state_ = State::Stopped;
  int voice_ = -1;  // handle from the audio system
  float appliedVolume_ = -1;
};

}  // namespace sb
