#include <SDL.h>

#include "platform/io/byte_source.h"

namespace sb {

namespace {
// Files SDL opens by name. On Android, SDL serves a relative name from the application package's
// assets (its asset manager), so the game can read its assets without copying them out first.
class SdlFileSource : public ByteSource {
 public:
  explicit SdlFileSource(std::string prefix) : prefix_(std::move(prefix)) {}
  bool has(const std::string& name) const override {
    SDL_RWops* rw = SDL_RWFromFile((prefix_ + name).c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
  }
  SDL_RWops* open(const std::string& name) const override {
    SDL_RWops* rw = SDL_RWFromFile((prefix_ + name).c_str(), "rb");
    if (!rw) throw ResourceError("cannot read " + name + ": " + SDL_GetError());
    return rw;
  }
  std::string describe() const override { return prefix_.empty() ? "the package's assets" : "the package's " + prefix_; }

 private:
  std::string prefix_;
};
}  // namespace

std::unique_ptr<ByteSource> sdlFileSource(std::string prefix) {
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  return std::make_unique<SdlFileSource>(std::move(prefix));
}

}  // namespace sb
