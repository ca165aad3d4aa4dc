/*
 * Reads streams whole, picks the asset source for the platform and serves files held in memory.
 * ByteSource::read joins open and readAll, which closes the stream.
 */
#include "platform/io/byte_source.h"

#include <SDL.h>

namespace sb {

std::string readAll(SDL_RWops* rw, const std::string& name) {
  std::string out;
  Sint64 size = SDL_RWsize(rw);
  // A size of zero or an error falls through to the chunk loop, where an empty stream gives an
  // empty string.
  if (size > 0) {
    out.resize(static_cast<size_t>(size));
    size_t got = SDL_RWread(rw, out.data(), 1, out.size());
    SDL_RWclose(rw);
    if (got != out.size())
      throw ResourceError("cannot read " + name + ": ended after " + std::to_string(got) + " of " +
                          std::to_string(out.size()) + " bytes");
    return out;
  }
  // Size unknown (a stream): read until the end.
  char chunk[16384];
  size_t got = 0;
  while ((got = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) out.append(chunk, got);
  SDL_RWclose(rw);
  return out;
}

std::unique_ptr<ByteSource> assetSource(const std::filesystem::path& root) {
#ifdef __ANDROID__
  // Only a relative root means the package; an absolute one is still an ordinary folder.
  if (root.is_relative()) {
    std::string prefix = root.generic_string();
    return sdlFileSource(prefix == "." ? "" : prefix);  // ".": the package's assets themselves
  }
#endif
  return folderSource(root);
}

std::string ByteSource::read(const std::string& name) const { return readAll(open(name), name); }

SDL_RWops* MemorySource::open(const std::string& name) const {
  auto it = files_.find(name);
  if (it == files_.end()) throw ResourceError("cannot read " + name + ": not in memory");
  // SDL does not copy these bytes, so the source must outlive the stream and the entry must not be
  // replaced while it is open.
  SDL_RWops* rw = SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
  if (!rw) throw ResourceError("cannot read " + name + ": " + SDL_GetError());
  return rw;
}

std::string MemorySource::read(const std::string& name) const {
  auto it = files_.find(name);
  if (it == files_.end()) throw ResourceError("cannot read " + name + ": not in memory");
  return it->second;
}

}  // namespace sb
