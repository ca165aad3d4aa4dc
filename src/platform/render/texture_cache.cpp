#include "platform/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/log.h"

namespace sb {

namespace {
// Adds the time until it goes to a total of seconds.
struct LoadTimer {
  double& total;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  explicit LoadTimer(double& t) : total(t) {}
  ~LoadTimer() { total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
};

// Why the picture whose first bytes are `head` is not decoded, or "" (w x h: its declared size).
// Decoded only as what its name says, and only within a size every phone holds as a texture: a
// decoder picking the format by the content would let a few bytes ask for gigabytes.
std::string pictureProblem(std::string_view head, const std::string& file, long& w, long& h) {
  if (!pngDeclaredSize(head, w, h)) return file + " is not a PNG picture";
  if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide)
    return file + " declares " + std::to_string(w) + "x" + std::to_string(h) + " pixels; at most " +
           std::to_string(kMaxPictureSide) + " a side are drawn";
  return "";
}
}  // namespace

TextureCache::~TextureCache() {
  for (auto& [path, s] : sources_) {
    if (s.single) SDL_DestroyTexture(s.single);
    for (SDL_Texture* t : s.tex)
      if (t) SDL_DestroyTexture(t);
  }
  if (white_) SDL_DestroyTexture(white_);
}

std::string TextureCache::densityFile(size_t density, std::string_view path) {
  std::string f = "Raster/";
  f.append(kSpriteDensities[density].name).append("/").append(path).append(".png");
  return f;
}

int TextureCache::densityFor(float need, const std::array<bool, kSpriteDensities.size()>& present) {
  // A hair of tolerance: a sprite shown at its own size is drawn from 1x, not 1.5x.
  const float want = std::isnan(need) ? 1.0f : need * 0.999f;
  int largest = -1;
  for (size_t d = 0; d < kSpriteDensities.size(); ++d) {
    if (!present[d]) continue;
    if (kSpriteDensities[d].scale >= want) return static_cast<int>(d);
    largest = static_cast<int>(d);
  }
  return largest;
}

SDL_Texture* TextureCache::decode(std::string_view path, const std::string& file) {
  LoadTimer timer(loadSeconds_);
  const std::string sprite = "sprite " + std::string(path) + ": ";
  std::string bytes;
  try {
    bytes = resources_.source().read(file);
  } catch (const std::exception& e) {
    log(sprite + e.what());
    return nullptr;
  }
  long dw = 0, dh = 0;
  if (std::string why = pictureProblem(bytes, file, dw, dh); !why.empty()) {
    log(sprite + why);
    return nullptr;
  }
  if (!pngChunksWhole(bytes)) {
    log(sprite + "the picture cannot be read (" + file + " is cut short or a chunk runs past its end)");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surf = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surf) {
    log(sprite + "the picture cannot be read (" + IMG_GetError() + ")");
    return nullptr;
  }
  // In the renderer's own pixel order: a texture in another one (a PNG decodes as RGBA bytes) is
  // converted again at every draw by the software renderer.
  if (SDL_RendererInfo info; SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0 &&
                             surf->format->format != info.texture_formats[0]) {
    if (SDL_Surface* same = SDL_ConvertSurfaceFormat(surf, info.texture_formats[0], 0)) {
      SDL_FreeSurface(surf);
      surf = same;
    }
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
  SDL_FreeSurface(surf);
  if (!tex) {
    log(sprite + "cannot make a texture (" + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  ++rasters_;
  return tex;
}

TextureCache::Source& TextureCache::source(std::string_view path) {
  auto it = sources_.find(path);
  if (it != sources_.end()) return it->second;
  LoadTimer timer(loadSeconds_);
  Source s;
  const std::string* found = nullptr;
  try {
    found = &resources_.require(path, ResourceKind::Sprite);
  } catch (const std::exception& e) { log(std::string("sprite: ") + e.what()); }
  if (found) {
    try {
      const std::string& file = *found;
      s.densities = file.starts_with("Raster/");
      // The own size comes from the header of the sprite's picture (its 1x picture for a rendered
      // set), before any picture is decoded: a small screen never decodes the 1x ones.
      char head[24];
      SDL_RWops* rw = resources_.source().open(file);
      const Sint64 size = SDL_RWsize(rw);
      const size_t got = SDL_RWread(rw, head, 1, sizeof head);
      SDL_RWclose(rw);
      if (size > 0 && got < std::min<size_t>(sizeof head, static_cast<size_t>(size)))
        throw ResourceError("cannot read " + file + ": ended after " + std::to_string(got) + " of " +
                            std::to_string(size) + " bytes");
      long w = 0, h = 0;
      if (std::string why = pictureProblem(std::string_view(head, got), file, w, h); !why.empty()) {
        log("sprite " + std::string(path) + ": " + why);
      } else {
        s.natW = static_cast<int>(w);
        s.natH = static_cast<int>(h);
        s.ok = true;
      }
    } catch (const std::exception& e) { log("sprite " + std::string(path) + ": " + e.what()); }
  }
  return sources_.emplace(std::string(path), std::move(s)).first->second;
}

SDL_Texture* TextureCache::density(std::string_view path, Source& s, size_t d) {
  if (s.slot[d] == Slot::Unknown) {
    const std::string file = densityFile(d, path);
    bool there = false;
    try {
      there = resources_.source().has(file);
    } catch (const std::exception& e) { log(std::string("sprite: ") + e.what()); }
    s.tex[d] = there ? decode(path, file) : nullptr;
    s.slot[d] = !there ? Slot::Absent : s.tex[d] ? Slot::Loaded : Slot::Failed;
  }
  return s.tex[d];
}

bool TextureCache::naturalSize(std::string_view path, int& w, int& h) {
  Source& s = source(path);
  w = s.natW;
  h = s.natH;
  return s.ok;
}

SDL_Texture* TextureCache::get(std::string_view path, float pxW, float pxH, int* natW, int* natH) {
  Source& s = source(path);
  if (natW) *natW = s.natW;
  if (natH) *natH = s.natH;
  if (!s.ok) return nullptr;
  if (!s.densities) {
    if (!s.single) {
      s.single = decode(path, resources_.require(path, ResourceKind::Sprite));
      s.ok = s.single != nullptr;
    }
    return s.single;
  }
  // Keep the picture's proportions: the larger of the two needs decides.
  const float need = std::max(std::fabs(pxW) / static_cast<float>(s.natW), std::fabs(pxH) / static_cast<float>(s.natH));
  for (;;) {
    std::array<bool, kSpriteDensities.size()> usable{};
    for (size_t d = 0; d < usable.size(); ++d) usable[d] = s.slot[d] == Slot::Unknown || s.slot[d] == Slot::Loaded;
    int d = densityFor(need, usable);
    if (d < 0) {  // not one of its pictures can be read (each said why in the log)
      s.ok = false;
      return nullptr;
    }
    if (SDL_Texture* t = density(path, s, static_cast<size_t>(d))) return t;
    // That density is missing or broken (marked so now): the next best one.
  }
}

// Created on the first request and then reused; blending is switched on so that a tint's alpha
// takes effect.
SDL_Texture* TextureCache::white() {
  if (!white_) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
    white_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
  return white_;
}

}  // namespace sb
