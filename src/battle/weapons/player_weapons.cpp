// Weapon systems: what taking a level does (InitBullet1..11) and what a timed system spawns when
// its cooldown runs out (GenerateButtle3..12). The per-level numbers are the rows of
// player/weapon_rows; the projectiles' own behaviour is in src/projectiles.
#include "battle/core/effects.h"
#include "battle/ship/player.h"
#include "battle/shots/laser_buttle.h"
#include "battle/shots/player_buttle10.h"
#include "battle/shots/player_buttle2.h"
#include "battle/shots/player_buttle3.h"
#include "battle/shots/player_buttle4.h"
#include "battle/shots/player_buttle5.h"
#include "battle/shots/player_buttle7.h"
#include "battle/shots/player_buttle8.h"
#include "battle/shots/player_buttle9.h"
#include "battle/shots/shot_kernel.h"
#include "battle/weapons/weapon_rows.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"

namespace {
constexpr int kMainGunRow = 1001;  // the main gun's row of the weapon value table
}

// Takes a main gun level: refreshes the value list, recomputes the power and switches the barrels
// of the gun named by Buttle1ID. With bulletpower 20, a level value of 150 and attribute 0 at 100,
// the power is 20 * 150 / 100 * 2 = 60.
void Player::InitBullet1(int Level) {
  buttleLevellist[0] = Level;
  fetchList(Bullet1Valuelist, kMainGunRow);
  // A level outside 1 to 5, or beyond the end of the list, leaves the former power in place.
  if (Level >= 1 && Level <= 5 && static_cast<size_t>(Level) <= Bullet1Valuelist.size())
    buttle1power = bulletpower * Bullet1Valuelist[static_cast<size_t>(Level - 1)] / 100 * (1 + equipAttr(0) / 100);

  // Skips an index past the end and a reference without an object, so a ship may have fewer
  // barrels than a level asks for.
  auto set = [](const std::vector<sb::ObjRef>& barrels, size_t i, bool on) {
    if (i < barrels.size())
      if (sb::GameObject* b = barrels[i].get()) b->setActive(on);
  };
  switch (Buttle1ID) {
    case 1001:
      switch (Level) {
        case 1:
          setAllActive(Buttle1001, false);
          set(Buttle1001, 0, true);
          break;
        case 2:
          // Works on the current value, for example 0.3 becomes 0.2, so this step must run once
          // per battle: a second call for level 2 would divide again.
          bulletspeed = bulletspeed / 1.5f;  // the same barrels, shots 1.5 times as often
          break;
        case 3:
          setAllActive(Buttle1001, false);
          set(Buttle1001, 0, true);
          set(Buttle1001, 1, true);
          break;
        case 4:
          // Switches barrels on but none off; it builds on the state level 3 left behind.
          for (size_t i = 0; i < 3; ++i) set(Buttle1001, i, true);
          break;
        case 5:
          // The first five barrels go on and any further ones go off.
          for (size_t i = 0; i < Buttle1001.size(); ++i) set(Buttle1001, i, i < 5);
          break;
        default:
          break;
      }
      break;
    case 1002:
      // The level is the number of lit barrels: level 3 lights indices 0, 1 and 2, and level 0
      // would light none.
      for (size_t i = 0; i < Buttle1002.size(); ++i) set(Buttle1002, i, static_cast<int>(i) < Level);
      break;
    case 1003:
      for (size_t i = 0; i < Buttle1003.size(); ++i) {
        sb::GameObject* laser = Buttle1003[i].get();
        if (!laser) continue;
        // The laser takes bulletpower itself, not the buttle1power computed above. The search
        // includes inactive children because the laser may still be off at this point.
        if (auto* l = laser->getComponentInChildren<Laser_buttle>(true)) l->buttlePower = bulletpower;
        // Exactly one laser matches a level, index Level - 1, so the previous one goes off in the
        // same loop.
        laser->setActive(Level == static_cast<int>(i) + 1);
      }
      break;
    default:
      break;
  }
}

