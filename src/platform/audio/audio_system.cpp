#include "platform/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/log.h"

namespace sb {

namespace {
int channelOf(int voice) { return voice >> 16; }
uint32_t genOf(int voice) { return static_cast<uint32_t>(voice) & 0xFFFFu; }
}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::silent(Resources& resources) {
  return std::unique_ptr<AudioSystem>(new AudioSystem(resources));
}

std::unique_ptr<AudioSystem> AudioSystem::open(Resources& resources) {
  auto a = silent(resources);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log(std::string("no audio device (") + SDL_GetError() + "): sound is off");
    return a;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log(std::string("no audio device (") + Mix_GetError() + "): sound is off");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return a;
  }
  Mix_AllocateChannels(32);
  a->channelGeneration_.assign(32, 0);
  a->opened_ = true;
  return a;
}

AudioSystem::~AudioSystem() {
  if (!opened_) return;
  Mix_HaltChannel(-1);
  for (auto& [path, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioSystem::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  try {
    auto file = resources_.require(path, ResourceKind::Clip);
    c = Mix_LoadWAV(file.string().c_str());
    if (!c) failures_.push_back(path + ": " + Mix_GetError());
  } catch (const std::exception& e) {
    failures_.push_back(e.what());
  }
  if (!c) log("sound " + path + " cannot be played: " + failures_.back());
  chunks_.emplace(path, c);
  return c;
}

int AudioSystem::play(const std::string& clipPath, bool loop, float volume) {
  if (!opened_ || clipPath.empty()) return -1;
  Mix_Chunk* c = chunk(clipPath);
  if (!c) return -1;
  int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (ch < 0 && channelGeneration_.size() < 128) {
    size_t n = channelGeneration_.size() * 2;
    Mix_AllocateChannels(static_cast<int>(n));
    channelGeneration_.resize(n, 0);
    ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  }
  if (ch < 0) return -1;
  uint32_t gen = (++channelGeneration_[static_cast<size_t>(ch)]) & 0xFFFFu;
  Mix_Volume(ch, static_cast<int>(clampf(volume, 0, 1) * MIX_MAX_VOLUME));
  return (ch << 16) | static_cast<int>(gen);
}

namespace {
bool valid(const std::vector<uint32_t>& gens, int voice) {
  if (voice < 0) return false;
  size_t ch = static_cast<size_t>(channelOf(voice));
  return ch < gens.size() && (gens[ch] & 0xFFFFu) == genOf(voice);
}
}  // namespace

void AudioSystem::pause(int voice) {
  if (opened_ && valid(channelGeneration_, voice)) Mix_Pause(channelOf(voice));
}
void AudioSystem::resume(int voice) {
  if (opened_ && valid(channelGeneration_, voice)) Mix_Resume(channelOf(voice));
}
void AudioSystem::stop(int voice) {
  if (opened_ && valid(channelGeneration_, voice)) Mix_HaltChannel(channelOf(voice));
}
void AudioSystem::setVolume(int voice, float volume) {
  if (opened_ && valid(channelGeneration_, voice))
    Mix_Volume(channelOf(voice), static_cast<int>(clampf(volume, 0, 1) * MIX_MAX_VOLUME));
}
bool AudioSystem::playing(int voice) const {
  return opened_ && valid(channelGeneration_, voice) && Mix_Playing(channelOf(voice)) != 0;
}

}  // namespace sb
