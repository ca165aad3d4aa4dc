/*
 * Turns requests for a clip into SDL_mixer channels, or into timed bookkeeping entries when no
 * device was opened. Starts go through play, which reads the settings once, drops finished voices,
 * checks the clip's limits and records a Voice under its clip. Later calls reach the sound by its
 * handle, which stops matching once the channel is reused. beginFrame supplies the clock for start
 * intervals and silent endings, so it must run each frame.
 */
#include "platform/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif
#include <limits>

#include "platform/log.h"

namespace sb {

namespace {
// A device handle holds the channel above bit 16 and the channel's generation in the low 16 bits:
// channel 3, generation 5 gives 196613.
int channelOf(int voice) { return voice >> 16; }
uint32_t genOf(int voice) { return static_cast<uint32_t>(voice) & 0xFFFFu; }

// The stored counter is wider than the 16 bits a handle carries, so both sides are masked before
// comparing.
bool valid(const std::vector<uint32_t>& gens, int voice) {
  if (voice < 0) return false;
  size_t ch = static_cast<size_t>(channelOf(voice));
  return ch < gens.size() && (gens[ch] & 0xFFFFu) == genOf(voice);
}

uint32_t le32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;  // every platform the game ships on is little-endian, as WAV is
}

// Length in seconds of a PCM WAV stream from its "fmt " and "data" chunks; 0 when unreadable.
// Only the chunk headers are read. Closes the stream.
double wavSeconds(SDL_RWops* rw) {
  auto readN = [rw](char* to, size_t n) { return SDL_RWread(rw, to, 1, n) == n; };
  auto skip = [rw](uint32_t n) { return SDL_RWseek(rw, n, RW_SEEK_CUR) >= 0; };
  double seconds = 0;
  char head[12];
  if (readN(head, 12) && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
    // Stays 0 until a "fmt " chunk is read, so a "data" chunk that comes first yields 0 seconds
    // instead of a division by zero.
    uint32_t byteRate = 0;
    char chunk[8];
    while (readN(chunk, 8)) {
      uint32_t size = le32(chunk + 4);
      if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
        char fmt[16];
        if (!readN(fmt, 16)) break;
        byteRate = le32(fmt + 8);
        // Sixteen bytes are already consumed, and RIFF pads odd-sized chunks to an even length:
        // size 18 skips 2 more bytes, size 17 skips 1 plus 1 of padding.
        if (!skip(size - 16 + (size & 1))) break;
      } else if (std::memcmp(chunk, "data", 4) == 0) {
        // 88200 data bytes at 44100 bytes per second make 2 seconds.
        seconds = byteRate ? static_cast<double>(size) / byteRate : 0;
        break;
      } else if (!skip(size + (size & 1))) {
        break;
      }
    }
  }
  SDL_RWclose(rw);
  return seconds;
}
}  // namespace

// The constructor is private, so std::make_unique could not call it.
std::unique_ptr<AudioSystem> AudioSystem::silent(Resources& resources) {
  return std::unique_ptr<AudioSystem>(new AudioSystem(resources));
}

namespace {
#if defined(__linux__) && !defined(__ANDROID__)
// ALSA reports every failed probe of a missing sound card on stderr itself; the game says in one
// line that the sound is off instead. The handler goes into the one copy of the library that
// SDL loads later.
void silentAlsa(const char*, int, const char*, int, const char*, ...) {}
// The library handle is never closed, which keeps the installed handler in force. A missing
// library or symbol simply leaves things as they are.
void quietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&silentAlsa);
}
#else
void quietAlsa() {}
#endif
}  // namespace

// Begins with a silent system so that each failure can return a usable object. quietAlsa runs
// before SDL probes for devices. opened_ is set last: the destructor skips its teardown without
// it, which is why a failed Mix_OpenAudio shuts the SDL subsystem down here.
std::unique_ptr<AudioSystem> AudioSystem::open(Resources& resources) {
  auto a = silent(resources);
  quietAlsa();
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
  // One generation per mixer channel; the table must grow together with the channels, as play
  // does.
  a->channelGeneration_.assign(32, 0);
  a->opened_ = true;
  return a;
}

