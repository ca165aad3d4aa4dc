/*
 * Keeps an object's RectTransform on the visible screen less a margin per side. apply() compares
 * the screen size and insets revision with those it last used, and only on a difference asks
 * margins() for the four sides and rewrites the rect.
 */
#include "platform/ui/safe_area.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render/screen_fit.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen_insets.h"

namespace sb {

SB_DEFINE_COMPONENT(SafeArea)

void SafeArea::margins(float& t, float& b, float& l, float& r) const {
  ScreenFit fit = ScreenFit::forScreen(engine().screenWidth(), engine().screenHeight());
  Vec2 lo = fit.visibleMin(), hi = fit.visibleMax();
  // The inner max keeps the clamp's upper bound from going negative: 80 wanted with 50 spare gives
  // 50, with none spare 0.
  auto take = [](float want, float spare) { return std::clamp(want, 0.0f, std::max(0.0f, spare)); };
  t = take(top, hi.y - kRefHeight);
  b = take(bottom, -lo.y);
  l = take(left, -lo.x);
  r = take(right, hi.x - kRefWidth);
  if (const ScreenInsets* insets = ScreenInsets::find(engine())) {
    EdgeInsets cut = insets->reference(engine().screenWidth(), engine().screenHeight());
    t = std::max(t, cut.top);
    b = std::max(b, cut.bottom);
    l = std::max(l, cut.left);
    r = std::max(r, cut.right);
  }
}

void SafeArea::apply() {
  int w = engine().screenWidth(), h = engine().screenHeight();
  const ScreenInsets* insets = ScreenInsets::find(engine());
  // The added 1 tells insets at revision 0 from no insets at all.
  const uint32_t rev = insets ? insets->revision() + 1 : 0;
  if (w == appliedW_ && h == appliedH_ && rev == appliedInsets_) return;
  appliedInsets_ = rev;
  RectTransform* rt = gameObject().getComponent<RectTransform>();
  if (!rt) rt = gameObject().addComponent<RectTransform>();
  appliedW_ = w;
  appliedH_ = h;
  float t, b, l, r;
  margins(t, b, l, r);
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 0.5f};
  // Top 80 and bottom 40 shrink the height by 120 and move the centre down 20.
  rt->sizeDelta = {-(l + r), -(t + b)};
  rt->anchoredPosition = {(l - r) * 0.5f, (b - t) * 0.5f};
}

}  // namespace sb
