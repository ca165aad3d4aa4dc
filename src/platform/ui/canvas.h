#pragma once
// The interface canvas and its rectangles, in reference-screen units (1080x1920, y up, origin at
// the bottom-left of the reference screen), drawn over the world and scaled to the window. The
// canvas covers the real screen: on a taller or wider window than 9:16 it reaches past the
// reference screen (see screen_fit.h), so objects anchored to its edges sit at the real edges
// while centred ones keep their place.
//
// A rectangle's pivot sits at the point between its anchors given by the pivot, moved by
// `anchoredPosition` (plus the transform's local x/y, which animations may use); its size is the
// span between the anchors plus `sizeDelta`. The transform's local scale scales the rectangle and
// everything under it about the pivot. Rotation is not applied to interface rectangles.
#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/render/screen_fit.h"

namespace sb {

class Canvas;

// Placement of one interface object: canvas point = origin + scale * local point; the object's
// rectangle in local units is [rmin, rmax] (the pivot is the local origin).
struct UINode {
  Vec2 origin{kHalfW, kHalfH};
  Vec2 scale{1, 1};
  Vec2 rmin{-kHalfW, -kHalfH}, rmax{kHalfW, kHalfH};
  static constexpr float kHalfW = 540, kHalfH = 960;

  Vec2 toCanvas(Vec2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
  Vec2 toLocal(Vec2 canvas) const {
    return {scale.x != 0 ? (canvas.x - origin.x) / scale.x : 0, scale.y != 0 ? (canvas.y - origin.y) / scale.y : 0};
  }
  // The rectangle in canvas units (min corner, max corner).
  void canvasRect(Vec2& lo, Vec2& hi) const;
  Vec2 size() const { return rmax - rmin; }
  // The reference screen alone (a window of the reference shape).
  static UINode referenceRoot() { return {}; }
  // The canvas of a window: the reference screen extended to the real screen edges.
  static UINode canvasRoot(const ScreenFit& fit);
  static UINode canvasRoot(const Engine& e);
};

class RectTransform : public Component {
  SB_COMPONENT(RectTransform, Component)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Placement now (walks up to the canvas). An object outside any canvas is placed on the
  // reference screen as if it were the canvas.
  UINode node() const;
  // Size of the rectangle in its own units.
  Vec2 rectSize() const { UINode n = node(); return n.size(); }
  // The point of this rectangle (relative to its pivot, in its own units) under a screen point;
  // false when the point is off the screen.
  bool screenPointToLocalPoint(Vec2 screen, Vec2& local) const;
  // Stretches the rectangle over its parent.
  void stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, RectTransform, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
  }
};

// Root of an interface tree: covers the reference screen; its children are laid out on it.
// Canvases draw after the world in object-tree order (a later sibling draws on top).
// A root canvas with a `sortingOrder` above 0 is an overlay: it draws (and takes presses) above
// every other canvas whatever the object order, higher orders on top (the ad layer, the host's
// stand-in ads).
class Canvas : public Component {
  SB_COMPONENT(Canvas, Component)
 public:
  int sortingOrder = 0;
  // The canvas point under a screen point, relative to the canvas centre.
  bool screenPointToLocalPoint(Vec2 screen, Vec2& local) const;
  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Canvas, sortingOrder);
  }
};

// Placement of a child given its parent's placement.
UINode layoutChild(const UINode& parent, const GameObject& child);
// Placement of an object by walking up to its canvas.
UINode layoutOf(const GameObject& obj);
// The screen point of a canvas point and back, for the engine's screen size.
Vec2 canvasToScreen(const Engine& e, Vec2 canvasPoint);
Vec2 screenToCanvas(const Engine& e, Vec2 screenPoint);

}  // namespace sb
