/*
 * Builds the box by mirroring the screen's top-right corner about the origin.
 */
#include "projectiles/screen_box.h"

#include "player/battle_links.h"

ScreenBox ScreenBox::of(sb::Engine& engine) {
  const sb::Vec2 c = battle_links::screenCornerWorld(engine);
  return {-c.x, c.x, -c.y, c.y};
}
