#include "platform/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace sb {

TextureCache::~TextureCache() {
  for (auto& [path, s] : sources_) {
    if (s.png) SDL_DestroyTexture(s.png);
    for (Sized& z : s.sizes) SDL_DestroyTexture(z.tex);
  }
  if (white_) SDL_DestroyTexture(white_);
}

int TextureCache::sizeStep(float px) {
  if (!(px > 8)) return 8;
  double b = 8;
  while (b < px) b *= 1.189207115;  // 2^(1/4)
  return static_cast<int>(std::min(4096.0, std::ceil(b)));
}

TextureCache::Source& TextureCache::source(std::string_view path) {
  auto it = sources_.find(path);
  if (it != sources_.end()) return it->second;
  Source s;
  try {
    auto file = resources_.require(path, ResourceKind::Sprite);
    if (file.extension() == ".svg") {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream ss;
      ss << in.rdbuf();
      s.data = ss.str();
      s.svg = true;
      SDL_RWops* rw = SDL_RWFromConstMem(s.data.data(), static_cast<int>(s.data.size()));
      SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, 0, 0) : nullptr;
      if (rw) SDL_RWclose(rw);
      if (surf) {
        s.natW = surf->w;
        s.natH = surf->h;
        s.ok = s.natW > 0 && s.natH > 0;
        SDL_FreeSurface(surf);
      }
      if (!s.ok) log("sprite " + std::string(path) + ": the SVG cannot be read (" + IMG_GetError() + ")");
    } else {
      SDL_Surface* surf = IMG_Load(file.string().c_str());
      if (surf) {
        s.png = SDL_CreateTextureFromSurface(renderer_, surf);
        s.natW = surf->w;
        s.natH = surf->h;
        SDL_FreeSurface(surf);
        s.ok = s.png != nullptr;
        if (s.png) SDL_SetTextureBlendMode(s.png, SDL_BLENDMODE_BLEND);
        ++rasters_;
      }
      if (!s.ok) log("sprite " + std::string(path) + ": the picture cannot be read (" + IMG_GetError() + ")");
    }
  } catch (const std::exception& e) {
    log(std::string("sprite: ") + e.what());
  }
  return sources_.emplace(std::string(path), std::move(s)).first->second;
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
  if (!s.svg) return s.png;
  // Keep the picture's proportions: the larger of the two needs decides the step.
  float need = std::max(std::fabs(pxW) / s.natW, std::fabs(pxH) / s.natH);
  int w = sizeStep(need * s.natW);
  int h = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * s.natH / s.natW)));
  for (const Sized& z : s.sizes)
    if (z.w == w) return z.tex;
  SDL_RWops* rw = SDL_RWFromConstMem(s.data.data(), static_cast<int>(s.data.size()));
  SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Texture* tex = surf ? SDL_CreateTextureFromSurface(renderer_, surf) : nullptr;
  if (surf) SDL_FreeSurface(surf);
  if (!tex) {
    log("sprite " + std::string(path) + ": cannot rasterise at " + std::to_string(w) + "x" + std::to_string(h));
    s.ok = false;
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  ++rasters_;
  s.sizes.push_back({w, h, tex});
  return tex;
}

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