namespace {
using weapon_rows::Row;

// A timed system's level: the row's cooldown, and its timer at the cooldown when the system
// fires at once on a new level.
void timedLevel(int system, int Level, float& cd, float& timer) {
  // Without a row, as at level 0, both the cooldown and the timer stay as they were.
  const Row* r = weapon_rows::row(system, Level);
  if (!r) return;
  cd = weapon_rows::cooldownOf(*r, cd);
  // Must follow the cooldown update, since the timer takes the new value. A primed system fires at
  // once even on a level that keeps its cooldown, such as level 2 of the arrows.
  if (weapon_rows::primesTimer(system)) timer = cd;
}

void setActive(const sb::ObjRef& o, bool on) {
  if (sb::GameObject* g = o.get()) g->setActive(on);
}

// The projectile component on a permanent weapon object (on it or on a child, on or off).
template <class T>
T* partOf(const sb::ObjRef& o) {
  sb::GameObject* g = o.get();
  return g ? g->getComponentInChildren<T>(true) : nullptr;
}

void setScale(const sb::ObjRef& o, const Row& r) {
  // scaleX alone decides whether the scale is kept, so a row has to set both scales or neither.
  if (sb::GameObject* g = o.get())
    if (r.scaleX != weapon_rows::kKeep) g->transform().localScale = {r.scaleX, r.scaleY, 1};
}

// A ship without the mount point fires from its own position.
sb::Vec3 spawnPoint(const sb::ObjRef& point, const sb::Transform& ship) {
  const sb::GameObject* p = point.get();
  return p ? p->transform().position() : ship.position();
}

// The two tilts of each pair of arrows, in the order of the volley.
constexpr struct {
  int left;
  float angle;
} kArrowTilts[] = {{-1, 30}, {1, 30}, {-1, 60}, {1, 60}};

constexpr float kFirePatchScale = 0.5f;
constexpr float kFirePatchPower = 0.25f;
constexpr float kVortexHalfWidth = 1.9f, kVortexHalfHeight = 4.5f;

void fireSound(sb::Engine& e, const char* clip) { sb::playSound(e, clip, 0.5f); }
}  // namespace

// The power of a system before its damage factor: bulletpower 20 with a level value of 150 gives
// 30. A system without a list, or a level outside it, gives 0 rather than reading out of bounds.
float Player::weaponPower(int system, int level) {
  const std::vector<float>* list = bulletValuelist(system);
  if (!list || level < 1 || static_cast<size_t>(level) > list->size()) return 0;
  return bulletpower * (*list)[static_cast<size_t>(level - 1)] / 100;
}

// ---- System 2, satellites ------------------------------------------------------------------------

void Player::InitBullet2(int Level) {
  // The level is stored before the row is looked up, so it is recorded even when no row exists.
  buttleLevellist[1] = Level;
  fetchList(Bullet2Valuelist, 2);
  const Row* r = weapon_rows::row(2, Level);
  if (!r) return;
  // These three conditions do not overlap: level 1 shows the first group, levels 2 to 4 the second
  // and level 5 the last.
  setActive(Buttle2two, Level == 1);
  setActive(Buttle2three, Level >= 2 && Level <= 4);
  setActive(Buttle2Fnaily, Level == 5);
  Buttle2HitCD = r->hits;
  buttle2CD = weapon_rows::cooldownOf(*r, buttle2CD);
  // Level 5 would also select Buttle2three here, but its row keeps the speed, so the spin below is
  // not touched. Level 4 keeps it too and goes on turning at level 3's factor of 1.5.
  const sb::ObjRef& group = Level == 1 ? Buttle2two : Buttle2three;
  // The factor multiplies the base Buttle2RoteSpeed, not the current spin, so successive levels do
  // not add up.
  if (r->speed != weapon_rows::kKeep)
    if (sb::GameObject* g = group.get())
      if (auto* spin = g->getComponent<SelfRotate>()) spin->speed = Buttle2RoteSpeed * r->speed;
  const float power = weaponPower(2, Level) * weapon_rows::damageFactor(*r);
  // Goes through the whole list, whichever group is showing; partOf also finds components on
  // inactive objects, so hidden satellites are updated as well.
  for (const sb::ObjRef& sat : PlayerButtle2list) {
    setScale(sat, *r);
    if (auto* c = partOf<PlayerButtle2>(sat)) c->buttlePower = power;
  }
  buttle2CloseTime = buttle2CD;
}

