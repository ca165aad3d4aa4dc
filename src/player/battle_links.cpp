#include "player/battle_links.h"

#include "battle/ui_plane.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "player/player.h"

namespace battle_links {

sb::GameObject* contactObject(sb::Collider2D& other) {
  return &other.gameObject();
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
  if (const sb::Camera* cam = sb::Camera::main(engine)) return cam->screenCornerWorld();
  const sb::CameraView view = sb::Camera::defaultView(engine);
  const sb::Vec3 corner = view.screenToWorld({static_cast<float>(engine.screenWidth()),
                                              static_cast<float>(engine.screenHeight()), 0});
  return {corner.x, corner.y};
}

}  // namespace battle_links
