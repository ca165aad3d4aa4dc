/*
 * Carries requests from code that holds only engine types to the concrete battle classes: HUD,
 * ship, enemies, wave level and spawners. hud() and waves() hand their objects out as plain
 * sb::Component pointers, and the functions that take such a pointer cast it back before use.
 * Others receive the engine and search for their target on each call. When the target is not
 * there, a command does nothing and ended() answers false.
 */
#include "battle/core/port.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/enemies/boss.h"
#include "battle/enemies/damage_item.h"
#include "battle/enemies/damage_numbers.h"
#include "battle/enemies/enemy.h"
#include "battle/enemies/enemy3003.h"
#include "battle/hud/ui_plane.h"
#include "battle/ship/player.h"
#include "battle/waves/battle_setup.h"
#include "battle/waves/enmeyfactory.h"
#include "battle/waves/game_level.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

int Plane_Gameclass::ATenemymount = 0;
int Plane_Gameclass::ATenemyboss = 1;

namespace battle_port {

namespace {

// The dynamic_cast gives null both for a null pointer and for a component of another type, so
// callers need one check. The const_cast lets ended(), which holds a const pointer, share this
// cast with the functions that change the HUD.
UI_plane* asHud(const sb::Component* c) { return const_cast<UI_plane*>(dynamic_cast<const UI_plane*>(c)); }

void showNumber(UI_plane& hud, const sb::Prefab& tpl, sb::Vec3 world, int value) {
  if (tpl.empty()) return;
  DamageNumbers::on(hud.gameObject()).Show(tpl.path, hud.WorldToCanvasPoint(world), value);
}

}  // namespace

sb::GameObject* contactObject(sb::Collider2D& other) {
  return &other.gameObject();
}

// Looks only at the direct parent, so the hit box must sit one level below the object that carries
// Player.
Player* playerOfHitBox(sb::GameObject& hitBox) {
  return hitBox.parent() ? hitBox.parent()->getComponent<Player>() : nullptr;
}

// The root of self comes first, so an object mounted on a ship finds that ship; a detached one
// falls back to a scene search, whose result may be null.
Player* ship(sb::Engine& engine, sb::GameObject& self) {
  if (Player* p = self.root()->getComponent<Player>()) return p;
  return engine.findObjectOfType<Player>();
}

void hitEnemy(sb::GameObject& enemy, sb::Vec3 postion, float buttlePower) {
  if (auto* e = enemy.getComponent<Enemy>()) e->Enemydamage(postion, buttlePower);
}

// nullopt keeps "not an enemy" apart from any real ObjID, zero included.
std::optional<int64_t> enemyObjID(const sb::GameObject& enemy) {
  if (const Enemy* e = enemy.getComponent<Enemy>()) return e->ObjID;
  return std::nullopt;
}

void bossBeamSwept(sb::GameObject& boss) {
  if (Enemy3003* b = boss.getComponent<Enemy3003>()) b->isSkill1Shoot = false;
}

sb::Component* hud(sb::Engine& engine, bool includeInactive) { return engine.firstOfType<UI_plane>(includeInactive); }

bool ended(const sb::Component* hud) {
  const UI_plane* h = asHud(hud);
  return h && h->ended();
}

void addGold(sb::Component* hud, int gold) {
  if (UI_plane* h = asHud(hud)) h->GetGoldCount += gold;
}

void countKill(sb::Component* hud) {
  // Kills that arrive after the battle has ended are not counted, whereas addGold has no such
  // check.
  if (UI_plane* h = asHud(hud); h && !h->ended()) ++h->killCount;
}

void showEnemyDamage(sb::Component* hud, sb::Vec3 world, int shown, bool crit) {
  if (UI_plane* h = asHud(hud)) showNumber(*h, crit ? h->CritDamageNum : h->DamageNum, world, shown);
}

void gameWin(sb::Component* hud) {
  if (UI_plane* h = asHud(hud)) h->GameWin();
}

void gameFail(sb::Engine& engine) {
  if (auto* hud = engine.findObjectOfType<UI_plane>()) hud->GameFail();
}

void openEventUI(sb::Engine& engine, const std::vector<int>* list) {
  if (auto* hud = engine.findObjectOfType<UI_plane>()) hud->OpenEventUI(list);
}

void showPlayerDamage(sb::Engine& engine, sb::Vec3 world, int damage) {
  UI_plane* hud = engine.findObjectOfType<UI_plane>();
  if (!hud) return;
  // Damage taken shows in the "hurt" digits; a HUD without that template uses the ordinary one.
  showNumber(*hud, !hud->HurtDamageNum.empty() ? hud->HurtDamageNum : hud->DamageNum, world, damage);
}

sb::Component* waves(sb::Engine& engine) { return engine.firstOfType<GameLevel>(); }

void reportKill(sb::Component* waves, int id) {
  if (auto* level = dynamic_cast<GameLevel*>(waves)) level->Kill(id);
}

void setCanGenerate(sb::Engine& engine, bool on) {
  if (auto* level = engine.findObjectOfType<GameLevel>()) level->isCanGenerate = on;
}

void playSetupVoice(sb::Engine& engine, const sb::ClipRef& clip) {
  if (const initMain_level* setup = engine.findObjectOfType<initMain_level>())
    if (sb::AudioSource* voice = setup->gameObject().getComponent<sb::AudioSource>()) {
      // The clip must be set before Play, and the source is looked up on the setup component's own
      // object.
      voice->clip = clip;
      voice->Play();
    }
}

void startNextBossCycle(sb::Engine& engine) {
  std::vector<Enmeyfactory*> spawners;
  engine.findObjectsOfType(spawners);
  for (Enmeyfactory* s : spawners) {
    // Only spawners in the Nothing state start a new cycle; one that is still busy is left alone.
    if (s->statetype != Enmeyfactory::Nothing) continue;
    sb::log("Boss come");
    s->newbosslaile();
  }
}

sb::Vec2 screenCornerWorld(sb::Engine& engine) {
  if (const sb::Camera* cam = sb::Camera::main(engine)) return cam->screenCornerWorld();
  // No camera: the default view's play-field corner.
  const sb::CameraView view = sb::Camera::defaultView(engine);
  // Centre plus half sizes: a view centred on (0, 0) with half sizes 3 and 5 gives (3, 5).
  return {view.centre.x + view.halfWidth(), view.centre.y + view.halfHeight()};
}

}  // namespace battle_port
