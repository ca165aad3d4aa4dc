#pragma once
// An input surface (usually stretched over the whole screen): it takes drags and presses that no
// widget above it takes, and reports them with the pointer's screen position (window pixels,
// y up), ready for Camera::screenToWorldPoint.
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
  void pointerDown(const PointerEventData& e) override { fire(down_, e); }
  void pointerUp(const PointerEventData& e) override { fire(up_, e); }
  void beginDrag(const PointerEventData& e) override { fire(begin_, e); }
  void drag(const PointerEventData& e) override { fire(drag_, e); }
  void endDrag(const PointerEventData& e) override { fire(end_, e); }

  template <class T>
  static void reflect(T&) {}

 private:
  void fire(const std::vector<Handler>& hs, const PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    for (size_t i = 0, n = hs.size(); i < n && i < hs.size(); ++i) hs[i](e.screenPosition);
  }
  std::vector<Handler> begin_, drag_, end_, down_, up_;
};

}  // namespace sb
