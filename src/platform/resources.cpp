#include "platform/resources.h"

#include <fstream>
#include <sstream>

namespace sb {
namespace fs = std::filesystem;

namespace {
const char* const kTextExt[] = {".json", ".txt"};
const char* const kTemplateExt[] = {".json"};
const char* const kSpriteExt[] = {".svg", ".png"};
const char* const kClipExt[] = {".ogg", ".wav"};
const char* const kFontExt[] = {".ttf", ".ttc", ".otf", ".font"};

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw ResourceError("cannot read " + p.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

Resources::Resources(fs::path root) : root_(fs::weakly_canonical(std::move(root))) {}

std::string_view Resources::checkPath(std::string_view path) {
  auto refuse = [&](const char* why) {
    throw ResourceError("refused resource path \"" + std::string(path) + "\": " + why);
  };
  if (path.empty()) refuse("empty");
  if (path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':'))
    refuse("absolute");
  if (path.find('\\') != std::string_view::npos) refuse("backslash");
  if (path.find('\0') != std::string_view::npos) refuse("NUL byte");
  size_t start = 0;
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

std::optional<fs::path> Resources::locate(std::string_view path, ResourceKind kind) const {
  const fs::path* p = locateCached(path, kind);
  return p ? std::optional<fs::path>(*p) : std::nullopt;
}

const fs::path* Resources::locateCached(std::string_view path, ResourceKind kind) const {
  probe_.first = static_cast<int>(kind);
  probe_.second.assign(path);
  if (auto it = found_.find(probe_); it != found_.end()) return &it->second;
  std::optional<fs::path> p = locateOnDisk(path, kind);
  if (!p) return nullptr;
  return &found_.emplace(probe_, std::move(*p)).first->second;
}

void Resources::check(std::string_view path, ResourceKind kind) const {
  if (!locateCached(path, kind)) require(path, kind);  // throws, naming the path
}

std::optional<fs::path> Resources::locateOnDisk(std::string_view path, ResourceKind kind) const {
  checkPath(path);
  fs::path base = root_;
  std::string rel(path);
  if (kind == ResourceKind::Scene) rel = "Scenes/" + rel;
  auto tryExts = [&](auto& exts) -> std::optional<fs::path> {
    for (const char* e : exts) {
      fs::path p = base / (rel + e);
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) {
        // A symbolic link must not lead outside the root either.
        fs::path real = fs::weakly_canonical(p, ec);
        auto rootStr = root_.string() + "/";
        if (ec || real.string().compare(0, rootStr.size(), rootStr) != 0)
          throw ResourceError("refused resource path \"" + std::string(path) + "\": leaves the asset root");
        return p;
      }
    }
    return std::nullopt;
  };
  switch (kind) {
    case ResourceKind::Text: return tryExts(kTextExt);
    case ResourceKind::Template:
    case ResourceKind::Scene: return tryExts(kTemplateExt);
    case ResourceKind::Sprite: return tryExts(kSpriteExt);
    case ResourceKind::Clip: return tryExts(kClipExt);
    case ResourceKind::Font: return tryExts(kFontExt);
  }
  return std::nullopt;
}

fs::path Resources::require(std::string_view path, ResourceKind kind) const {
  auto p = locate(path, kind);
  if (!p) {
    static const char* names[] = {"text", "template", "scene", "sprite", "clip", "font"};
    throw ResourceError(std::string("missing ") + names[static_cast<int>(kind)] + " resource \"" +
                        std::string(path) + "\"");
  }
  return *p;
}

const std::string& Resources::text(std::string_view path) {
  auto it = texts_.find(path);
  if (it != texts_.end()) return it->second;
  fs::path file = require(path, ResourceKind::Text);
  return texts_.emplace(std::string(path), readFile(file)).first->second;
}

const nlohmann::json& Resources::parsedFile(const std::string& key, const fs::path& file) {
  auto it = parsed_.find(key);
  if (it != parsed_.end()) return it->second;
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(readFile(file));
  } catch (const nlohmann::json::exception& e) {  // syntax, or a number beyond a double (1e400)
    throw ResourceError(fs::relative(file, root_).string() + ": " + e.what());
  }
  return parsed_.emplace(key, std::move(j)).first->second;
}

const nlohmann::json& Resources::templateJson(std::string_view path) {
  // Cached by path: the file system is asked once per template, not once per copy.
  auto it = templates_.find(path);
  if (it != templates_.end()) return *it->second;
  const nlohmann::json& j = parsedFile("T:" + std::string(path), require(path, ResourceKind::Template));
  return *templates_.emplace(std::string(path), &j).first->second;
}

const nlohmann::json& Resources::sceneJson(std::string_view name) {
  return parsedFile("S:" + std::string(name), require(name, ResourceKind::Scene));
}

}  // namespace sb