// ---- Systems 3 and 4, arrows and seeker ------------------------------------------------------------

void Player::InitBullet3(int Level) {
  buttleLevellist[2] = Level;
  fetchList(Bullet3Valuelist, 3);
  // Level 1 sets the cooldown to 15 less attribute 12 and the timer to the same value, so the
  // first volley does not wait.
  timedLevel(3, Level, Buttle3CD, buttle3Time);
}

// Fires one volley in two passes: each arrow is spawned and set up first, then all of them are
// started. Level 0 has no row, so nothing fires before the system is taken.
void Player::GenerateButtle3() {
  const int level = buttleLevellist[2];
  const Row* r = weapon_rows::row(3, level);
  // r may still be null here; the ordinary template is then picked, and the check below returns
  // before r is used.
  const sb::Prefab& path = r && r->evolved ? Buttle3_1 : Buttle3;
  if (!r || path.empty()) return;
  sb::Engine& e = engine();
  const sb::Vec3 at = spawnPoint(Buttle3Pos, transform());
  const float power = weaponPower(3, level) * weapon_rows::damageFactor(*r);
  PlayerButtle3* volley[std::size(kArrowTilts)] = {};
  // The cap keeps i inside both volley and kArrowTilts. Level 4's two copies use the first pair,
  // 30 degrees to either side; level 5's four add the pair at 60.
  const int copies = std::min<int>(r->copies, static_cast<int>(std::size(kArrowTilts)));
  for (int i = 0; i < copies; ++i) {
    auto arrow = shot::spawn<PlayerButtle3>(e, path.path, at);
    arrow->player = true;
    // With attribute 11 at 20 the speed is 6 * 1.2 = 7.2; the arrow's own speed would stay only if
    // the row kept it.
    arrow->speed = weapon_rows::speedOf(*r, arrow->speed);
    arrow->buttlePower = power;
    arrow->left = kArrowTilts[i].left;
    arrow->angle = kArrowTilts[i].angle;
    // Needs no test for kKeep, because each arrow row gives a scale.
    arrow.root->transform().localScale = {r->scaleX, r->scaleY, 1};
    volley[i] = arrow.shot;
  }
  // Go() comes after the setup loop, so no arrow starts before its speed, tilt and scale are in
  // place.
  for (int i = 0; i < copies; ++i) volley[i]->Go();
  fireSound(e, "Sound/shoot");
}

void Player::InitBullet4(int Level) {
  buttleLevellist[3] = Level;
  fetchList(Bullet4Valuelist, 4);
  timedLevel(4, Level, Buttle4CD, buttle4Time);
}

void Player::GenerateButtle4() {
  const int level = buttleLevellist[3];
  const Row* r = weapon_rows::row(4, level);
  const sb::Prefab& path = r && r->evolved ? Buttle4_1 : Buttle4;
  if (!r || path.empty()) return;
  auto ball = shot::spawn<PlayerButtle4>(engine(), path.path, spawnPoint(Buttle4Pos, transform()));
  ball->player = true;
  ball->speed = weapon_rows::speedOf(*r, ball->speed);
  ball->buttlePower = weaponPower(4, level) * weapon_rows::damageFactor(*r);
  // Levels 3 to 5 keep the scale, so there the ball has the size of its template.
  if (r->scaleX != weapon_rows::kKeep) ball.root->transform().localScale = {r->scaleX, r->scaleY, 1};
  fireSound(engine(), "Sound/shoot");
}

// ---- System 5, force field -----------------------------------------------------------------------