// Channels halt before their chunks are freed, and chunks are freed while the mixer is still open.
// Null entries in chunks_ are remembered load failures.
AudioSystem::~AudioSystem() {
  if (!opened_) return;
  Mix_HaltChannel(-1);
  for (auto& [path, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::beginFrame(Engine& engine) { now_ = engine.time().unscaledTime; }

// The result is cached even when null, so a broken clip is tried and logged once. Both ways of
// failing push to failures_, so back() is this clip's reason.
Mix_Chunk* AudioSystem::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  try {
    c = Mix_LoadWAV_RW(resources_.open(path, ResourceKind::Clip), 1);
    if (!c) failures_.push_back(path + ": " + Mix_GetError());
  } catch (const std::exception& e) {
    failures_.push_back(e.what());
  }
  if (!c) log("sound " + path + " cannot be played: " + failures_.back());
  chunks_.emplace(path, c);
  return c;
}

// Missing, unreadable and non-WAV clips are cached as 0 seconds; a silent voice of that length is
// over as soon as it starts.
double AudioSystem::clipSeconds(const std::string& path) {
  auto it = seconds_.find(path);
  if (it != seconds_.end()) return it->second;
  double s = 0;
  try {
    if (resources_.exists(path, ResourceKind::Clip)) s = wavSeconds(resources_.open(path, ResourceKind::Clip));
  } catch (const std::exception&) {
  }
  seconds_.emplace(path, s);
  return s;
}

// ---- Voice limits

void AudioSystem::loadSettings() {
  // Set before reading, so a missing or malformed file is not tried again on the next play.
  settingsRead_ = true;
  try {
    if (!resources_.exists(kSettingsPath, ResourceKind::Text)) return;
    configure(resources_.templateJson(kSettingsPath));
  } catch (const std::exception& e) {
    log(std::string(kSettingsPath) + ".json: " + e.what() + " (default voice limits kept)");
  }
}

// Everything is parsed into locals and assigned only after the last check, so a throw leaves the
// old settings whole. voicesPerClip is read before the clips because each row starts as a copy of
// that default: with 4 there, a row giving only minInterval gets 4 voices.
void AudioSystem::configure(const nlohmann::json& j) {
  auto readLimit = [](const nlohmann::json& e, ClipLimit l, const std::string& where) {
    if (!e.is_object()) throw std::runtime_error(where + " is not an object");
    if (auto v = e.find("voices"); v != e.end()) {
      if (!v->is_number_integer()) throw std::runtime_error(where + ".voices is not an integer");
      l.voices = v->get<int>();
    }
    if (auto v = e.find("minInterval"); v != e.end()) {
      if (!v->is_number() || v->get<double>() < 0) throw std::runtime_error(where + ".minInterval is not a number >= 0");
      l.minInterval = v->get<float>();
    }
    return l;
  };
  if (!j.is_object()) throw std::runtime_error("audio settings are not an object");
  ClipLimit def = defaultLimit_;
  if (auto v = j.find("voicesPerClip"); v != j.end()) {
    if (!v->is_number_integer()) throw std::runtime_error("voicesPerClip is not an integer");
    def.voices = v->get<int>();
  }
  std::vector<std::pair<std::string, ClipLimit>> rows;
  if (auto c = j.find("clips"); c != j.end()) {
    if (!c->is_object()) throw std::runtime_error("clips is not an object");
    for (auto it = c->begin(); it != c->end(); ++it)
      rows.emplace_back(it.key(), readLimit(it.value(), def, "clips." + it.key()));
  }
  std::string click = clickClip_;
  float clickVolume = clickVolume_;
  if (auto v = j.find("click"); v != j.end()) {
    if (!v->is_string()) throw std::runtime_error("click is not a clip path");
    click = v->get<std::string>();
  }
  if (auto v = j.find("clickVolume"); v != j.end()) {
    if (!v->is_number()) throw std::runtime_error("clickVolume is not a number");
    clickVolume = v->get<float>();
  }
  defaultLimit_ = def;
  clickClip_ = click;
  clickVolume_ = clickVolume;
  for (auto& [path, l] : rows) setClipLimit(path, l);
}

// Map nodes do not move, so the returned reference stays valid while other clips are added.
AudioSystem::ClipState& AudioSystem::state(std::string_view path) {
  auto it = clips_.find(path);
  if (it == clips_.end()) it = clips_.emplace(std::string(path), ClipState{}).first;
  return it->second;
}

void AudioSystem::setClipLimit(std::string_view clipPath, ClipLimit l) {
  ClipState& s = state(clipPath);
  s.hasLimit = true;
  s.limit = l;
}

// An entry may exist merely because the clip was played, so hasLimit decides whether its own limit
// counts.
ClipLimit AudioSystem::limitOf(std::string_view clipPath) const {
  auto it = clips_.find(clipPath);
  return it != clips_.end() && it->second.hasLimit ? it->second.limit : defaultLimit_;
}

// Compacts the live voices to the front in their order. Paused channels still count as playing in
// SDL_mixer, so they keep using up the limit.
void AudioSystem::prune(ClipState& s) {
  auto& v = s.voices;
  size_t keep = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    bool alive = opened_ ? playing(v[i].handle) : v[i].ends > now_;
    if (alive) v[keep++] = v[i];
  }
  v.resize(keep);
}

int AudioSystem::activeVoices(std::string_view clipPath) {
  auto it = clips_.find(clipPath);
  if (it == clips_.end()) return 0;
  prune(it->second);
  return static_cast<int>(it->second.voices.size());
}

ClipStats AudioSystem::stats(std::string_view clipPath) const {
  auto it = clips_.find(clipPath);
  return it == clips_.end() ? ClipStats{} : it->second.stats;
}

// ---- Playback

void AudioSystem::playClick() {
  // Must come first, since the settings may name the click clip.
  if (!settingsRead_) loadSettings();
  if (!clickClip_.empty()) play(clickClip_, false, clickVolume_);
}

int AudioSystem::play(const std::string& clipPath, bool loop, float volume) {
  if (clipPath.empty()) return -1;
  // Loops pass even with music off: they start at volume 0 and so keep their place for when it is
  // switched on.
  if (!loop && !effectsOn_) return -1;
  if (!settingsRead_) loadSettings();
  ClipState& s = state(clipPath);
  ClipLimit lim = s.hasLimit ? s.limit : defaultLimit_;
  prune(s);
  bool tooMany = lim.voices > 0 && static_cast<int>(s.voices.size()) >= lim.voices;
  // With minInterval 0.08, a start at 10.00 refuses one at 10.05 and allows one at 10.10. A
  // refusal leaves lastStart alone, so steady requests still sound at intervals; its initial
  // -1e300 lets the first start through.
  bool tooSoon = lim.minInterval > 0 && now_ - s.lastStart < lim.minInterval;
  if (tooMany || tooSoon) {
    ++s.stats.refused;
    return -1;
  }
  int handle = -1;
  double ends = std::numeric_limits<double>::infinity();
  if (opened_) {
    Mix_Chunk* c = chunk(clipPath);
    if (!c) return -1;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // No free channel: double them, 32 to 64 to 128, and try once more. At 128 the start fails.
    if (ch < 0 && channelGeneration_.size() < 128) {
      size_t n = channelGeneration_.size() * 2;
      Mix_AllocateChannels(static_cast<int>(n));
      channelGeneration_.resize(n, 0);
      ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch < 0) return -1;
    // Moving the generation on makes handles to the channel's previous sound stale.
    uint32_t gen = (++channelGeneration_[static_cast<size_t>(ch)]) & 0xFFFFu;
    const bool heard = loop ? musicOn_ : effectsOn_;
    // A channel keeps the volume of its last sound, so it is set on each start. A volume of 0.6
    // becomes 76 of 128.
    Mix_Volume(ch, static_cast<int>(clampf(heard ? volume : 0, 0, 1) * MIX_MAX_VOLUME));
    handle = (ch << 16) | static_cast<int>(gen);
  } else {
    // The mask keeps silent handles non-negative when the counter wraps; -1 means no voice.
    silentSerial_ = (silentSerial_ + 1) & 0x3FFFFFFF;
    handle = silentSerial_;
    if (!loop) ends = now_ + clipSeconds(clipPath);
  }
  // Reached only after a successful start, so a failed load or a full mixer neither counts nor
  // delays the next try.
  s.lastStart = now_;
  ++s.stats.started;
  // Stores the requested volume even when the group is off, so setBusOn can restore it.
  s.voices.push_back({handle, ends, loop, clampf(volume, 0, 1)});
  return handle;
}

AudioSystem::Voice* AudioSystem::findVoice(int handle) {
  return const_cast<Voice*>(static_cast<const AudioSystem*>(this)->findVoice(handle));
}

// May return a voice that has finished but is not pruned yet. The pointer holds only until that
// clip's voice list changes.
const AudioSystem::Voice* AudioSystem::findVoice(int handle) const {
  if (handle < 0) return nullptr;
  for (const auto& [path, s] : clips_)
    for (const Voice& v : s.voices)
      if (v.handle == handle) return &v;
  return nullptr;
}

void AudioSystem::applyVolume(const Voice& v) {
  if (opened_ && valid(channelGeneration_, v.handle))
    Mix_Volume(channelOf(v.handle), static_cast<int>(gainFor(v) * MIX_MAX_VOLUME));
}

// The flag must change before the loop, because applyVolume reads it through gainFor. Voices are
// only muted or restored, never halted.
void AudioSystem::setBusOn(AudioBus bus, bool on) {
  bool& flag = bus == AudioBus::Music ? musicOn_ : effectsOn_;
  if (flag == on) return;
  flag = on;
  for (auto& [path, s] : clips_)
    for (const Voice& v : s.voices)
      if (v.music == (bus == AudioBus::Music)) applyVolume(v);
}

float AudioSystem::voiceVolume(int voice) const {
  const Voice* v = findVoice(voice);
  if (!v) return -1;
  if (opened_ ? !playing(voice) : v->ends <= now_) return -1;
  return gainFor(*v);
}

void AudioSystem::pause(int voice) {
  if (opened_ && valid(channelGeneration_, voice)) Mix_Pause(channelOf(voice));
}
void AudioSystem::resume(int voice) {
  if (opened_ && valid(channelGeneration_, voice)) Mix_Resume(channelOf(voice));
}
void AudioSystem::stop(int voice) {
  if (voice < 0) return;
  if (opened_) {
    if (valid(channelGeneration_, voice)) Mix_HaltChannel(channelOf(voice));
    return;  // pruned when its clip plays next
  }
  // Without a device nothing else would end a loop, whose end time is infinity, so the entry is
  // erased here.
  for (auto& [path, s] : clips_)
    for (size_t i = 0; i < s.voices.size(); ++i)
      if (s.voices[i].handle == voice) {
        s.voices.erase(s.voices.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
}
void AudioSystem::setVolume(int voice, float volume) {
  if (Voice* v = findVoice(voice)) {
    // Kept even while the group is off, to be heard when it is switched on.
    v->volume = clampf(volume, 0, 1);
    applyVolume(*v);
  } else if (opened_ && valid(channelGeneration_, voice)) {
    Mix_Volume(channelOf(voice), static_cast<int>(clampf(volume, 0, 1) * MIX_MAX_VOLUME));
  }
}
// False for silent voices; prune and voiceVolume compare their end time with now_ instead.
bool AudioSystem::playing(int voice) const {
  return opened_ && valid(channelGeneration_, voice) && Mix_Playing(channelOf(voice)) != 0;
}

int playSound(Engine& engine, const std::string& clipPath, float volume) {
  AudioSystem* a = engine.system<AudioSystem>();
  return a ? a->play(clipPath, false, volume) : -1;
}

}  // namespace sb
