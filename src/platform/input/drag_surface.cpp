#include "platform/input/drag_surface.h"

namespace sb {

SB_DEFINE_COMPONENT(DragSurface)

void DragSurface::removeAllHandlers() {
  begin_.clear();
  drag_.clear();
  end_.clear();
  down_.clear();
  up_.clear();
}

void DragSurface::pointerDown(const PointerEventData& e) {
  if (owner_ != -1 && !owns(e)) return;
  owner_ = e.pointerId;
  dragging_ = false;
  fire(down_, e);
}

void DragSurface::pointerUp(const PointerEventData& e) {
  if (!owns(e)) return;
  fire(up_, e);
  if (!dragging_) owner_ = -1;  // a drag ends with endDrag, which follows
}

// A drag may start here without a press here (the press went to a widget on top).
void DragSurface::beginDrag(const PointerEventData& e) {
  if (owner_ != -1 && !owns(e)) return;
  owner_ = e.pointerId;
  dragging_ = true;
  fire(begin_, e);
}

void DragSurface::drag(const PointerEventData& e) {
  if (owns(e)) fire(drag_, e);
}

void DragSurface::endDrag(const PointerEventData& e) {
  if (!owns(e)) return;
  fire(end_, e);
  owner_ = -1;
  dragging_ = false;
}

}  // namespace sb