void Player::InitBullet5(int Level) {
  // The field is a lasting object on the ship, not a spawned shot, so a level changes it in place.
  // Level 5 moves from Buttle5 to a second object.
  buttleLevellist[4] = Level;
  fetchList(Bullet5Valuelist, 5);
  const Row* r = weapon_rows::row(5, Level);
  if (!r) return;
  const sb::ObjRef& field = r->evolved ? Buttle5_levelMax : Buttle5;
  if (auto* c = partOf<PlayerButtle5>(field)) {
    c->buttlePower = weaponPower(5, Level);
    // On this object the row's cooldown is the time between hits: 0.5 less attribute 15 at level
    // 5.
    if (r->evolved) c->buttleSpeed = weapon_rows::cooldownOf(*r, c->buttleSpeed);
  }
  setScale(field, *r);
  if (sb::GameObject* g = field.get()) g->transform().localPosition = {0, 0, 0};
  // Only level 1 switches the ordinary field on; levels 2 to 4 just resize it and rely on level 1
  // having been taken.
  if (Level == 1) setActive(Buttle5, true);
  if (r->evolved) {
    setActive(Buttle5, false);
    setActive(Buttle5_levelMax, true);
  }
}

// ---- System 6, attack ships ----------------------------------------------------------------------

void Player::InitBullet6(int Level) {
  buttleLevellist[5] = Level;
  fetchList(Bullet6Valuelist, 6);
  const Row* r = weapon_rows::row(6, Level);
  if (!r) return;
  buttle6CD = weapon_rows::cooldownOf(*r, buttle6CD);
  const float power = weaponPower(6, Level);
  for (const sb::ObjRef& ship : PlayerButtle6list)
    if (auto* c = partOf<PlayerButtle6>(ship)) c->buttlePower = power;
  const sb::ObjRef* groups[] = {&Buttle6_3, &Buttle6_4, &Buttle6_5, &Buttle6_6, &Buttle6_levelMax};
  // Level 3 turns off groups[1] and turns on groups[2]. Only the group of the level just below
  // goes off, so levels must be taken one at a time. The row check above keeps both indices within
  // the five groups.
  if (Level > 1) setActive(*groups[Level - 2], false);
  setActive(*groups[Level - 1], true);
}

// ---- Systems 7 to 10, missile, fast shots, vortex, lightning -------------------------------------------

void Player::InitBullet7(int Level) {
  buttleLevellist[6] = Level;
  fetchList(Bullet7Valuelist, 7);
  // This system is not primed: a new level changes the cooldown but leaves the running timer
  // alone.
  timedLevel(7, Level, Buttle7CD, buttle7Time);
}

void Player::GenerateButtle7() {
  const int level = buttleLevellist[6];
  const Row* r = weapon_rows::row(7, level);
  const sb::Prefab& path = r && r->evolved ? Buttle7_1 : Buttle7;
  if (!r || path.empty()) return;
  auto missile = shot::spawn<PlayerButtle7>(engine(), path.path, spawnPoint(Buttle7Pos, transform()));
  missile->player = true;
  missile->boomPower = weaponPower(7, level) * weapon_rows::damageFactor(*r);
  // The row's scale is used as the blast area, 2 up to level 4 and 4 at level 5; the missile's
  // transform is not scaled.
  missile->area = r->scaleX;
  // Started last, once power and area are set.
  missile->Go();
  fireSound(engine(), "Sound/missile");
}

void Player::InitBullet8(int Level) {
  buttleLevellist[7] = Level;
  fetchList(Bullet8Valuelist, 8);
  // Each level brings its own cooldown here, from 3 down to 0.2, and primes the timer with it.
  timedLevel(8, Level, Buttle8CD, buttle8Time);
}

void Player::GenerateButtle8() {
  const int level = buttleLevellist[7];
  const Row* r = weapon_rows::row(8, level);
  const sb::Prefab& path = r && r->evolved ? Buttle8_1 : Buttle8;
  if (!r || path.empty()) return;
  auto fast = shot::spawn<PlayerButtle8>(engine(), path.path, spawnPoint(Buttle8Pos, transform()));
  fast->player = true;
  fast->buttlePower = weaponPower(8, level) * weapon_rows::damageFactor(*r);
  fireSound(engine(), "Sound/shoot");
}

void Player::InitBullet9(int Level) {
  buttleLevellist[8] = Level;
  fetchList(Bullet9Valuelist, 9);
  timedLevel(9, Level, Buttle9CD, buttle9Time);
}

