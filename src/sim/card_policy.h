#pragma once
// How the balance bot picks a level-up card. Candidates are skill numbers (1..11 weapon
// systems, 101..111 passives); the bot sees what a player sees: the cards and its own loadout.
#include <optional>
#include <string>
#include <vector>

namespace sb { class Random; }
class Player;

namespace sim {

enum class CardPolicy {
  Random,    // any card, uniformly
  Priority,  // a fixed order of preference: the main gun, then the damage weapons, then attack
  Greedy,    // the card with the highest expected gain in damage (evolutions first)
};

std::optional<CardPolicy> parsePolicy(const std::string& name);
const char* policyName(CardPolicy p);

// The level a card would raise: the skill's current level on the ship (0 when not taken).
int skillLevel(const Player& ship, int skill);
// The chosen card among `candidates` (not empty).
int chooseCard(CardPolicy policy, const std::vector<int>& candidates, const Player& ship, sb::Random& rng);
// Estimated share of the ship's attack one more level of `skill` adds (the greedy policy's score).
double expectedGain(int skill, int currentLevel);

}  // namespace sim
