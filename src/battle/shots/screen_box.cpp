/*
 * Derives a box centred on the world origin from one corner.
 */
#include "battle/shots/screen_box.h"

#include "battle/core/port.h"

ScreenBox ScreenBox::of(sb::Engine& engine) {
  const sb::Vec2 c = battle_port::screenCornerWorld(engine);
  // A corner at (3, 5) gives x from -3 to 3 and y from -5 to 5.
  return {-c.x, c.x, -c.y, c.y};
}