// Places vortices at random around the world origin, independent of the ship's position. Level 1
// makes one, higher levels two.
void Player::GenerateButtle9() {
  const int level = buttleLevellist[8];
  const Row* r = weapon_rows::row(9, level);
  const sb::Prefab& path = r && r->evolved ? Buttle9_1 : Buttle9;
  if (!r || path.empty()) return;
  sb::Engine& e = engine();
  constexpr int kMaxVortices = 2;
  sb::Vec3 points[kMaxVortices];
  // kMaxVortices is also the size of points, so a row asking for more copies cannot write past the
  // array.
  const int copies = std::min(r->copies, kMaxVortices);
  for (int i = 0; i < copies; ++i) {  // drawn x1, y1, x2, y2 before any copy is made
    const float x = e.random().range(-kVortexHalfWidth, kVortexHalfWidth);
    const float y = e.random().range(-kVortexHalfHeight, kVortexHalfHeight);
    points[i] = {x, y, 0};
  }
  const float power = weaponPower(9, level) * weapon_rows::damageFactor(*r);
  for (int i = 0; i < copies; ++i) {
    auto vortex = shot::spawn<PlayerButtle9>(e, path.path, points[i]);
    vortex->player = true;
    vortex->buttlePower = power;
    // The attribute is subtracted as it stands, not applied as a percentage like the damage
    // factor.
    vortex->buttleSpeed = 0.5f - equipAttr(23);
    if (r->scaleX != weapon_rows::kKeep) vortex.root->transform().localScale = {r->scaleX, r->scaleY, 1};
  }
}

void Player::InitBullet10(int Level) {
  buttleLevellist[9] = Level;
  fetchList(Bullet10Valuelist, 10);
  // Level 5 keeps level 4's cooldown of 1.2 and changes only the template and the power.
  timedLevel(10, Level, Buttle10CD, buttle10Time);
}

void Player::GenerateButtle10() {
  const int level = buttleLevellist[9];
  const Row* r = weapon_rows::row(10, level);
  const sb::Prefab& path = r && r->evolved ? Buttle10_1 : Buttle10;
  if (!r || path.empty()) return;
  // With no enemy on screen the strike would only vanish again: nothing is spawned.
  if (!shot::nearestEnemy(engine(), transform().position())) return;
  auto strike = shot::spawn<PlayerButtle10>(engine(), path.path, spawnPoint(Buttle10Pos, transform()));
  strike->player = true;
  strike->buttlePower = weaponPower(10, level) * weapon_rows::damageFactor(*r);
  fireSound(engine(), "Sound/zap");
}

// ---- System 11, beam -------------------------------------------------------------------------------

void Player::InitBullet11(int Level) {
  buttleLevellist[10] = Level;
  fetchList(Bullet11Valuelist, 11);
  if (const Row* r = weapon_rows::row(11, Level)) {
    // The power goes to the object this level uses, found even while it is switched off.
    if (auto* c = partOf<PlayerButtle11>(r->evolved ? Buttle11_1 : Buttle11)) c->buttlePower = weaponPower(11, Level);
    // Always aimed at Buttle11; level 5's row keeps the scale, so the evolved beam is unaffected.
    setScale(Buttle11, *r);
  }
  // Uses the same base of 11 and the same attribute as the table rows, but outside the row check:
  // attribute 26 at 3 gives 8.
  buttle11CD = 11 - equipAttr(26);  // at every level
  // Both beams go off and the timer is set to the new cooldown, so a level taken while a beam is
  // on ends that beam.
  setActive(Buttle11, false);
  setActive(Buttle11_1, false);
  buttle11CloseTime = buttle11CD;
}

// ---- System 12, fire trail ---------------------------------------------------------------------------

void Player::GenerateButtle12() {
  if (Buttle12.empty()) return;
  auto patch = shot::spawn<PlayerButtle12>(engine(), Buttle12.path, transform().position());
  patch.root->transform().localScale = {kFirePatchScale, kFirePatchScale, 1};
  patch->player = true;
  patch->buttlePower = bulletpower * kFirePatchPower;
}
