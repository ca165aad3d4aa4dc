// Experience, battle levels and the skills the level-up choice may offer.
#include <algorithm>

#include "battle/core/port.h"
#include "battle/ship/player.h"
#include "platform/engine.h"
#include "state/game_manager.h"

namespace {
constexpr int kLastLevelWithCards = 39;

bool listHas(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The passive skill that must be owned before attack skill `id` may reach level 5.
int partnerOf(int id) {
  if (const GameManager* gm = GameManager::Instance)
    for (const SkillData& row : gm->skillDatas)
      if (row.ID == id) return row.AssistID;
  return 0;
}
}  // namespace

void Player::AddExp(float exp) {
  playerExp = playerExp + (expTimes + 1) * exp;
  const GameManager* gm = GameManager::Instance;
  // Past the last row of the experience table there is no next level: keep the experience.
  if (!gm || playerLevel < 0 || static_cast<size_t>(playerLevel) >= gm->expDatas.size()) return;
  const float need = static_cast<float>(gm->expDatas[static_cast<size_t>(playerLevel)].Exp);
  if (playerExp < need) return;

  playerLevel += 1;
  playerExp -= need;

  // Two kills in one frame can each gain a level: the second must not replace the open choice
  // (the player would lose a card), so it waits for its own turn.
  if (isBreaking && Playerlife > 0) {
    ++pendingLevelUps_;
    return;
  }
  openChoice();
}

void Player::openChoice() {
  hasOffer_ = playerLevel <= kLastLevelWithCards;
  offer_.clear();
  if (hasOffer_) offer_ = skillCandidates();

  if (Playerlife > 0) {
    engine().time().timeScale = 0;
    isBreaking = true;
    battle_port::setCanGenerate(engine(), false);
    battle_port::openEventUI(engine(), lastOffer());
  }
}

void Player::ChoiceClosed() {
  if (pendingLevelUps_ <= 0 || Playerlife <= 0) {
    pendingLevelUps_ = 0;
    return;
  }
  --pendingLevelUps_;
  openChoice();  // drawn afresh, so the card just taken counts
}

std::vector<int> Player::skillCandidates() const {
  std::vector<int> list;
  auto attackOffered = [&](int id, int level) {
    return level <= 3 || (level == 4 && listHas(deflist, partnerOf(id)));
  };
  if (atklist.size() > 3) {
    for (int id : atklist) {
      if (id < 1 || id > 11) continue;
      const int level = buttleLevellist[static_cast<size_t>(id - 1)];
      if (level >= 1 && attackOffered(id, level)) list.push_back(id);
    }
  } else {
    for (int id = 1; id <= 11; ++id)
      if (attackOffered(id, buttleLevellist[static_cast<size_t>(id - 1)])) list.push_back(id);
  }

  if (deflist.size() > 3) {
    for (int id : deflist) {
      if (id < 101 || id > 111) continue;
      const int level = equipLevellist[static_cast<size_t>(id - 101)];
      if (level >= 1 && level <= 4) list.push_back(id);
    }
  } else {
    for (int j = 0; j <= 10; ++j)
      if (equipLevellist[static_cast<size_t>(j)] <= 4) list.push_back(101 + j);
  }
  return list;
}
