#include "platform/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/log.h"

namespace sb {

namespace {
// The value of attribute `name` in the tag text, or "".
std::string attribute(std::string_view tag, std::string_view name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
    size_t eq = at + name.size();
    while (eq < tag.size() && tag[eq] == ' ') ++eq;
    if (startsWord && eq < tag.size() && tag[eq] == '=') {
      size_t q = eq + 1;
      while (q < tag.size() && tag[q] == ' ') ++q;
      if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
        size_t end = tag.find(tag[q], q + 1);
        if (end != std::string_view::npos) return std::string(tag.substr(q + 1, end - q - 1));
      }
    }
    at += name.size();
  }
  return "";
}

// A length in pixels ("128", "128px", "128.5"); units other than px and percentages are refused.
bool pixels(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  std::string unit(end);
  return std::isfinite(out) && out > 0 && (unit.empty() || unit == "px");
}
}  // namespace

bool svgDeclaredSize(std::string_view svg, double& w, double& h) {
  size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return false;
  size_t close = svg.find('>', open);
  if (close == std::string_view::npos) return false;
  std::string_view tag = svg.substr(open + 4, close - open - 4);
  if (pixels(attribute(tag, "width"), w) && pixels(attribute(tag, "height"), h)) return true;
  std::istringstream vb(attribute(tag, "viewBox"));
  double x = 0, y = 0;
  if (vb >> x >> y >> w >> h) return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0;
  return false;
}

TextureCache::~TextureCache() {
  for (auto& [path, s] : sources_) {
    if (s.png) SDL_DestroyTexture(s.png);
    for (Sized& z : s.sizes) SDL_DestroyTexture(z.tex);
  }
  if (white_) SDL_DestroyTexture(white_);
  for (Page& p : pages_) SDL_DestroyTexture(p.tex);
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
    const std::string& file = resources_.require(path, ResourceKind::Sprite);
    if (file.ends_with(".svg")) {
      s.data = resources_.bytes(path, ResourceKind::Sprite);
      s.svg = true;
      // The size comes from the declaration, never from drawing the picture at it: an SVG may
      // declare 23,200 x 23,200 pixels. Pictures are only ever drawn at their display size
      // (get(), at most 4096 pixels a side).
      double dw = 0, dh = 0;
      if (svgDeclaredSize(s.data, dw, dh)) {
        constexpr double kMaxSide = 1 << 20;
        if (dw > 4096 || dh > 4096)
          log("sprite " + std::string(path) + ": declares " + std::to_string(static_cast<long long>(dw)) + "x" +
              std::to_string(static_cast<long long>(dh)) + " pixels; drawn at its display size only");
        double scale = std::max(dw, dh) > kMaxSide ? kMaxSide / std::max(dw, dh) : 1.0;
        s.natW = std::max(1, static_cast<int>(std::lround(dw * scale)));
        s.natH = std::max(1, static_cast<int>(std::lround(dh * scale)));
        s.ok = true;
      } else {
        log("sprite " + std::string(path) + ": the SVG declares no size (width and height or viewBox)");
      }
    } else {
      SDL_Surface* surf = IMG_Load_RW(resources_.open(path, ResourceKind::Sprite), 1);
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
  int w, h;
  stepFor(s, pxW, pxH, w, h);
  for (const Sized& z : s.sizes)
    if (z.w == w) return z.tex;
  SDL_Surface* surf = rasterise(s, w, h);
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

void TextureCache::stepFor(const Source& s, float pxW, float pxH, int& w, int& h) {
  // Keep the picture's proportions: the larger of the two needs decides the step.
  float need = std::max(std::fabs(pxW) / s.natW, std::fabs(pxH) / s.natH);
  w = sizeStep(need * s.natW);
  h = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * s.natH / s.natW)));
  if (h > 4096) {  // a very tall picture: its height decides
    w = std::max(1, static_cast<int>(std::lround(4096.0 * s.natW / s.natH)));
    h = 4096;
  }
}

SDL_Surface* TextureCache::rasterise(const Source& s, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(s.data.data(), static_cast<int>(s.data.size()));
  SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  return surf;
}

bool TextureCache::place(int w, int h, int& page, int& x, int& y) {
  for (size_t k = 0; k < pages_.size(); ++k) {
    Page& p = pages_[k];
    if (p.x + w > kPage) {  // the shelf is full: a new one below it
      p.y += p.shelf;
      p.x = 0;
      p.shelf = 0;
    }
    if (p.y + h > kPage) continue;
    page = static_cast<int>(k);
    x = p.x;
    y = p.y;
    p.x += w;
    p.shelf = std::max(p.shelf, h);
    return true;
  }
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPage, kPage);
  if (!tex) return false;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  pages_.push_back({tex, 0, 0, 0});
  return place(w, h, page, x, y);
}

SDL_Texture* TextureCache::getPacked(std::string_view path, float pxW, float pxH, SDL_Rect& src) {
  Source& s = source(path);
  if (!s.ok) return nullptr;
  int w = 0, h = 0;
  if (s.svg) stepFor(s, pxW, pxH, w, h);
  if (!s.svg || w > kMaxPacked || h > kMaxPacked) {
    SDL_Texture* tex = get(path, pxW, pxH);
    int tw = 0, th = 0;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    src = {0, 0, tw, th};
    return tex;
  }
  for (const Packed& p : s.packed)
    if (p.w == w) {
      src = {p.x, p.y, p.w, p.h};
      return pages_[static_cast<size_t>(p.page)].tex;
    }
  // The picture with a clear pixel all round, so that filtering at its edge reads nothing of
  // its neighbours on the page.
  SDL_Surface* surf = rasterise(s, w, h);
  SDL_Surface* padded = SDL_CreateRGBSurfaceWithFormat(0, w + 2, h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
  int page = -1, x = 0, y = 0;
  bool ok = surf && padded && place(w + 2, h + 2, page, x, y);
  if (ok) {
    SDL_FillRect(padded, nullptr, 0);
    SDL_SetSurfaceBlendMode(surf, SDL_BLENDMODE_NONE);
    SDL_Rect at{1, 1, w, h};
    ok = SDL_BlitSurface(surf, nullptr, padded, &at) == 0;
    SDL_Rect block{x, y, w + 2, h + 2};
    ok = ok && SDL_UpdateTexture(pages_[static_cast<size_t>(page)].tex, &block, padded->pixels, padded->pitch) == 0;
  }
  if (surf) SDL_FreeSurface(surf);
  if (padded) SDL_FreeSurface(padded);
  if (!ok) {
    log("sprite " + std::string(path) + ": cannot pack at " + std::to_string(w) + "x" + std::to_string(h));
    SDL_Texture* tex = get(path, pxW, pxH);
    int tw = 0, th = 0;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    src = {0, 0, tw, th};
    return tex;
  }
  ++rasters_;
  s.packed.push_back({w, h, page, x + 1, y + 1});
  src = {x + 1, y + 1, w, h};
  return pages_[static_cast<size_t>(page)].tex;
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
