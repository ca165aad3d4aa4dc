/*
 * Works out where interface objects sit on the canvas and converts points between screen and
 * canvas. layoutOf() climbs from an object to its canvas or topmost ancestor, then layoutChild()
 * places each level from its parent's result on the way back. Nothing is cached: each query
 * repeats the climb with the current transforms and screen size.
 */
#include "platform/ui/canvas.h"

#include "platform/engine.h"
#include "platform/render/screen_fit.h"

namespace sb {

SB_DEFINE_COMPONENT(RectTransform)
SB_DEFINE_COMPONENT(Canvas)

void UINode::canvasRect(Vec2& lo, Vec2& hi) const {
  // A negative scale swaps the corners, so they are sorted per axis: origin 540, scale -1 and
  // local -50..50 give 590 and 490, returned as 490..590.
  Vec2 a = toCanvas(rmin), b = toCanvas(rmax);
  lo = {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  hi = {a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
}

UINode UINode::canvasRoot(const ScreenFit& fit) {
  UINode n;
  Vec2 lo = fit.visibleMin(), hi = fit.visibleMax();
  // The origin stays at the reference centre; only the extents grow with the window, so centred
  // children don't move.
  n.rmin = lo - n.origin;
  n.rmax = hi - n.origin;
  return n;
}

UINode UINode::canvasRoot(const Engine& e) {
  return canvasRoot(ScreenFit::forScreen(e.screenWidth(), e.screenHeight()));
}

UINode layoutChild(const UINode& parent, const GameObject& child) {
  UINode n;
  const Transform& t = child.transform();
  Vec2 psize = parent.size();
  Vec2 pivotLocal;
  if (const RectTransform* rt = child.getComponent<RectTransform>()) {
    // Example: under a parent spanning x -540..540, anchors and pivot at x 1 with sizeDelta.x 100
    // put the pivot at 540 and the rectangle at -100..0 from it, flush with the right edge.
    Vec2 aMin{parent.rmin.x + rt->anchorMin.x * psize.x, parent.rmin.y + rt->anchorMin.y * psize.y};
    Vec2 aMax{parent.rmin.x + rt->anchorMax.x * psize.x, parent.rmin.y + rt->anchorMax.y * psize.y};
    Vec2 size = (aMax - aMin) + rt->sizeDelta;
    Vec2 ref{aMin.x + (aMax.x - aMin.x) * rt->pivot.x, aMin.y + (aMax.y - aMin.y) * rt->pivot.y};
    pivotLocal = ref + rt->anchoredPosition + t.localPosition().xy();
    n.rmin = {-rt->pivot.x * size.x, -rt->pivot.y * size.y};
    n.rmax = {(1 - rt->pivot.x) * size.x, (1 - rt->pivot.y) * size.y};
  } else {
    // A plain container covers its parent, centred.
    pivotLocal = (parent.rmin + parent.rmax) * 0.5f + t.localPosition().xy();
    n.rmin = psize * -0.5f;
    n.rmax = psize * 0.5f;
  }
  // The pivot is in parent units, so only the parent's scale moves it; the child's own scale acts
  // about the pivot.
  n.origin = parent.toCanvas(pivotLocal);
  n.scale = {parent.scale.x * t.localScale().x, parent.scale.y * t.localScale().y};
  return n;
}

UINode layoutOf(const GameObject& obj) {
  // A Canvas ends the climb even when it has a parent, so its own transform and its ancestors'
  // play no part.
  if (obj.getComponent<Canvas>() || !obj.parent()) return UINode::canvasRoot(obj.engine());
  return layoutChild(layoutOf(*obj.parent()), obj);
}

UINode RectTransform::node() const { return layoutOf(gameObject()); }

Vec2 canvasToScreen(const Engine& e, Vec2 p) {
  return ScreenFit::forScreen(e.screenWidth(), e.screenHeight()).refToScreen(p);
}

Vec2 screenToCanvas(const Engine& e, Vec2 p) {
  return ScreenFit::forScreen(e.screenWidth(), e.screenHeight()).screenToRef(p);
}

namespace {
bool onScreen(const Engine& e, Vec2 s) {
  return s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(e.screenWidth()) && s.y <= static_cast<float>(e.screenHeight());
}
}  // namespace

bool RectTransform::screenPointToLocalPoint(Vec2 screen, Vec2& local) const {
  Vec2 c = screenToCanvas(engine(), screen);
  // Written even when the result is false, so callers can still follow a point beyond the screen
  // edge.
  local = node().toLocal(c);
  return onScreen(engine(), screen);
}

bool Canvas::screenPointToLocalPoint(Vec2 screen, Vec2& local) const {
  Vec2 c = screenToCanvas(engine(), screen);
  local = UINode::canvasRoot(engine()).toLocal(c);
  return onScreen(engine(), screen);
}

}  // namespace sb
