/*
 * Loads sprite pictures on first use and keeps their textures for one SDL renderer. Both
 * naturalSize() and get() go through source(), which records a picture's kind, natural size and
 * whether it is usable. For a PNG, get() hands back the one stored texture; for an SVG it picks a
 * size step and rasterises the kept text only when that step has no texture yet. Failures are
 * remembered in the same entry, so a broken picture is not tried again.
 */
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
    // The name must follow white space, so looking for width does not stop at the end of
    // stroke-width.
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
  // strtod stops at the first character it cannot use: 128px leaves px, which passes, while 100%
  // leaves the percent sign, which is refused.
  std::string unit(end);
  return std::isfinite(out) && out > 0 && (unit.empty() || unit == "px");
}
}  // namespace

// Only the opening svg tag is examined. Width and height count only when both are usable;
// otherwise the last two viewBox numbers do, so a viewBox of 0 0 24 48 gives 24 x 48. w and h may
// have been written even when the result is false.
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

// The textures belong to the SDL renderer, so the cache has to be destroyed while that renderer
// still exists.
TextureCache::~TextureCache() {
  for (auto& [path, s] : sources_) {
    if (s.png) SDL_DestroyTexture(s.png);
    for (Sized& z : s.sizes) SDL_DestroyTexture(z.tex);
  }
  if (white_) SDL_DestroyTexture(white_);
}

int TextureCache::sizeStep(float px) {
  // Written as a negated comparison so that NaN also ends up at the smallest step.
  if (!(px > 8)) return 8;
  double b = 8;
  while (b < px) b *= 1.189207115;  // 2^(1/4)
  // For example, 100 pixels climbs past 90.5 to 107.6 and gives 108.
  return static_cast<int>(std::min(4096.0, std::ceil(b)));
}

// An entry is stored even when loading fails, which is what limits the log to one message per
// picture. The returned reference stays valid as more pictures are added, because map nodes do not
// move.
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
        // Shrinks both sides by one factor so that they fit an int and keep their proportions:
        // 2097152 x 1048576 becomes 1048576 x 524288.
        double scale = std::max(dw, dh) > kMaxSide ? kMaxSide / std::max(dw, dh) : 1.0;
        s.natW = std::max(1, static_cast<int>(std::lround(dw * scale)));
        s.natH = std::max(1, static_cast<int>(std::lround(dh * scale)));
        s.ok = true;
      } else {
        log("sprite " + std::string(path) + ": the SVG declares no size (width and height or viewBox)");
      }
    } else {
      // The last argument makes SDL_image close the stream, whether or not the load succeeds.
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
  // Keep the picture's proportions: the larger of the two needs decides the step.
  float need = std::max(std::fabs(pxW) / s.natW, std::fabs(pxH) / s.natH);
  // A 100 x 200 picture wanted at 50 x 150 needs a factor of 0.75, so 75 pixels of width are
  // stepped up to 77 and the height becomes 154.
  int w = sizeStep(need * s.natW);
  int h = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * s.natH / s.natW)));
  if (h > 4096) {  // a very tall picture: its height decides
    w = std::max(1, static_cast<int>(std::lround(4096.0 * s.natW / s.natH)));
    h = 4096;
  }
  // Comparing widths is enough, since the height is worked out from the width and the picture's
  // fixed proportions.
  for (const Sized& z : s.sizes)
    if (z.w == w) return z.tex;
  // The stream reads s.data in place without copying it, so the text must stay unchanged until the
  // stream is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(s.data.data(), static_cast<int>(s.data.size()));
  SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Texture* tex = surf ? SDL_CreateTextureFromSurface(renderer_, surf) : nullptr;
  if (surf) SDL_FreeSurface(surf);
  if (!tex) {
    log("sprite " + std::string(path) + ": cannot rasterise at " + std::to_string(w) + "x" + std::to_string(h));
    // This disables the picture at every size; textures already made for it remain in the list for
    // the destructor to free.
    s.ok = false;
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  ++rasters_;
  s.sizes.push_back({w, h, tex});
  return tex;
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
