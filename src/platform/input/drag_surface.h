#pragma once
// An input surface (usually stretched over the whole screen): it takes drags and presses that no
// widget above it takes, and reports them with the pointer's screen position (window pixels,
// y up), ready for Camera::screenToWorldPoint. It follows one pointer at a time: the first finger
// down owns it until that finger lifts, and a second finger meanwhile is ignored (a player
// touching the screen with another finger does not tear the ship's drag).
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/ui/pointer.h"

namespace sb {

class DragSurface : public Component, public PointerTarget {
  SB_COMPONENT(DragSurface, Component)
 public:
  using Handler = std::function<void(Vec2 screenPos)>;
  void onBeginDrag(Handler h) { begin_.push_back(std::move(h)); }
  void onDrag(Handler h) { drag_.push_back(std::move(h)); }
  void onEndDrag(Handler h) { end_.push_back(std::move(h)); }
  void onPointerDown(Handler h) { down_.push_back(std::move(h)); }
  void onPointerUp(Handler h) { up_.push_back(std::move(h)); }
  void removeAllHandlers();

  bool takesPress() const override { return true; }
  bool takesDrag() const override { return true; }
  void pointerDown(const PointerEventData& e) override;
  void pointerUp(const PointerEventData& e) override;
  void beginDrag(const PointerEventData& e) override;
  void drag(const PointerEventData& e) override;
  void endDrag(const PointerEventData& e) override;
  // The pointer that owns the surface, or -1.
  int owner() const { return owner_; }

  template <class T>
  static void reflect(T&) {}

 private:
  void fire(const std::vector<Handler>& hs, const PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    for (size_t i = 0, n = hs.size(); i < n && i < hs.size(); ++i) hs[i](e.screenPosition);
  }
  bool owns(const PointerEventData& e) const { return owner_ == e.pointerId; }
  std::vector<Handler> begin_, drag_, end_, down_, up_;
  int owner_ = -1;
  bool dragging_ = false;
};

}  // namespace sb
