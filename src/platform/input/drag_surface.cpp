/*
 * Empties all five handler lists at once, leaving the surface without listeners.
 */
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

}  // namespace sb
