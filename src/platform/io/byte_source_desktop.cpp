// The assets folder of the file system (the desktop game, the tools and the tests).
#include <SDL.h>

#include "platform/io/byte_source.h"

namespace sb {
namespace fs = std::filesystem;

namespace {
class FolderSource : public ByteSource {
 public:
  explicit FolderSource(const fs::path& root)
      : root_(fs::weakly_canonical(root)), rootPrefix_(root_.string() + "/") {}

  bool has(const std::string& name) const override {
    fs::path p = root_ / name;
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    // A symbolic link must not lead outside the root either.
    fs::path real = fs::weakly_canonical(p, ec);
    if (ec || real.string().compare(0, rootPrefix_.size(), rootPrefix_) != 0)
      throw ResourceError("refused resource file \"" + name + "\": leaves the asset root");
    return true;
  }

  SDL_RWops* open(const std::string& name) const override {
    SDL_RWops* rw = SDL_RWFromFile((root_ / name).c_str(), "rb");
    if (!rw) throw ResourceError("cannot read " + (root_ / name).string() + ": " + SDL_GetError());
    return rw;
  }

  std::string describe() const override { return root_.string(); }

 private:
  fs::path root_;
  std::string rootPrefix_;
};
}  // namespace

std::unique_ptr<ByteSource> folderSource(const fs::path& root) { return std::make_unique<FolderSource>(root); }

}  // namespace sb
