#pragma once
// The game is laid out for a 1080x1920 portrait reference screen. A window of another size shows
// it scaled to fit, centred, with bars on the two spare sides (letterboxing).
//
// Screen points are window pixels with the origin at the bottom-left corner and y up; reference
// points use the same orientation in reference pixels (the interface canvas space).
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
};

}  // namespace sb
