#include "sim/card_policy.h"

#include <algorithm>

#include "battle/ship/player.h"
#include "platform/random.h"

namespace sim {

namespace {

// Preference of the priority policy: earlier is better.
constexpr int kPriority[] = {1, 11, 7, 10, 8, 2, 4, 3, 5, 9, 6,  // weapons: damage dealers first
                             102, 108, 110, 101, 104, 106, 103, 111, 109, 105, 107};

// Damage per second of a weapon's first level relative to the main gun's, as the balance
// simulator measured them with the shipped weapon values (tools/weapon_shares.py).
double weaponWeight(int skill) {
  switch (skill) {
    case 1: return 1.0;   // main gun
    case 2: return 0.75;  // satellites
    case 3: return 0.7;   // bouncing arrows
    case 4: return 0.7;   // seeker ball
    case 5: return 0.9;   // force field
    case 6: return 1.05;  // attack ships
    case 7: return 0.9;   // missile
    case 8: return 0.7;   // fast shots
    case 9: return 0.75;  // vortex
    case 10: return 0.85; // lightning
    case 11: return 0.65; // beam
    default: return 0;
  }
}

double passiveWeight(int skill) {
  switch (skill) {
    case 102: return 0.10;  // attack +10% a level
    case 108: return 0.08;  // critical rate
    case 110: return 0.06;  // critical damage
    case 101: return 0.05;  // experience: more cards
    case 109: return 0.04;  // weapon duration
    case 104: return 0.03;  // life
    case 106: return 0.03;  // damage taken
    case 103: return 0.02;  // defence
    case 111: return 0.03;  // shield
    case 105: return 0.01;  // speed
    case 107: return 0.0;   // gold only
    default: return 0;
  }
}

}  // namespace

std::optional<CardPolicy> parsePolicy(const std::string& name) {
  if (name == "random") return CardPolicy::Random;
  if (name == "priority") return CardPolicy::Priority;
  if (name == "greedy") return CardPolicy::Greedy;
  return std::nullopt;
}

const char* policyName(CardPolicy p) {
  switch (p) {
    case CardPolicy::Random: return "random";
    case CardPolicy::Priority: return "priority";
    case CardPolicy::Greedy: return "greedy";
  }
  return "?";
}

int skillLevel(const Player& ship, int skill) {
  if (skill >= 1 && skill <= 11) {
    const size_t i = static_cast<size_t>(skill - 1);
    return i < ship.buttleLevellist.size() ? ship.buttleLevellist[i] : 0;
  }
  if (skill >= 101 && skill <= 111) {
    const size_t i = static_cast<size_t>(skill - 101);
    return i < ship.equipLevellist.size() ? ship.equipLevellist[i] : 0;
  }
  return 0;
}

double expectedGain(int skill, int currentLevel) {
  if (skill >= 1 && skill <= 11) {
    const double w = weaponWeight(skill);
    // A new weapon adds its first level; later levels add less, the evolution a lot.
    if (currentLevel == 0) return w;
    if (currentLevel == 4) return w * 0.9;
    return w * 0.3;
  }
  return passiveWeight(skill);
}

int chooseCard(CardPolicy policy, const std::vector<int>& candidates, const Player& ship, sb::Random& rng) {
  switch (policy) {
    case CardPolicy::Random:
      return candidates[static_cast<size_t>(rng.range(0, static_cast<int>(candidates.size())))];
    case CardPolicy::Priority: {
      auto rank = [](int s) {
        const int* end = std::end(kPriority);
        const int* at = std::find(std::begin(kPriority), end, s);
        return static_cast<int>(at - std::begin(kPriority));
      };
      return *std::min_element(candidates.begin(), candidates.end(),
                               [&](int a, int b) { return rank(a) < rank(b); });
    }
    case CardPolicy::Greedy:
      return *std::max_element(candidates.begin(), candidates.end(), [&](int a, int b) {
        return expectedGain(a, skillLevel(ship, a)) < expectedGain(b, skillLevel(ship, b));
      });
  }
  return candidates.front();
}

}  // namespace sim
