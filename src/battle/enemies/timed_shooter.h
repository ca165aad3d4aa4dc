#pragma once
// The kinds that fire on a timer from a muzzle point (the object `bulletPos`, else their own
// place). Each kind is a component of its own with its own name and fields; what sets one apart
// from the others of its family is one row: how often, which shot, how it flies.
//
//   AimedShooter  regular kinds flying straight down (1003, 1009): every `every` seconds a fan of
//                 shots pushed at the ship, the first straight at it, the others `fan` degrees to
//                 either side
//   EliteShooter  wandering elites (2001, 2002): every `every` seconds one shot
//   EliteBurst    wandering elites that stand still for bursts (2004, 2005): `mount` shots
//                 `every` seconds apart, 3 s after the last burst
//   LaserShooter  regular kinds flying straight down with lasers (1004, 1006): `off` seconds
//                 dark, then `on` seconds lit
#include <cstdint>

#include "battle/enemies/elite_enemy.h"
#include "battle/enemies/enemy.h"
#include "platform/object.h"

template <class Base>
class TimedShooter : public Base {
 public:
  sb::ObjRef bulletPos;
  float bulletTime = 0;

 protected:
  // Where shots start.
  sb::Vec3 muzzle() const { return bulletPos ? bulletPos->transform().position() : this->transform().position(); }
  // Counts this frame's time; true (and the count starts again) once it is above `every`.
  bool volleyDue(float every) {
    bulletTime += this->engine().time().deltaTime;
    if (!(bulletTime > every)) return false;
    bulletTime = 0;
    return true;
  }
};

// A volley of shots pushed at the ship (buttle_attack): `shots` of the template at `path`
// (1, or 3 for a fan of the first and one `fan` degrees to either side).
struct AimedVolley {
  float every;
  const char* path;
  int shots = 1;
  float fan = 0;
};

class AimedShooter : public TimedShooter<Enemy> {
 public:
  void Start() override {}
  void Update() override;
  void buttlelimit() override { wrapToTop(); }
  void EnemyDestory() override { regularDeath(); }

 protected:
  explicit AimedShooter(AimedVolley v) : volley_(v) {}

 private:
  AimedVolley volley_;
};

// One shot of the template at `path`, started turned to `angle` degrees at `speed`.
struct EliteShot {
  float every;
  const char* path;
  float angle;
  float speed;
};

class EliteShooter : public TimedShooter<EliteEnemy> {
 public:
  void Start() override { startWander(); }
  void Update() override;

 protected:
  explicit EliteShooter(EliteShot s) : shot_(s) {}

 private:
  EliteShot shot_;
};

// A burst's shot: as EliteShot; `aimed` pushes it at the ship (buttle_attack) turned by -10, 0 or
// +10 degrees at random.
struct BurstShot {
  double every;
  const char* path;
  float angle;
  float speed;
  bool aimed = false;
};

class EliteBurst : public TimedShooter<EliteEnemy> {
 public:
  int32_t nowmount = 0;   // shots of the current burst
  int32_t mount = 0;      // shots per burst
  bool buttleOK = false;  // a burst is under way

  void Start() override { startWander(); }
  void Update() override;

 protected:
  EliteBurst(BurstShot s, int32_t shots) : mount(shots), shot_(s) {}

 private:
  BurstShot shot_;
};

class LaserShooter : public Enemy {
 public:
  float bulletTime = 0;  // seconds dark
  float shootTime = 0;   // seconds lit
  bool isShoot = false;  // the lasers are on

  void Update() override;
  void buttlelimit() override { wrapToTop(); }
  void EnemyDestory() override { regularDeath(); }

 protected:
  LaserShooter(float off, float on) : off_(off), on_(on) {}
  // The object switched on and off (the laser, or the child holding them).
  virtual sb::GameObject* lasers() = 0;

 private:
  float off_, on_;
};
