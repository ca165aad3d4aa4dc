/*
 * Draws an engine's frame with SDL, either into a window or into a surface in memory. With a
 * window, endFrame draws and presents; off screen, nothing is drawn until renderToSurface or
 * screenshot asks. Both ways lead through drawFrame, which readies the target, computes the fit
 * and then paints background, world, interface and simulated cut-out over one another. The fit,
 * target size and last clip are shared members set there, so the drawing methods depend on it
 * having run first. World and canvas count y upwards and SDL downwards, hence the many
 * subtractions from targetH_.
 */
#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/label_cache.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/ui/graphic.h"
#include "platform/ui/screen_insets.h"
#include "platform/ui/ui_walk.h"

namespace sb {

namespace {
SDL_Color sdlColor(Color c) {
  // Adding 0.5 before the cast rounds to the nearest step: 0.05 gives 12.75 and becomes 13, not
  // 12.
  auto b = [](float v) { return static_cast<Uint8>(clampf(v, 0, 1) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
// SDL keeps the modulation on the texture itself, so a copy made without setting it again would
// show the tint of the previous user of that texture.
void tintTexture(SDL_Texture* t, Color c) {
  SDL_Color k = sdlColor(c);
  SDL_SetTextureColorMod(t, k.r, k.g, k.b);
  SDL_SetTextureAlphaMod(t, k.a);
}
}  // namespace

// The renderer owns the window from the moment it is stored. When no SDL renderer can be made, the
// throw destroys r and with it the window, so the caller must not destroy it again.
std::unique_ptr<Renderer> Renderer::forWindow(SDL_Window* window, Resources& resources) {
  std::unique_ptr<Renderer> r(new Renderer(resources));
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  r->window_ = window;
  r->sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r->sdl_) r->sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r->sdl_) throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(r->sdl_, SDL_BLENDMODE_BLEND);
  r->textures_ = std::make_unique<TextureCache>(r->sdl_, resources);
  r->labels_ = std::make_unique<LabelCache>(r->sdl_, resources);
  return r;
}

// Creates no SDL objects yet; ensureTarget makes the surface, its renderer and the caches at the
// first draw.
std::unique_ptr<Renderer> Renderer::offscreen(Resources& resources) {
  return std::unique_ptr<Renderer>(new Renderer(resources));
}

Renderer::Renderer(Resources& r) : resources_(r) {}
Renderer::~Renderer() { releaseTarget(); }

// The order matters: the caches work with textures of sdl_, so they go before it, and sdl_ goes
// before the surface or window it draws into. Each pointer is cleared, so ensureTarget can rebuild
// afterwards and the destructor can run this again.
void Renderer::releaseTarget() {
  labels_.reset();
  textures_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  sdl_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

// Makes the target ready and sets targetW_ and targetH_ to its size in pixels. A window is asked
// every time, as it may have been resized. An off-screen surface is rebuilt when the engine's
// screen size changes, which also discards both caches. After a failure sdl_ is null, so the next
// call tries again.
bool Renderer::ensureTarget(Engine& engine) {
  if (window_) {
    SDL_GetRendererOutputSize(sdl_, &targetW_, &targetH_);
    return true;
  }
  int w = std::max(1, engine.screenWidth()), h = std::max(1, engine.screenHeight());
  if (sdl_ && w == targetW_ && h == targetH_) return true;
  releaseTarget();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) return false;
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    log(std::string("off-screen drawing is not available: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  targetW_ = w;
  targetH_ = h;
  textures_ = std::make_unique<TextureCache>(sdl_, resources_);
  labels_ = std::make_unique<LabelCache>(sdl_, resources_);
  return true;
}

void Renderer::endFrame(Engine& engine) {
  if (!window_) return;
  drawFrame(engine);
  SDL_RenderPresent(sdl_);
}

// Drops the cached pictures of the object's labels. Off screen there is no label cache before the
// first draw. The key holds the id's index in the upper 32 bits and its generation below: index 5,
// generation 2 gives 0x500000002.
void Renderer::objectDestroyed(GameObject& obj) {
  if (!labels_) return;
  for (auto& c : obj.components())
    if (dynamic_cast<Text*>(c.get())) labels_->forget((static_cast<uint64_t>(c->id().index) << 32) | c->id().generation);
}

// Takes a box in reference units, y up. Edges round outwards so that partly covered pixels are
// kept: at scale 0.5, no offset and a target 960 high, y from 100.5 to 200 becomes rows 860 to
// 910. The same box as last time is not sent to SDL again, so code that changes the clip directly
// must also reset clip_.
void Renderer::setClip(float loX, float loY, float hiX, float hiY) {
  int x0 = static_cast<int>(std::floor(fitX_ + loX * fitScale_));
  int x1 = static_cast<int>(std::ceil(fitX_ + hiX * fitScale_));
  int y0 = static_cast<int>(std::floor(targetH_ - (fitY_ + hiY * fitScale_)));
  int y1 = static_cast<int>(std::ceil(targetH_ - (fitY_ + loY * fitScale_)));
  if (x0 == clip_[0] && y0 == clip_[1] && x1 == clip_[2] && y1 == clip_[3]) return;
  clip_[0] = x0;
  clip_[1] = y0;
  clip_[2] = x1;
  clip_[3] = y1;
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(sdl_, &r);
}

void Renderer::drawFrame(Engine& engine) {
  if (!ensureTarget(engine)) return;
  stats_ = {};
  ScreenFit fit = ScreenFit::forScreen(targetW_, targetH_);
  fitScale_ = fit.scale;
  fitX_ = fit.offsetX;
  fitY_ = fit.offsetY;
  SDL_RenderSetClipRect(sdl_, nullptr);
  // The remembered clip no longer matches SDL's, so it is set to a value that makes the next
  // setClip go through.
  clip_[0] = clip_[1] = clip_[2] = clip_[3] = -1;
  // One fill of the whole target with the camera's background; the world and the canvas then
  // reach every edge (no bars on a window of another shape than the reference screen).
  Camera* cam = Camera::main(engine);
  SDL_Color bg = sdlColor(cam ? cam->backgroundColor : Color{0.05f, 0.06f, 0.12f, 1});
  // The fill is opaque whatever alpha the camera's background has.
  SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(sdl_);
  drawWorld(engine);
  drawInterface(engine);
  drawSimulatedCutout(engine);
}

// The desktop's stand-in for a phone's cut-out: what the display cannot show, drawn black.
void Renderer::drawSimulatedCutout(Engine& engine) {
  const ScreenInsets* insets = ScreenInsets::find(engine);
  if (!insets || !insets->simulated()) return;
  EdgeInsets cut = insets->reference(targetW_, targetH_);
  if (!cut.any()) return;
  // The clip of the last interface object is still in force here and would cut the bands.
  SDL_RenderSetClipRect(sdl_, nullptr);
  clip_[0] = clip_[1] = clip_[2] = clip_[3] = -1;
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  const float px = fitScale_;
  const int w = targetW_, h = targetH_;
  // Top, right, bottom and left, in SDL's y-down pixels. The insets are in reference units, so a
  // top inset of 80 at scale 0.5 blackens 40 rows.
  const SDL_Rect bands[4] = {
      {0, 0, w, static_cast<int>(std::lround(cut.top * px))},
      {w - static_cast<int>(std::lround(cut.right * px)), 0, static_cast<int>(std::lround(cut.right * px)), h},
      {0, h - static_cast<int>(std::lround(cut.bottom * px)), w, static_cast<int>(std::lround(cut.bottom * px))},
      {0, 0, static_cast<int>(std::lround(cut.left * px)), h},
  };
  for (const SDL_Rect& r : bands)
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(sdl_, &r);
}

void Renderer::drawWorld(Engine& engine) {
  Camera* cam = Camera::main(engine);
  CameraView view = cam ? cam->view() : Camera::defaultView(engine);
  // The camera's view was fitted to the engine's screen size; drawing needs the fit of the actual
  // target, whose pixel size can differ.
  view.fit = ScreenFit::forScreen(targetW_, targetH_);
  Vec2 lo = view.fit.visibleMin(), hi = view.fit.visibleMax();
  setClip(lo.x, lo.y, hi.x, hi.y);

  world_.clear();
  // std::sort does not keep equal items in order, so the walk's sequence number breaks ties;
  // without it, overlapping sprites of one sorting order could swap places.
  uint32_t seq = 0;
  walkWorld(engine, [&](GameObject& o) {
    for (auto& c : o.components()) {
      if (!c->enabled()) continue;
      if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) world_.push_back({s->sortingOrder, seq++, s, false});
      else if (auto* l = dynamic_cast<LineRenderer*>(c.get())) world_.push_back({l->sortingOrder, seq++, l, true});
    }
  });
  std::sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });

