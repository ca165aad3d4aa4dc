#pragma once
// Walks the interface trees in drawing order: every canvas in object-tree order, each object
// before its children, later siblings after earlier ones (so later ones draw on top).
#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"

namespace sb {

namespace detail {
template <class F>
void walkUINode(GameObject& o, const UINode& n, Vec2 clipLo, Vec2 clipHi, F& visit) {
  visit(o, n, clipLo, clipHi);
  if (const ScrollView* sv = o.getComponent<ScrollView>(); sv && sv->clipContent && sv->enabled()) {
    Vec2 lo, hi;
    n.canvasRect(lo, hi);
    clipLo = {lo.x > clipLo.x ? lo.x : clipLo.x, lo.y > clipLo.y ? lo.y : clipLo.y};
    clipHi = {hi.x < clipHi.x ? hi.x : clipHi.x, hi.y < clipHi.y ? hi.y : clipHi.y};
  }
  for (GameObject* ch : o.children())
    if (ch->activeInHierarchy()) walkUINode(*ch, layoutChild(n, *ch), clipLo, clipHi, visit);
}

template <class F, class G>
void findCanvases(GameObject& o, F& visitUI, G& visitWorld) {
  if (!o.activeInHierarchy()) return;
  if (const Canvas* c = o.getComponent<Canvas>(); c && c->enabled()) {
    UINode root = UINode::canvasRoot(o.engine());
    Vec2 lo, hi;
    root.canvasRect(lo, hi);
    walkUINode(o, root, lo, hi, visitUI);
    return;
  }
  visitWorld(o);
  for (GameObject* ch : o.children()) findCanvases(*ch, visitUI, visitWorld);
}
template <class G>
void walkWorldNode(GameObject& o, G& visit) {
  if (!o.activeInHierarchy()) return;
  if (const Canvas* c = o.getComponent<Canvas>(); c && c->enabled()) return;
  visit(o);
  for (GameObject* ch : o.children()) walkWorldNode(*ch, visit);
}
}  // namespace detail

// visit(GameObject&) for every active object outside the canvases, in object-tree order.
template <class G>
void walkWorld(const Engine& e, G&& visit) {
  for (GameObject* root : e.roots()) detail::walkWorldNode(*root, visit);
}

// visitUI(GameObject&, const UINode&, Vec2 clipLo, Vec2 clipHi) for interface objects;
// visitWorld(GameObject&) for every active object outside the canvases.
// Overlay roots (a root canvas with sortingOrder > 0) come last, by increasing order.
inline int overlayOrder(const GameObject& root) {
  const Canvas* c = root.getComponent<Canvas>();
  return c && c->enabled() ? c->sortingOrder : 0;
}

template <class F, class G>
void walkScene(const Engine& e, F&& visitUI, G&& visitWorld) {
  bool overlays = false;
  for (GameObject* root : e.roots()) {
    if (overlayOrder(*root) > 0) overlays = true;
    else detail::findCanvases(*root, visitUI, visitWorld);
  }
  if (!overlays) return;
  // Few overlays: one pass per distinct order, no sorting buffer.
  int done = 0;
  for (;;) {
    int next = 0;
    for (GameObject* root : e.roots()) {
      int o = overlayOrder(*root);
      if (o > done && (next == 0 || o < next)) next = o;
    }
    if (next == 0) return;
    for (GameObject* root : e.roots())
      if (overlayOrder(*root) == next) detail::findCanvases(*root, visitUI, visitWorld);
    done = next;
  }
}

template <class F>
void walkInterface(const Engine& e, F&& visitUI) {
  auto none = [](GameObject&) {};
  walkScene(e, visitUI, none);
}

}  // namespace sb
