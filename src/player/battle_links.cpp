/*
 * Finds the receiving component afresh on each call, either near the given object or by searching
 * the engine, and passes the call on. Nothing is cached, so callers need no set-up order. Where
 * the receiver is absent, actions do nothing and the ship lookups return null.
 */
#include "player/battle_links.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/game_level.h"
#include "battle/ui_plane.h"
#include "enemies/damage_item.h"
#include "enemies/damage_numbers.h"
#include "enemies/enemy.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "player/player.h"

namespace battle_links {

sb::GameObject* contactObject(sb::Collider2D& other) {
  return &other.gameObject();
}

Player* playerOfHitBox(sb::GameObject& hitBox) {
  // Looks at the direct parent only, so a hit box without one, or nested deeper, yields null.
  return hitBox.parent() ? hitBox.parent()->getComponent<Player>() : nullptr;
}

Player* ship(sb::Engine& engine, sb::GameObject& self) {
  // A caller outside the ship's own tree falls through to the search.
  if (Player* p = self.root()->getComponent<Player>()) return p;
  return engine.findObjectOfType<Player>();
}

void hitEnemy(sb::GameObject& enemy, sb::Vec3 postion, float buttlePower) {
  if (auto* e = enemy.getComponent<Enemy>()) e->Enemydamage(postion, buttlePower);
}

void gameFail(sb::Engine& engine) {
  if (auto* hud = engine.findObjectOfType<UI_plane>()) hud->GameFail();
}

void openEventUI(sb::Engine& engine, const std::vector<int>* list) {
  if (auto* hud = engine.findObjectOfType<UI_plane>()) hud->OpenEventUI(list);
}

void setCanGenerate(sb::Engine& engine, bool on) {
  if (auto* level = engine.findObjectOfType<GameLevel>()) level->isCanGenerate = on;
}

void showPlayerDamage(sb::Engine& engine, sb::Vec3 world, int damage) {
  UI_plane* hud = engine.findObjectOfType<UI_plane>();
  if (!hud) return;
  // Damage taken shows in the "hurt" digits; a HUD without that template uses the ordinary one.
  const sb::Prefab& tpl = !hud->HurtDamageNum.empty() ? hud->HurtDamageNum : hud->DamageNum;
  // Both templates are empty, so there is nothing to show.
  if (tpl.empty()) return;
  DamageNumbers::on(hud->gameObject()).Show(tpl.path, hud->WorldToCanvasPoint(world), damage);
}

sb::Vec2 screenCornerWorld(sb::Engine& engine) {
  if (const sb::Camera* cam = sb::Camera::main(engine)) return cam->screenCornerWorld();
  // No camera: the default view's play-field corner.
  const sb::CameraView view = sb::Camera::defaultView(engine);
  // Centre plus half extents: a centre of (0, 1) with halves 3 and 5 gives (3, 6).
  return {view.centre.x + view.halfWidth(), view.centre.y + view.halfHeight()};
}

}  // namespace battle_links
