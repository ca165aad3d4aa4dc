/*
 * Gives the background tiles the selected level's picture and scrolls them down in an endless
 * loop.
 */
#include "battle/waves/game_ground.h"

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/render/sprite_renderer.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(GameGround)

void GameGround::Start() {
  const int level = GameManager::Instance ? GameManager::Instance->selectLevel : 0;
  const sb::SpriteRef picture{sb::format("Map/{0}", level)};
  for (const sb::ObjRef& tile : map) {
    if (sb::GameObject* o = tile.get())
      if (auto* r = o->getComponent<sb::SpriteRenderer>()) r->sprite = picture;
  }
}

void GameGround::Update() {
  const float step = engine().time().deltaTime * kScrollSpeed;
  const sb::Vec3 bottom{0, -200, 0};
  for (const sb::ObjRef& tile : map) {
    sb::GameObject* o = tile.get();
    if (!o) continue;
    sb::Vec3& p = o->transform().localPosition;
    // Adding the loop height, not setting a fixed top, keeps the overshoot and so the tile
    // spacing: with a threshold of -10, a tile at -10.1 re-enters at 9.9.
    if (p.y < endsence.y) p.y += kLoopHeight;
    sb::Vec3 d = bottom - p;
    float len = d.magnitude();
    p = len <= step || len == 0 ? bottom : p + d * (step / len);
  }
}
