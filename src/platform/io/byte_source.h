#pragma once
// Where the bytes of the game's assets come from. Every loader reads through one of these: the
// resource look-up (platform/resources.h) finds a resource's file name, and the tables, templates,
// scenes, sprites, sounds and fonts are read from the source by that name. On the desktop the
// source is the assets folder; on a phone it can be the application package (SDL opens files
// relative to the package's assets there); tests serve assets from memory.
//
// File names are relative, '/'-separated and carry their extension ("Sound/shoot.wav"); the
// resource look-up has already refused absolute names, ".." and empty segments.
#include <SDL_rwops.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sb {

struct ResourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Whether the file is there. Throws ResourceError when it is there but must not be read (a
  // link leading out of the assets folder).
  virtual bool has(const std::string& name) const = 0;
  // A stream over the file for SDL's image, sound and font libraries; the receiver closes it
  // (or hands it over with freesrc = 1). Throws ResourceError "cannot read NAME: why".
  virtual SDL_RWops* open(const std::string& name) const = 0;
  // The whole file. Throws ResourceError "cannot read NAME: why".
  virtual std::string read(const std::string& name) const;
  // What the source is, for messages ("the assets folder", "memory").
  virtual std::string describe() const = 0;
};

// Files under a folder of the file system (the desktop's assets folder). A symbolic link must not
// lead out of the folder.
std::unique_ptr<ByteSource> folderSource(const std::filesystem::path& root);

// Files opened by SDL under a prefix ("assets/", or "" for none). On Android a relative name is an
// asset of the application package, read through the package's asset manager; elsewhere it is a
// file relative to the working folder.
std::unique_ptr<ByteSource> sdlFileSource(std::string prefix);

// The game's assets at root: the folder of the file system; on Android a relative root names a
// folder of the application package's assets instead ("." for the package's assets themselves),
// read in place with nothing copied out.
std::unique_ptr<ByteSource> assetSource(const std::filesystem::path& root);

// Files held in memory (tests, and assets built into the program).
class MemorySource : public ByteSource {
 public:
  void add(std::string name, std::string bytes) { files_[std::move(name)] = std::move(bytes); }
  bool has(const std::string& name) const override { return files_.count(name) != 0; }
  SDL_RWops* open(const std::string& name) const override;
  std::string read(const std::string& name) const override;
  std::string describe() const override { return "memory"; }

 private:
  std::map<std::string, std::string, std::less<>> files_;
};

// Reads the whole of a stream (closing it); throws ResourceError naming `name` on a short read.
std::string readAll(SDL_RWops* rw, const std::string& name);

}  // namespace sb
