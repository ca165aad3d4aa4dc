#include "battle/enemies/enemy.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "battle/core/battle_meter.h"
#include "battle/core/port.h"
#include "battle/enemies/blood.h"
#include "battle/enemies/damage_item.h"
#include "battle/enemies/damage_numbers.h"
#include "battle/ship/player.h"
#include "battle/shots/player_buttle13.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/ui/canvas.h"
#include "state/attributes.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(Enemy)

namespace {
// Equipment attributes read by enemies (positions in equipValue).
constexpr int kEliteBonus = equipIndex(ArmsAttributeId::EliteDamage);        // percent
constexpr int kBossBonus = equipIndex(ArmsAttributeId::BossDamage);          // percent
constexpr int kPoisonChance = equipIndex(ArmsAttributeId::PoisonChance);     // percent per kill
constexpr int kPoisonBigger = equipIndex(ArmsAttributeId::PoisonSize);       // switch
constexpr int kHealDropBonus = equipIndex(ArmsAttributeId::HeartDropChance); // percentage points

float equip(int i) { return equipAttr(i); }

constexpr float kLimitX = 4, kLimitY = 6;
bool outsideScreenBox(sb::Vec3 p) { return p.x < -kLimitX || p.x > kLimitX || p.y > kLimitY || p.y < -kLimitY; }

// The ship of a contact: the hit box is a child tagged "player", the Player sits on its parent.
Player* contactPlayer(sb::Collider2D& other) {
  sb::GameObject& o = other.gameObject();
  if (!o.compareTag("player") || !o.parent()) return nullptr;
  return o.parent()->getComponent<Player>();
}
}  // namespace

int enemyGoldAmount(float goldTimes, int32_t gold) {
  const float g = (goldTimes + 1) * static_cast<float>(gold);
  return static_cast<int>(std::nearbyint(static_cast<double>(g)));  // halves to the even neighbour
}

double enemyBaseDamage(float def, float buttlePower) {
  double f = 1.0 - static_cast<double>(def) / (2.0 * static_cast<double>(buttlePower));
  // The floor also catches a hit of no power (0 / 0), which would otherwise make hp NaN and the
  // enemy unkillable.
  if (!(f >= 0.1)) f = 0.1;
  return f * buttlePower + 1;
}

bool enemyCritHit(float critTimes, int roll) { return critTimes * 100 > static_cast<float>(roll); }

double enemyRankFactor(int32_t id, const std::vector<float>& ev) {
  auto at = [&](size_t i) { return i < ev.size() ? static_cast<double>(ev[i]) : 0.0; };
  if (id >= 3001) return 1 + at(kBossBonus) / 100;
  if (id >= 2001 && id <= 2999) return 1 + at(kEliteBonus) / 100;
  return 1;
}

bool Enemy::isDead() const { return dead_ || gameObject().destroyPending(); }

bool Enemy::beginDeath() {
  // An enemy already being removed (the battle ended and cleared the field) dies no more.
  if (dead_ || gameObject().destroyPending()) return false;
  dead_ = true;
  return true;
}

Player* Enemy::findPlayer() {
  if (!player) player = engine().firstOfType<Player>();
  return player.get();
}

sb::Component* Enemy::hud() {
  if (!hud_) hud_ = battle_port::hud(engine());
  return hud_.get();
}

void Enemy::Start() { findPlayer(); }

void Enemy::Update() {
  // The base kind steps `speed` per frame, not per second; but a paused battle (pause menu,
  // level-up choice: time scale 0) holds it still like everything else.
  if (engine().time().timeScale == 0) return;
  transform().translate({0, -speed, 0}, sb::Space::World);
  buttlelimit();
}

void Enemy::buttlelimit() {
  if (outsideScreenBox(transform().position())) engine().destroy(&gameObject());
}

void Enemy::OnTriggerEnter(sb::Collider2D& other) {
  if (isDead()) return;
  if (Player* p = contactPlayer(other)) p->Playerdamage(transform().position(), atk);
}

void Enemy::moveDownPerSecond() {
  transform().translate({0, -speed * engine().time().deltaTime, 0}, sb::Space::World);
}

void Enemy::wrapToTop() {
  if (outsideScreenBox(transform().position()))
    transform().setPosition({engine().random().range(-1.9f, 1.9f), 4.5f, 0});
}

