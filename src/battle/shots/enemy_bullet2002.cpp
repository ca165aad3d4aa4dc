/*
 * Aims once at the ship in Start, then flies on and reflects at the screen edges stored there.
 * Update does not use the playfield limit, so without a hit the timer ends the flight.
 */
#include "battle/shots/enemy_bullet2002.h"

#include "battle/ship/player.h"
#include "battle/shots/enemy_kit.h"
#include "battle/shots/projectile_common.h"
#include "battle/shots/screen_box.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(EnemyBullet2002)

void EnemyBullet2002::Start() {
  const ScreenBox b = ScreenBox::of(engine());
  minX = b.minX, maxX = b.maxX, minY = b.minY, maxY = b.maxY;
  postionvalue = enemy_kit::aimAt(engine().firstOfType<Player>(), transform().position());
}

void EnemyBullet2002::Update() {
  sb::Engine& eng = engine();
  time += eng.time().deltaTime;
  if (time > kLife) {
    eng.destroy(&projectile::removable(gameObject()));
    return;
  }
  sb::Transform& t = transform();
  const sb::Vec3 p = t.position();
  if (p.x < minX) {
    // Put back on the edge before the flip; still outside next frame, it would flip again and
    // stick. One edge is handled per frame, so a corner takes two.
    t.setPosition({minX, p.y, 0});
    postionvalue.x = -postionvalue.x;
  } else if (p.x > maxX) {
    t.setPosition({maxX, p.y, 0});
    postionvalue.x = -postionvalue.x;
  } else if (p.y < minY) {
    t.setPosition({p.x, minY, 0});
    postionvalue.y = -postionvalue.y;
  } else if (p.y > maxY) {
    t.setPosition({p.x, maxY, 0});
    postionvalue.y = -postionvalue.y;
  }
  t.translate(postionvalue * (speed * eng.time().deltaTime), sb::Space::Self);
}
