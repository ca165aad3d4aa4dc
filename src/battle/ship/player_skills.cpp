// What every skill card does: attack skills raise a weapon system, passive skills a multiplier.
#include <algorithm>
#include <optional>

#include "battle/ship/player.h"
#include "state/game_manager.h"

namespace {
bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

// Passive ids map to lists by position, 101 to index 0 and 111 to index 10, so the table order
// must follow the ids. Other ids give null.
std::vector<float>* Player::equipValuelist(int skill) {
  static constexpr std::vector<float> Player::*lists[] = {
      &Player::Equip1Valuelist, &Player::Equip2Valuelist, &Player::Equip3Valuelist, &Player::Equip4Valuelist,
      &Player::Equip5Valuelist, &Player::Equip6Valuelist, &Player::Equip7Valuelist, &Player::Equip8Valuelist,
      &Player::Equip9Valuelist, &Player::Equip10Valuelist, &Player::Equip11Valuelist};
  if (skill < 101 || skill > 111) return nullptr;
  return &(this->*lists[skill - 101]);
}

std::vector<float>* Player::bulletValuelist(int system) {
  static constexpr std::vector<float> Player::*lists[] = {
      &Player::Bullet1Valuelist, &Player::Bullet2Valuelist, &Player::Bullet3Valuelist, &Player::Bullet4Valuelist,
      &Player::Bullet5Valuelist, &Player::Bullet6Valuelist, &Player::Bullet7Valuelist, &Player::Bullet8Valuelist,
      &Player::Bullet9Valuelist, &Player::Bullet10Valuelist, &Player::Bullet11Valuelist};
  if (system < 1 || system > 11) return nullptr;
  return &(this->*lists[system - 1]);
}

// Fills a value list from the game data on first use. A list that already has values is left
// alone; without a manager or a matching row it stays empty and the next call tries again.
void Player::fetchList(std::vector<float>& list, int id) {
  if (!list.empty()) return;
  if (const GameManager* gm = GameManager::Instance)
    if (const PlayerButtleData* row = gm->findPlayerButtleData(id)) list = row->valuelist;
}

void Player::ATKLevelUp(int type) {
  if (!contains(atklist, type)) atklist.push_back(type);
  if (type < 1 || type > 11) return;
  // The raised level is only handed on from here; this method does not write buttleLevellist
  // itself.
  const int next = buttleLevellist[static_cast<size_t>(type - 1)] + 1;
  switch (type) {
    case 1: InitBullet1(next); break;
    case 2: InitBullet2(next); break;
    case 3: InitBullet3(next); break;
    case 4: InitBullet4(next); break;
    case 5: InitBullet5(next); break;
    case 6: InitBullet6(next); break;
    case 7: InitBullet7(next); break;
    case 8: InitBullet8(next); break;
    case 9: InitBullet9(next); break;
    case 10: InitBullet10(next); break;
    case 11: InitBullet11(next); break;
  }
}

// Raises one passive skill and applies the list value of its new level. def and bulletpower are
// rebuilt from oldDef and oldAtk, so a new level replaces the previous bonus instead of stacking
// on it: skill 103 at level 2 with a list value of 20 gives defTimes 0.2 and def = oldDef * 1.2.
void Player::DefLevelUp(int type) {
  if (type < 101 || type > 111) return;  // not a passive skill
  if (!contains(deflist, type)) deflist.push_back(type);
  int& level = equipLevellist[static_cast<size_t>(type - 101)];
  level += 1;
  std::vector<float>& list = *equipValuelist(type);
  fetchList(list, type);
  // Beyond the list (levels above 5) a skill keeps its value and only redoes its further effect.
  std::optional<float> v;
  if (level >= 1 && static_cast<size_t>(level) <= list.size()) v = list[static_cast<size_t>(level - 1)];

  // Share of life missing: 0 at full life, 0.25 at 75 of 100.
  const float lost = (playermaxlife - Playerlife) / playermaxlife;
  switch (type) {
    case 101:
      if (v) expTimes = *v / 100;
      break;
    case 102:
      if (v) atkTimes = *v / 100;
      bulletpower = oldAtk * (1 + atkTimes) * (1 + lost * equipAttr(31));
      // A ratio up to 2 means at least half the life is left, so 50 of 100 still gets this bonus.
      if (equipAttr(40) != 0 && playermaxlife / Playerlife <= 2) bulletpower = bulletpower * (1 + equipAttr(40) / 100);
      break;
    case 103:
      if (v) defTimes = *v / 100;
      def = oldDef * (1 + defTimes);
      break;
    case 104:
      // The whole bonus of the new level is added to the current life (it may pass the maximum
      // until the next heal).
      if (v) hpTimes = *v / 100;
      // With oldHp 100 and hpTimes going from 0.1 to 0.2, life gains 20 while the maximum rises
      // from 110 to 120.
      Playerlife = Playerlife + oldHp * hpTimes;
      playermaxlife = oldHp * (1 + hpTimes);
      break;
    case 105:
      if (v) speedTimes = *v / 100;
      break;
    case 106:
      if (v) injuryTimes = *v / 100;
      // The reverse of the condition for attribute 40: this one counts only below half life.
      if (equipAttr(41) != 0 && playermaxlife / Playerlife > 2) injuryTimes = injuryTimes + equipAttr(41) / 100;
      break;
    case 107:
      if (v) goldTimes = *v / 100;
      break;
    case 108:
      if (v) critTimes = *v / 100;
      break;
    case 109:
      if (v) stayTimes = *v;
      break;
    case 110:
      // A list value of 50 and attribute 9 at 10 give 1.5 + 0.5 + 0.1 = 2.1; attribute 32 at 40
      // adds 0.2 more when half the life is missing.
      if (v) critDamgeTimes = 1.5f + *v / 100 + equipAttr(9) / 100 + lost * 0.01f * equipAttr(32);
      break;
    case 111:
      if (v) dunCD = *v;
      dunTime = dunCD;
      break;
  }
}
