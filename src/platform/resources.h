#pragma once
// Assets by resource path: text and JSON, object templates, scenes, sprites, clips and fonts.
// Paths have no extension ("PlayerData/ExpData", "Enemy/1001"); a path that is absolute, contains
// "..", or would leave the root is refused with an error naming it. The bytes come from a byte
// source (platform/io/byte_source.h): the assets folder on the desktop, the application package on a
// phone, memory in tests. Nothing else opens asset files.
#include <SDL_rwops.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/byte_source.h"

namespace sb {

enum class ResourceKind { Text, Template, Scene, Sprite, Clip, Font };

class Resources {
 public:
  // The assets folder at root.
  explicit Resources(const std::filesystem::path& root);
  explicit Resources(std::unique_ptr<ByteSource> source);
  const ByteSource& source() const { return *source_; }

  // The file name of a resource in the source ("Sound/shoot.wav"), or nullopt if there is none.
  // Throws ResourceError for a refused path. A file found is remembered: the source is asked once
  // per path, not once per copy of a template naming it (a missing one is asked again, so a file
  // written later is found).
  std::optional<std::string> locate(std::string_view path, ResourceKind kind) const;
  bool exists(std::string_view path, ResourceKind kind) const { return locateCached(path, kind) != nullptr; }
  // Throws ResourceError naming the path when missing.
  const std::string& require(std::string_view path, ResourceKind kind) const;
  // The same check without handing the file back.
  void check(std::string_view path, ResourceKind kind) const;

  // The whole file of a resource (not cached). Throws ResourceError when missing or unreadable.
  std::string bytes(std::string_view path, ResourceKind kind) const;
  // A stream over the file of a resource for SDL's libraries (the receiver closes it). Throws
  // ResourceError when missing or unreadable.
  SDL_RWops* open(std::string_view path, ResourceKind kind) const;

  // Raw text of "PATH.json" / "PATH.txt" (cached).
  const std::string& text(std::string_view path);
  // Parsed JSON of an object template "PATH.json" or a scene "Scenes/NAME.json" (cached).
  // Throws ResourceError with the file and the parse error when malformed.
  const nlohmann::json& templateJson(std::string_view path);
  const nlohmann::json& sceneJson(std::string_view name);

  // Throws ResourceError if the path is refused; returns it unchanged otherwise.
  static std::string_view checkPath(std::string_view path);

 private:
  const nlohmann::json& parsedFile(const std::string& key, const std::string& file);
  std::optional<std::string> locateInSource(std::string_view path, ResourceKind kind) const;
  const std::string* locateCached(std::string_view path, ResourceKind kind) const;
  std::unique_ptr<ByteSource> source_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, nlohmann::json, std::less<>> parsed_;
  std::map<std::string, const nlohmann::json*, std::less<>> templates_;  // by template path
  mutable std::map<std::pair<int, std::string>, std::string, std::less<>> found_;
  mutable std::pair<int, std::string> probe_;  // the look-up key, kept to avoid allocating
  mutable std::string name_;                   // a file name being tried, kept likewise
};

}  // namespace sb
