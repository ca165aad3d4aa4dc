#include "player/battle_links.h"

#include "battle/ui_plane.h"
#include "platform/engine.h"
#include "player/player.h"

namespace battle_links {

sb::GameObject* contactObject(sb::Collider2D& other) {
  (void)other;
  return nullptr;  // physics contacts arrive with the physics system
}

Player* playerOfHitBox(sb::GameObject& hitBox) {
  return hitBox.parent() ? hitBox.parent()->getComponent<Player>() : nullptr;
}

void hitEnemy(sb::GameObject& enemy, sb::Vec3 postion, float buttlePower) {
  (void)enemy;  // Enemydamage, once the enemy side is in
  (void)postion;
  (void)buttlePower;
}

void gameFail(sb::Engine& engine) {
  if (auto* hud = engine.findObjectOfType<UI_plane>()) hud->GameFail();
}

void openEventUI(sb::Engine& engine, const std::vector<int>* list) {
  if (auto* hud = engine.findObjectOfType<UI_plane>()) hud->OpenEventUI(list);
}

void setCanGenerate(sb::Engine& engine, bool on) {
  (void)engine;  // the wave controller's switch, once it is in
  (void)on;
}

void showPlayerDamage(sb::Engine& engine, sb::Vec3 world, int damage) {
  (void)engine;
  (void)world;
  (void)damage;
}

sb::Vec2 screenCornerWorld(sb::Engine& engine) {
  (void)engine;
  return {5.0f * 1080.0f / 1920.0f, 5.0f};
}

}  // namespace battle_links
