#pragma once
// What interface components implement to receive pointer events from the input routing.
// Press, release and click go to the topmost widget under the pointer that takes presses; drag
// begin, move and end go to the topmost one that takes drags (searched from the object hit
// upwards through its parents).
#include "platform/math.h"

namespace sb {

struct PointerEventData {
  int pointerId = 0;
  Vec2 screenPosition;  // window pixels, y up
  Vec2 canvasPosition;  // reference units, y up
  Vec2 canvasDelta;     // since the previous move, reference units
  Vec2 pressCanvasPosition;
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual bool takesPress() const { return false; }
  virtual bool takesDrag() const { return false; }
  virtual void pointerDown(const PointerEventData&) {}
  virtual void pointerUp(const PointerEventData&) {}
  virtual void pointerClick(const PointerEventData&) {}
  virtual void beginDrag(const PointerEventData&) {}
  virtual void drag(const PointerEventData&) {}
  virtual void endDrag(const PointerEventData&) {}
};

}  // namespace sb
