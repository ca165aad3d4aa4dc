/*
 * Turns extensionless resource paths into file names inside a byte source, then reads text, JSON,
 * raw bytes or streams through those names. A look-up runs through locateCached(), which asks
 * locateInSource() only when found_ has no entry; that step validates the path and tries the
 * kind's extensions in order. Text and parsed JSON have caches of their own and come back as
 * references into std::map nodes, which stay put as entries are added. Even the const look-ups
 * write to the shared probe_, name_ and found_, so calls on one object must not overlap across
 * threads.
 */
#include "platform/resources.h"

#include <SDL.h>

namespace sb {

namespace {
const char* const kTextExt[] = {".json", ".txt"};
const char* const kTemplateExt[] = {".json"};
// A sprite is a PNG at its own path, else the pictures the build renders from its SVG source
// (platform/render/texture_cache.h); the SVG itself is never read by the game.
const char* const kSpriteExt[] = {".png"};
constexpr std::string_view kRenderedSprite = "Raster/1x/";
// Order is priority: when both "Sound/shoot.ogg" and "Sound/shoot.wav" exist, the .ogg is used.
const char* const kClipExt[] = {".ogg", ".wav"};
const char* const kFontExt[] = {".ttf", ".ttc", ".otf"};
}  // namespace

Resources::Resources(const std::filesystem::path& root) : source_(folderSource(root)) {}

Resources::Resources(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

std::string_view Resources::checkPath(std::string_view path) {
  auto refuse = [&](const char* why) {
    throw ResourceError("refused resource path \"" + std::string(path) + "\": " + why);
  };
  if (path.empty()) refuse("empty");
  // The second-character test catches drive prefixes such as "C:".
  if (path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':'))
    refuse("absolute");
  if (path.find('\\') != std::string_view::npos) refuse("backslash");
  if (path.find('\0') != std::string_view::npos) refuse("NUL byte");
  size_t start = 0;
  // The <= gives a trailing slash its own empty last segment: for "a/" the second pass starts at
  // 2, equal to the size, finds nothing there and refuses the path.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg == "..") refuse("contains ..");
    if (seg.empty() || seg == ".") refuse("empty or '.' segment");
    start = end + 1;
  }
  return path;
}

std::optional<std::string> Resources::locate(std::string_view path, ResourceKind kind) const {
  const std::string* p = locateCached(path, kind);
  return p ? std::optional<std::string>(*p) : std::nullopt;
}

const std::string* Resources::locateCached(std::string_view path, ResourceKind kind) const {
  probe_.first = static_cast<int>(kind);
  probe_.second.assign(path);
  // A hit skips checkPath(), which is fine because only paths that passed it are ever stored. The
  // kind is part of the key, so one path can resolve differently as a text and as a sprite.
  if (auto it = found_.find(probe_); it != found_.end()) return &it->second;
  std::optional<std::string> p = locateInSource(path, kind);
  if (!p) return nullptr;
  return &found_.emplace(probe_, std::move(*p)).first->second;
}

void Resources::check(std::string_view path, ResourceKind kind) const {
  if (!locateCached(path, kind)) require(path, kind);  // throws, naming the path
}

std::optional<std::string> Resources::locateInSource(std::string_view path, ResourceKind kind) const {
  checkPath(path);
  // Builds each candidate in name_ and returns the first the source has: scene "1" becomes
  // "Scenes/1.json". A refusal by the source is rethrown with the path the caller gave, not the
  // built file name.
  auto tryExts = [&](auto& exts, std::string_view folder = {}) -> std::optional<std::string> {
    for (const char* e : exts) {
      name_.clear();
      if (kind == ResourceKind::Scene) name_ = "Scenes/";
      name_.append(folder).append(path).append(e);
      try {
        if (source_->has(name_)) return name_;
      } catch (const ResourceError&) {
        throw ResourceError("refused resource path \"" + std::string(path) + "\": leaves the asset root");
      }
    }
    return std::nullopt;
  };
  switch (kind) {
    case ResourceKind::Text: return tryExts(kTextExt);
    case ResourceKind::Template:
    case ResourceKind::Scene: return tryExts(kTemplateExt);
    case ResourceKind::Sprite: {
      // A picture at the sprite's own path wins: "Enemy/1001" tries "Enemy/1001.png" first, then
      // "Raster/1x/Enemy/1001.png".
      std::optional<std::string> own = tryExts(kSpriteExt);
      return own ? own : tryExts(kSpriteExt, kRenderedSprite);
    }
    case ResourceKind::Clip: return tryExts(kClipExt);
    case ResourceKind::Font: return tryExts(kFontExt);
  }
  return std::nullopt;
}

const std::string& Resources::require(std::string_view path, ResourceKind kind) const {
  const std::string* p = locateCached(path, kind);
  if (!p) {
    // Indexed by the enum value, so the names must keep the order of ResourceKind.
    static const char* names[] = {"text", "template", "scene", "sprite", "clip", "font"};
    throw ResourceError(std::string("missing ") + names[static_cast<int>(kind)] + " resource \"" +
                        std::string(path) + "\"");
  }
  return *p;
}

std::string Resources::bytes(std::string_view path, ResourceKind kind) const {
  return source_->read(require(path, kind));
}

SDL_RWops* Resources::open(std::string_view path, ResourceKind kind) const {
  return source_->open(require(path, kind));
}

const std::string& Resources::text(std::string_view path) {
  auto it = texts_.find(path);
  if (it != texts_.end()) return it->second;
  const std::string& file = require(path, ResourceKind::Text);
  return texts_.emplace(std::string(path), source_->read(file)).first->second;
}

const nlohmann::json& Resources::parsedFile(const std::string& key, const std::string& file) {
  auto it = parsed_.find(key);
  if (it != parsed_.end()) return it->second;
  // Parsed into a local first, so a malformed file leaves no cache entry and the next call reads
  // it again.
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(source_->read(file));
  } catch (const nlohmann::json::exception& e) {  // syntax, or a number beyond a double (1e400)
    throw ResourceError(file + ": " + e.what());
  }
  return parsed_.emplace(key, std::move(j)).first->second;
}

const nlohmann::json& Resources::templateJson(std::string_view path) {
  // Cached by path: the source is asked once per template, not once per copy.
  auto it = templates_.find(path);
  if (it != templates_.end()) return *it->second;
  // The prefix keeps template "1" and scene "1" apart in parsed_, as they are different files.
  // templates_ stores only a pointer into parsed_, so an entry there must not be erased or
  // replaced while its template is listed.
  const nlohmann::json& j = parsedFile("T:" + std::string(path), require(path, ResourceKind::Template));
  return *templates_.emplace(std::string(path), &j).first->second;
}

const nlohmann::json& Resources::sceneJson(std::string_view name) {
  return parsedFile("S:" + std::string(name), require(name, ResourceKind::Scene));
}

}  // namespace sb
