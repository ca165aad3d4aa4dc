// Weapon systems: the main gun (system 1) in full; systems 2 to 11 record their level and value
// list when taken, their weapons are fitted by the weapon update.
#include "platform/engine.h"
#include "player/player.h"
#include "player/weapon_rows.h"
#include "projectiles/laser_buttle.h"

namespace {
constexpr int kMainGunRow = 1001;  // the main gun's row of the weapon value table
}

// Stores the level, works out the gun's power, then switches the barrels of whichever gun
// Buttle1ID selects. Each gun has its own rule for turning a level into active barrels.
void Player::InitBullet1(int Level) {
  buttleLevellist[0] = Level;
  fetchList(Bullet1Valuelist, kMainGunRow);
  // Outside levels 1 to 5, or past the end of the list, buttle1power keeps its earlier value. With
  // bulletpower 50, a list value of 120 and equipAttr(0) at 10, the result is 50 * 1.2 * 1.1 = 66.
  if (Level >= 1 && Level <= 5 && static_cast<size_t>(Level) <= Bullet1Valuelist.size())
    buttle1power = bulletpower * Bullet1Valuelist[static_cast<size_t>(Level - 1)] / 100 * (1 + equipAttr(0) / 100);

  // Skips an index past the end and an empty reference, so a ship template with fewer barrels
  // still works.
  auto set = [](const std::vector<sb::ObjRef>& barrels, size_t i, bool on) {
    if (i < barrels.size())
      if (sb::GameObject* b = barrels[i].get()) b->setActive(on);
  };
  switch (Buttle1ID) {
    case 1001:
      // The levels build on each other: level 2 touches no barrel and relies on what level 1
      // switched on.
      switch (Level) {
        case 1:
          setAllActive(Buttle1001, false);
          set(Buttle1001, 0, true);
          break;
        case 2:
          // Works on the current interval, so 0.2 becomes about 0.133, and taking this level a
          // second time would shorten it again.
          bulletspeed = bulletspeed / 1.5f;  // the same barrels, shots 1.5 times as often
          break;
        case 3:
          setAllActive(Buttle1001, false);
          set(Buttle1001, 0, true);
          set(Buttle1001, 1, true);
          break;
        case 4:
          // Nothing is switched off first, because the barrels of level 3 are a part of this set.
          for (size_t i = 0; i < 3; ++i) set(Buttle1001, i, true);
          break;
        case 5:
          // Barrels 0 to 4 go on and any further ones go off.
          for (size_t i = 0; i < Buttle1001.size(); ++i) set(Buttle1001, i, i < 5);
          break;
        default:
          break;
      }
      break;
    case 1002:
      // The level is the number of active barrels: level 3 turns on indexes 0, 1 and 2 and turns
      // the rest off.
      for (size_t i = 0; i < Buttle1002.size(); ++i) set(Buttle1002, i, static_cast<int>(i) < Level);
      break;
    case 1003:
      // Just one laser is active at a time, the one at index Level - 1, so level 2 shows index 1.
      // A level with no matching laser turns them all off.
      for (size_t i = 0; i < Buttle1003.size(); ++i) {
        sb::GameObject* laser = Buttle1003[i].get();
        if (!laser) continue;
        // The power is written to the inactive lasers too. It is plain bulletpower, without the
        // value list's percentage.
        if (auto* l = laser->getComponentInChildren<Laser_buttle>(true)) l->buttlePower = bulletpower;
        laser->setActive(Level == static_cast<int>(i) + 1);
      }
      break;
    default:
      break;
  }
}

namespace {
// A timed system's level: the row's cooldown, and its timer at the cooldown when the system
// fires at once on a new level.
void timedLevel(int system, int Level, float& cd, float& timer) {
  const weapon_rows::Row* r = weapon_rows::row(system, Level);
  if (!r) return;
  cd = weapon_rows::cooldownOf(*r, cd);
  if (weapon_rows::primesTimer(system)) timer = cd;
}
}  // namespace

// Systems 2 to 11: the level, the value list, then the cooldowns of the level's row.
void Player::InitBullet2(int Level) {
  buttleLevellist[1] = Level;
  fetchList(Bullet2Valuelist, 2);
  if (const auto* r = weapon_rows::row(2, Level)) {
    buttle2CD = weapon_rows::cooldownOf(*r, buttle2CD);
    Buttle2HitCD = r->hits;
    buttle2CloseTime = buttle2CD;
  }
}

void Player::InitBullet3(int Level) {
  buttleLevellist[2] = Level;
  fetchList(Bullet3Valuelist, 3);
  // Only the timing is prepared here; power, size and number of arrows are read from the row at
  // each volley.
  timedLevel(3, Level, Buttle3CD, buttle3Time);
}

void Player::InitBullet4(int Level) {
  buttleLevellist[3] = Level;
  fetchList(Bullet4Valuelist, 4);
  timedLevel(4, Level, Buttle4CD, buttle4Time);
}

void Player::InitBullet5(int Level) { buttleLevellist[4] = Level; fetchList(Bullet5Valuelist, 5); }

void Player::InitBullet6(int Level) {
  buttleLevellist[5] = Level;
  fetchList(Bullet6Valuelist, 6);
  if (const auto* r = weapon_rows::row(6, Level)) buttle6CD = weapon_rows::cooldownOf(*r, buttle6CD);
}

void Player::InitBullet7(int Level) {
  buttleLevellist[6] = Level;
  fetchList(Bullet7Valuelist, 7);
  timedLevel(7, Level, Buttle7CD, buttle7Time);
}

void Player::InitBullet8(int Level) {
  buttleLevellist[7] = Level;
  fetchList(Bullet8Valuelist, 8);
  timedLevel(8, Level, Buttle8CD, buttle8Time);
}

void Player::InitBullet9(int Level) {
  buttleLevellist[8] = Level;
  fetchList(Bullet9Valuelist, 9);
  timedLevel(9, Level, Buttle9CD, buttle9Time);
}

void Player::InitBullet10(int Level) {
  buttleLevellist[9] = Level;
  fetchList(Bullet10Valuelist, 10);
  timedLevel(10, Level, Buttle10CD, buttle10Time);
}

void Player::InitBullet11(int Level) {
  buttleLevellist[10] = Level;
  fetchList(Bullet11Valuelist, 11);
  buttle11CD = 11 - equipAttr(26);  // at every level
  buttle11CloseTime = buttle11CD;
}

// The timed weapons spawn nothing until their projectiles are fitted.
void Player::GenerateButtle3() {}
void Player::GenerateButtle4() {}
void Player::GenerateButtle7() {}
void Player::GenerateButtle8() {}
void Player::GenerateButtle9() {}
void Player::GenerateButtle10() {}
void Player::GenerateButtle12() {}