void Enemy::Enemydamage(sb::Vec3 postion, float buttlePower) {
  (void)postion;
  // A hit that arrives after the death ran in this frame (the object goes at the end of it)
  // would pay experience and gold again and count a second kill.
  if (isDead()) return;
  sb::Engine& eng = engine();
  const sb::Vec3 pos = transform().position();
  eng.instantiate("EnemyHited/EnemyHited", {pos.x, pos.y, pos.z - 0.03f},
                  static_cast<float>(eng.random().range(0, 360)), &gameObject());

  double d = enemyBaseDamage(def, buttlePower);
  Player* p = findPlayer();
  const int r = eng.random().range(0, 100);
  const bool crit = p && enemyCritHit(p->critTimes, r);
  if (crit) d *= p->critDamgeTimes;
  if (GameManager* gm = GameManager::Instance) d *= enemyRankFactor(ID, gm->equipValue);
  hp = static_cast<float>(hp - d);
  if (BattleMeter* meter = BattleMeter::of(eng)) {
    const sb::Physics2D* physics = sb::Physics2D::of(eng);
    const sb::Component* source = physics ? physics->dispatching() : nullptr;
    meter->hit(source ? source->type().name : std::string("other"), d);
    if (hp < 0) meter->kill(ID);
  }

  showDamageNumber(d, crit);

  if (hp < 0) {
    EnemyDestory();
    rollPoisonCloud("PlayerBullet/PlayerButtle13", 0.5f * buttlePower);
  }
}

void Enemy::showDamageNumber(double damage, bool crit) {
  sb::Component* hud = this->hud();
  if (!hud) return;
  // Truncated towards zero; kept inside the int range so a huge hit cannot overflow.
  const double shown = std::clamp(std::trunc(damage), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
  battle_port::showEnemyDamage(hud, transform().position(), static_cast<int>(shown), crit);
}

void Enemy::EnemyDestory() {
  if (!beginDeath()) return;
  if (Player* p = findPlayer()) p->AddExp(static_cast<float>(exp));
  rollGold();
  rollBlood();
  destroyEffect(2);
  engine().destroy(&gameObject());
  reportKill();
}

void Enemy::regularDeath() {
  if (!beginDeath()) return;
  if (Player* p = findPlayer()) {
    p->AddExp(static_cast<float>(exp));
    rollGold();
    rollBlood();
    destroyEffect(1);
    reportKill();
  }
  engine().destroy(&gameObject());
}

void Enemy::rollGold() {
  // Once the battle has ended the result panel has counted its gold: a kill landing later pays
  // nothing, as the enemies cleared at the end pay nothing.
  if (battle_port::ended(hud())) return;
  const int r = engine().random().range(0, 100);
  if (!(goldOdds * 100 > static_cast<float>(r))) return;
  Player* p = player.get();
  const int g = enemyGoldAmount(p ? p->goldTimes : 0.0f, gold);
  battle_port::addGold(hud(), g);
  engine().instantiate("BOX/Gold", transform().position());
}

void Enemy::rollBlood() {
  const int r = engine().random().range(0, 100);
  if (!(bloodOdds * 100 + equip(kHealDropBonus) > static_cast<float>(r))) return;
  sb::GameObject* box = engine().instantiate("BOX/Blood", transform().position());
  if (Blood* b = box->getComponent<Blood>()) b->addValue = blood;
}

void Enemy::destroyEffect(float scale) {
  sb::GameObject* fx = engine().instantiate("EnemyDestory/EnemyDestory", transform().position());
  fx->transform().localScale = {scale, scale, 1};
}

void Enemy::reportKill() {
  battle_port::countKill(hud());
  if (!level_) level_ = battle_port::waves(engine());
  battle_port::reportKill(level_.get(), ID);
}

void Enemy::rollPoisonCloud(const char* path, float power) {
  const float chance = equip(kPoisonChance);
  if (chance == 0 || !(chance > static_cast<float>(engine().random().range(0, 100)))) return;
  sb::GameObject* cloud = engine().instantiate(path, transform().position());
  const float s = equip(kPoisonBigger) != 0 ? 0.75f : 0.5f;
  cloud->transform().localScale = {s, s, 1};
  if (sb::GameObject* shot = cloud->findChild("butlle")) {
    // The cloud belongs to the ship: it hurts enemies.
    if (PlayerButtle13* b = shot->getComponent<PlayerButtle13>()) {
      b->player = true;
      b->buttlePower = power;
    }
  }
}
