/*
 * Keeps a play state per source and forwards it to the audio system through a voice handle. Play()
 * replaces the source's current voice, and LateUpdate() passes on volume or mute changes while the
 * source is not stopped. The state is kept even with no audio system, so callers see the same
 * transitions with or without sound.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/engine.h"

namespace sb {

SB_DEFINE_COMPONENT(AudioSource)

AudioSystem* AudioSource::audio() const { return engine().system<AudioSystem>(); }

void AudioSource::Awake() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

// The old voice is stopped first, or it would play on with its handle lost. The system may refuse
// the new one and return -1; the state still becomes Playing if a clip is set.
void AudioSource::Play() {
  if (AudioSystem* a = audio()) {
    a->stop(voice_);
    voice_ = a->play(clip.path, loop, effectiveVolume());
  }
  appliedVolume_ = effectiveVolume();
  state_ = clip.empty() ? State::Stopped : State::Playing;
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  if (AudioSystem* a = audio()) a->pause(voice_);
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  if (AudioSystem* a = audio()) a->resume(voice_);
  state_ = State::Playing;
}

void AudioSource::Stop() {
  if (AudioSystem* a = audio()) a->stop(voice_);
  voice_ = -1;
  state_ = State::Stopped;
}

// The handle is dropped, so Stop(), Pause() and later volume changes do not reach a one-shot.
void AudioSource::PlayOneShotScaled(const ClipRef& c, float volumeScale) {
  if (AudioSystem* a = audio()) a->play(c.path, false, effectiveVolume() * volumeScale);
}

// state_ stays Playing when a clip runs out by itself, so an audible system is asked about the
// voice.
bool AudioSource::isPlaying() const {
  if (state_ != State::Playing) return false;
  AudioSystem* a = audio();
  if (!a || !a->audible()) return true;  // silent: playing until stopped
  return a->playing(voice_);
}

void AudioSource::LateUpdate() {
  if (state_ == State::Stopped) return;
  float v = effectiveVolume();
  if (v != appliedVolume_) {
    appliedVolume_ = v;
    if (AudioSystem* a = audio()) a->setVolume(voice_, v);
  }
}

}  // namespace sb
