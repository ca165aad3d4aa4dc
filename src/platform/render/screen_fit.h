#pragma once
// The game is laid out for a 1080x1920 portrait reference screen. A window of another size shows
// that reference screen whole, scaled to fit and centred; the spare room on two sides (a taller
// or a wider phone) is not barred off: the world view and the interface canvas extend over it to
// the real screen edges, so the play field is the same on every shape and the background, the
// ground and edge-anchored interface reach the edges.
//
// Screen points are window pixels with the origin at the bottom-left corner and y up; reference
// points use the same orientation in reference pixels (the interface canvas space, where the
// reference screen is [0, 1080] x [0, 1920] and the visible screen is [visibleMin, visibleMax]).
#include "platform/math.h"

namespace sb {

constexpr float kRefWidth = 1080.0f;
constexpr float kRefHeight = 1920.0f;

struct ScreenFit {
  float scale = 1;    // window pixels per reference pixel
  float offsetX = 0;  // window pixels left of the reference screen
  float offsetY = 0;  // window pixels below the reference screen
  int screenW = 1080, screenH = 1920;

  static ScreenFit forScreen(int w, int h) {
    ScreenFit f;
    f.screenW = w;
    f.screenH = h;
    float sx = w / kRefWidth, sy = h / kRefHeight;
    f.scale = sx < sy ? sx : sy;
    if (f.scale <= 0) f.scale = 1;
    f.offsetX = (w - kRefWidth * f.scale) * 0.5f;
    f.offsetY = (h - kRefHeight * f.scale) * 0.5f;
    return f;
  }
  Vec2 refToScreen(Vec2 r) const { return {offsetX + r.x * scale, offsetY + r.y * scale}; }
  Vec2 screenToRef(Vec2 s) const { return {(s.x - offsetX) / scale, (s.y - offsetY) / scale}; }
  // Reference pixels with y down (the automation driver's drag coordinates) to a screen point.
  Vec2 refTopDownToScreen(Vec2 r) const { return refToScreen({r.x, kRefHeight - r.y}); }
  // The real screen's corners in reference pixels (the reference screen when the shapes match).
  Vec2 visibleMin() const { return {-offsetX / scale, -offsetY / scale}; }
  Vec2 visibleMax() const { return {kRefWidth + offsetX / scale, kRefHeight + offsetY / scale}; }
};

}  // namespace sb