  // Target pixels per world unit: at scale 0.5 and 0.01 units per reference pixel, one unit covers
  // 50 pixels.
  float pxPerUnit = fitScale_ / view.unitsPerRefPixel();
  for (const WorldItem& item : world_) {
    if (item.line) {
      auto* l = static_cast<LineRenderer*>(item.comp);
      Vec3 a = view.worldToScreen(l->worldStart()), b = view.worldToScreen(l->worldEnd());
      Vec2 pa{a.x, targetH_ - a.y}, pb{b.x, targetH_ - b.y};
      Vec2 d = (pb - pa).normalized();
      // A line whose ends coincide has no direction to widen across.
      if (d.sqrMagnitude() == 0) continue;
      Vec2 nrm{-d.y, d.x};
      // Half the width goes to each side of the line, along its normal, so 0.1 units at 50 pixels
      // per unit puts the corners 2.5 pixels out. The ends may differ in width and colour, and SDL
      // blends the colours between them.
      Vec2 wa = nrm * (l->startWidth * pxPerUnit * 0.5f), wb = nrm * (l->endWidth * pxPerUnit * 0.5f);
      SDL_Color ca = sdlColor(l->startColor), cb = sdlColor(l->endColor);
      SDL_Vertex v[4] = {{{pa.x + wa.x, pa.y + wa.y}, ca, {0, 0}},
                         {{pa.x - wa.x, pa.y - wa.y}, ca, {0, 0}},
                         {{pb.x - wb.x, pb.y - wb.y}, cb, {0, 0}},
                         {{pb.x + wb.x, pb.y + wb.y}, cb, {0, 0}}};
      static const int idx[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(sdl_, nullptr, v, 4, idx, 6);
      ++stats_.lines;
      continue;
    }
    auto* s = static_cast<SpriteRenderer*>(item.comp);
    if (s->sprite.empty() || s->color.a <= 0) continue;
    const Transform& t = s->transform();
    Vec3 sc = t.lossyScale();
    float wu = s->size.x, hu = s->size.y;
    // Without a full size the sprite takes its picture's own, at 100 pixels per unit: 256 pixels
    // make 2.56 units. One side that is not positive replaces both.
    if (wu <= 0 || hu <= 0) {
      int nw = 0, nh = 0;
      if (!textures_->naturalSize(s->sprite.path, nw, nh)) continue;
      wu = nw / 100.0f;
      hu = nh / 100.0f;
    }
    float w = wu * std::fabs(sc.x) * pxPerUnit, h = hu * std::fabs(sc.y) * pxPerUnit;
    if (w < 0.5f || h < 0.5f) continue;
    SDL_Texture* tex = textures_->get(s->sprite.path, w, h);
    if (!tex) continue;
    Vec3 p = view.worldToScreen(t.position());
    SDL_FRect dst{p.x - w * 0.5f, (targetH_ - p.y) - h * 0.5f, w, h};
    int flip = SDL_FLIP_NONE;
    // A negative scale mirrors as well, so together with flipX the two cancel out.
    if ((sc.x < 0) != s->flipX) flip |= SDL_FLIP_HORIZONTAL;
    if ((sc.y < 0) != s->flipY) flip |= SDL_FLIP_VERTICAL;
    tintTexture(tex, s->color);
    // SDL turns clockwise for positive angles, so the sign is reversed. The remainder below treats
    // whole turns such as 360 or 720 as no rotation and takes the plain copy.
    float angle = -t.rotation();
    if (flip == SDL_FLIP_NONE && std::fabs(std::remainder(angle, 360.0f)) < 0.01f)
      SDL_RenderCopyF(sdl_, tex, nullptr, &dst);
    else
      SDL_RenderCopyExF(sdl_, tex, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++stats_.sprites;
  }
}

void Renderer::drawInterface(Engine& engine) {
  walkInterface(engine, [&](GameObject& o, const UINode& n, Vec2 clo, Vec2 chi) {
    bool any = false;
    for (auto& c : o.components()) {
      if (!c->enabled()) continue;
      Component* p = c.get();
      if (dynamic_cast<Image*>(p) || dynamic_cast<Text*>(p)) {
        any = true;
        break;
      }
    }
    // Objects without an enabled picture or text leave the clip alone. For the rest the image goes
    // first, so that a text on the same object lies over it.
    if (!any) return;
    setClip(clo.x, clo.y, chi.x, chi.y);
    drawImage(o, n);
    drawText(o, n);
  });
}

void Renderer::drawImage(GameObject& o, const UINode& n) {
  Image* img = o.getComponent<Image>();
  if (!img || !img->enabled()) return;
  Color col = img->drawColor();
  if (col.a <= 0) return;
  Vec2 lo, hi;
  n.canvasRect(lo, hi);
  // SDL wants the top-left corner, which is the canvas's low x and high y.
  SDL_FRect dst{fitX_ + lo.x * fitScale_, targetH_ - (fitY_ + hi.y * fitScale_), (hi.x - lo.x) * fitScale_,
                (hi.y - lo.y) * fitScale_};
  if (dst.w < 0.5f || dst.h < 0.5f) return;
  int natW = 1, natH = 1;
  SDL_Texture* tex = img->sprite.empty() ? textures_->white()
                                         : textures_->get(img->sprite.path, dst.w, dst.h, &natW, &natH);
  if (!tex) return;
  if (img->preserveAspect && !img->sprite.empty() && natW > 0 && natH > 0) {
    // The smaller ratio fits the whole picture in the box and the rest is split evenly: 200x100 in
    // a 100x100 box gives 100x50, moved down by 25.
    float k = std::min(dst.w / natW, dst.h / natH);
    float w = natW * k, h = natH * k;
    dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
  }
  tintTexture(tex, col);
  ++stats_.images;
  float f = clampf(img->fillAmount, 0, 1);
  if (img->imageType != "Filled" || f >= 1) {
    SDL_RenderCopyF(sdl_, tex, nullptr, &dst);
    return;
  }
  if (f <= 0) return;
  int tw = 1, th = 1;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  if (img->fillMethod == "Horizontal" || img->fillMethod == "Vertical") {
    SDL_FRect d = dst;
    SDL_Rect src{0, 0, tw, th};
    // Source and destination shrink together, so the picture is uncovered rather than squeezed. At
    // a quarter fill, a 64-pixel texture in a box 200 wide shows 16 texels over 50 pixels; from
    // the right (origin 1) they start at texel 48 and 150 pixels in.
    if (img->fillMethod == "Horizontal") {
      d.w = dst.w * f;
      src.w = std::max(1, static_cast<int>(std::lround(tw * f)));
      if (img->fillOrigin == 1) {
        d.x = dst.x + dst.w - d.w;
        src.x = tw - src.w;
      }
    } else {
      d.h = dst.h * f;
      src.h = std::max(1, static_cast<int>(std::lround(th * f)));
      if (img->fillOrigin != 1) {  // from the bottom
        d.y = dst.y + dst.h - d.h;
        src.y = th - src.h;
      }
    }
    SDL_RenderCopyF(sdl_, tex, &src, &d);
    return;
  }
  // Radial360: a fan from the centre, clockwise from the origin side.
  static const Vec2 starts[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // screen y down: bottom, right, top, left
  Vec2 start = starts[std::clamp(img->fillOrigin, 0, 3)];
  Vec2 c{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f};
  float hw = dst.w * 0.5f, hh = dst.h * 0.5f;
  SDL_Color k{255, 255, 255, 255};
  constexpr int kMax = 65;
  SDL_Vertex v[kMax + 1];
  // More fill gets more segments, from 2 up to 64. The fan uses segs + 2 vertices, at most 66,
  // which is just what v holds; raise kMax rather than this count.
  int segs = std::max(2, static_cast<int>(std::ceil(f * (kMax - 1))));
  v[0] = {{c.x, c.y}, k, {0.5f, 0.5f}};
  // Each step turns the start direction by its share of the filled angle. From the bottom, a
  // quarter fill ends at (-1, 0), the left side.
  for (int i = 0; i <= segs; ++i) {
    float a = f * 2 * kPi * static_cast<float>(i) / static_cast<float>(segs);
    // Clockwise on screen (y down) is a positive rotation.
    Vec2 d{start.x * std::cos(a) - start.y * std::sin(a), start.x * std::sin(a) + start.y * std::cos(a)};
    // Distance along the ray to the vertical sides, then to the horizontal ones; the nearer hit
    // lies on the rectangle's edge. With half sizes 50 and 30, a 45 degree ray gets 70.7 and 42.4
    // and ends 30 across and 30 down. A ray parallel to a pair of sides gets a huge distance,
    // avoiding a division by zero.
    float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f;
    float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f;
    float tt = std::min(tx, ty);
    Vec2 p{c.x + d.x * tt, c.y + d.y * tt};
    v[i + 1] = {{p.x, p.y}, k, {(p.x - dst.x) / dst.w, (p.y - dst.y) / dst.h}};
  }
  int idx[3 * kMax];
  int ni = 0;
  // Each triangle joins the centre to two neighbouring edge points.
  for (int i = 1; i <= segs; ++i) {
    idx[ni++] = 0;
    idx[ni++] = i;
    idx[ni++] = i + 1;
  }
  SDL_RenderGeometry(sdl_, tex, v, segs + 2, idx, ni);
}

void Renderer::drawText(GameObject& o, const UINode& n) {
  Text* t = o.getComponent<Text>();
  if (!t || !t->enabled() || t->text.empty() || t->color.a <= 0) return;
  Vec2 lo, hi;
  n.canvasRect(lo, hi);
  float boxW = (hi.x - lo.x) * fitScale_, boxH = (hi.y - lo.y) * fitScale_;
  // The node's own scale counts too, so the label is rasterised at the size it is shown at and
  // copied without stretching.
  float pxPerUnit = fitScale_ * std::fabs(n.scale.y);
  if (pxPerUnit <= 0) return;
  const LabelImage& img = labels_->get(*t, pxPerUnit, static_cast<int>(boxW));
  if (!img.tex || img.w == 0) return;
  float left = fitX_ + lo.x * fitScale_, top = targetH_ - (fitY_ + hi.y * fitScale_);
  const std::string& a = t->alignment;
  // The alignment's ending picks the column and its beginning the row, falling back to left and
  // middle. A label 120 wide centred in a box of 200 starts 40 in; one larger than its box sticks
  // out evenly when centred.
  float x = a.ends_with("Right") ? left + boxW - img.w : a.ends_with("Center") ? left + (boxW - img.w) * 0.5f : left;
  float y = a.starts_with("Upper") ? top : a.starts_with("Lower") ? top + boxH - img.h : top + (boxH - img.h) * 0.5f;
  // Whole pixels keep the glyphs sharp, as the copy then maps texel to pixel.
  SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), img.w, img.h};
  SDL_RenderCopy(sdl_, img.tex, nullptr, &dst);
  ++stats_.labels;
}

// The surface stays the renderer's: the caller must not free it, the next draw overwrites it, and
// a change of screen size replaces it. With a window there is none, so the result is null.
SDL_Surface* Renderer::renderToSurface(Engine& engine) {
  if (window_) return nullptr;
  drawFrame(engine);
  // With batching on, draw calls may still be queued; the surface has the finished frame only
  // after the flush.
  if (sdl_) SDL_RenderFlush(sdl_);
  return surface_;
}

bool Renderer::screenshot(Engine& engine, const std::string& file, std::string* error) {
  SDL_Surface* shot = nullptr;
  bool own = false;
  if (window_) {
    // Drawn afresh and read back before any present, since the back buffer's contents are
    // undefined after one. This also sets the target size used for the copy.
    drawFrame(engine);
    shot = SDL_CreateRGBSurfaceWithFormat(0, targetW_, targetH_, 32, SDL_PIXELFORMAT_ARGB8888);
    own = true;
    if (shot && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
      SDL_FreeSurface(shot);
      shot = nullptr;
    }
  } else {
    shot = renderToSurface(engine);
  }
  if (!shot) {
    if (error) *error = std::string("cannot draw the frame: ") + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(shot, file.c_str());
  // Only the copy read from the window is freed here; the off-screen surface belongs to the
  // renderer.
  if (own) SDL_FreeSurface(shot);
  if (rc != 0) {
    if (error) *error = "cannot write " + file + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace sb
