#pragma once
// Assets by resource path under one root (assets/): text and JSON, object templates, scenes,
// sprites and clips. Paths have no extension ("PlayerData/ExpData", "Enemy/1001"); a path that is
// absolute, contains "..", or would leave the root is refused with an error naming it.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sb {

struct ResourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class ResourceKind { Text, Template, Scene, Sprite, Clip, Font };

class Resources {
 public:
  explicit Resources(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  // File of a resource, or nullopt if there is none. Throws ResourceError for a refused path.
  // A file found is remembered: the file system is asked once per path, not once per copy of a
  // template naming it (a missing one is asked again, so a file written later is found).
  std::optional<std::filesystem::path> locate(std::string_view path, ResourceKind kind) const;
  bool exists(std::string_view path, ResourceKind kind) const { return locateCached(path, kind) != nullptr; }
  // Throws ResourceError naming the path when missing.
  std::filesystem::path require(std::string_view path, ResourceKind kind) const;
  // The same check without handing the file back.
  void check(std::string_view path, ResourceKind kind) const;

  // Raw text of "PATH.json" / "PATH.txt" (cached).
  const std::string& text(std::string_view path);
  // Parsed JSON of an object template "PATH.json" or a scene "Scenes/NAME.json" (cached).
  // Throws ResourceError with the file and the parse error when malformed.
  const nlohmann::json& templateJson(std::string_view path);
  const nlohmann::json& sceneJson(std::string_view name);

  // Throws ResourceError if the path is refused; returns it unchanged otherwise.
  static std::string_view checkPath(std::string_view path);

 private:
  const nlohmann::json& parsedFile(const std::string& key, const std::filesystem::path& file);
  std::optional<std::filesystem::path> locateOnDisk(std::string_view path, ResourceKind kind) const;
  const std::filesystem::path* locateCached(std::string_view path, ResourceKind kind) const;
  std::filesystem::path root_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, nlohmann::json, std::less<>> parsed_;
  std::map<std::string, const nlohmann::json*, std::less<>> templates_;  // by template path
  mutable std::map<std::pair<int, std::string>, std::filesystem::path, std::less<>> found_;
  mutable std::pair<int, std::string> probe_;  // the look-up key, kept to avoid allocating
};

}  // namespace sb
