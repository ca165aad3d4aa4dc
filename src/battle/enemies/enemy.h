#pragma once
// Enemy: the base of every enemy ship. It carries the ship's stats (written by whoever spawns it),
// flies it straight down, hurts the player's ship on contact and is the one damage entry point
// for every player projectile (Enemydamage). Below zero hit points it runs its death
// (EnemyDestory): experience, gold, a possible heal pickup, the explosion, the kill report.
//
// Kinds derive from it and replace Update / buttlelimit / OnTriggerEnter / EnemyDestory; they
// keep Enemydamage. A kind's death should start with beginDeath() so that it runs only once.
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/reflect.h"

class Player;
namespace sb { class Collider2D; }

class Enemy : public sb::Component {
  SB_COMPONENT(Enemy, sb::Component)
 public:
  int32_t ID = 0;         // model: 1001-1009 regular, 2001-2005 elite, above 3000 bosses
  int32_t exp = 0;        // experience given at death
  float goldOdds = 0;     // chance of a gold drop, 0..1
  int32_t gold = 0;       // gold of a drop before the ship's gold bonus
  float bloodOdds = 0;    // chance of a heal pickup, 0..1
  float blood = 0;        // heal of that pickup, percent of the ship's maximum life
  int64_t ObjID = 0;      // identity within the battle: spawn count + model x 10000
  float speed = 0.1f;     // world units per frame for this base kind (from the template)
  float hp = 100;
  float atk = 10;         // contact damage, and the power of the enemy's bullets
  float def = 0;
  int32_t moneymount = 20;
  sb::Ref<Player> player;

  // A hit of a player projectile (postion is where it hit; only the power counts).
  void Enemydamage(sb::Vec3 postion, float buttlePower);
  // The death of this kind; the base pays experience, gold and a heal roll, shows the explosion
  // (scale 2), destroys the enemy and reports the kill to the wave controller.
  virtual void EnemyDestory();
  // Screen limit: the base kind is removed, silently, once outside x [-4, 4], y [-6, 6].
  virtual void buttlelimit();

  // True once the death has run (or the enemy is being removed): further hits are ignored.
  bool isDead() const;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("ID", &Enemy::ID)
        .field("exp", &Enemy::exp)
        .field("goldOdds", &Enemy::goldOdds)
        .field("gold", &Enemy::gold)
        .field("bloodOdds", &Enemy::bloodOdds)
        .field("blood", &Enemy::blood)
        .field("ObjID", &Enemy::ObjID)
        .field("speed", &Enemy::speed)
        .field("hp", &Enemy::hp)
        .field("atk", &Enemy::atk)
        .field("def", &Enemy::def)
        .field("moneymount", &Enemy::moneymount)
        .field("player", &Enemy::player)
        // Enemydamage X Y Z POWER  or  Enemydamage POWER (at the enemy's position)
        .op("Enemydamage", &Enemy::Enemydamage)
        .op("Enemydamage", [](Enemy& e, float power) { e.Enemydamage(e.transform().position(), power); })
        .op("EnemyDestory", &Enemy::EnemyDestory)
        .op("buttlelimit", &Enemy::buttlelimit);
  }

 protected:
  // Marks the death as begun; false if it already ran (the caller then does nothing).
  bool beginDeath();
  // The ship of the battle (looked up once and kept).
  Player* findPlayer();
  // The pieces of a death that the kinds combine.
  void rollGold();                       // gold to the HUD's count, coin pickup
  void rollBlood();                      // heal pickup
  void destroyEffect(float scale);       // "EnemyDestory/EnemyDestory"
  void reportKill();                     // Kill(ID) of the wave controller, if any
  // The poison cloud of the equipment attribute (template path, power of the cloud).
  void rollPoisonCloud(const char* path, float power);
  // The regular kinds' death: rewards and kill report only with a ship, explosion unscaled,
  // the enemy destroyed in every case.
  void regularDeath();
  // The regular kinds' move: straight down by speed x frame time.
  void moveDownPerSecond();
  // The regular kinds' screen limit: back to (random x in [-1.9, 1.9], 4.5) once outside
  // x [-4, 4], y [-6, 6].
  void wrapToTop();

 private:
  void showDamageNumber(double damage, bool crit);
  // The battle's HUD and wave controller (through battle/core/port.h), looked up once per enemy.
  sb::Component* hud();
  sb::Ref<sb::Component> hud_;
  sb::Ref<sb::Component> level_;
  bool dead_ = false;
};

// Gold paid for a drop: (goldTimes + 1) x gold, to the nearest integer, halves to even.
int enemyGoldAmount(float goldTimes, int32_t gold);
// Damage of one hit before the critical factor: max(1 - def / (2 power), 0.1) x power + 1.
double enemyBaseDamage(float def, float buttlePower);
// The critical roll: a hit is critical when critTimes x 100 > roll (roll uniform in [0, 100)).
bool enemyCritHit(float critTimes, int roll);
// Factor of the equipment's elite (ids 2001..2999) or boss (3001 and up) bonus for a model.
double enemyRankFactor(int32_t id, const std::vector<float>& equipValue);
