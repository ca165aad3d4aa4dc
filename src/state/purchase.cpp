/*
 * Collects costs, conditions and changes through chained calls, then judges them in Check and
 * carries them out in Buy. Check reads the live GameManager, so its verdict holds only for that
 * moment. talentStep builds a ready purchase whose price sits in a condition.
 */
#include "state/purchase.h"

#include <exception>
#include <string_view>

#include "platform/log.h"
#include "state/game_manager.h"

static_assert(std::string_view(Purchase::kSaveFailed) == GameManager::kSaveFailedTip,
              "a purchase that cannot be saved shows the game's own save-failure tip");

// Repeated calls add up: gold(50).gold(30) costs 80.
Purchase& Purchase::gold(int amount) {
  gold_ += amount;
  return *this;
}

Purchase& Purchase::energy(int amount) {
  energy_ += amount;
  return *this;
}

Purchase& Purchase::require(std::string tip, Condition ok) {
  rules_.push_back(Rule{std::move(tip), std::move(ok)});
  return *this;
}

Purchase& Purchase::apply(Change change) {
  changes_.push_back(std::move(change));
  return *this;
}

PurchaseResult Purchase::Check(const GameManager& gm) const {
  for (const Rule& r : rules_)
    if (r.ok && !r.ok(gm)) return {false, r.tip};
  // A negative cost would pass the balance checks below, and Buy would then call AddGold with a
  // positive amount.
  if (gold_ < 0 || energy_ < 0) {
    sb::log("Purchase " + what_ + ": negative cost (gold " + std::to_string(gold_) + ", energy " +
            std::to_string(energy_) + "); refused");
    return {false, kBadPrice};
  }
  if (gm.GoldCount < gold_) return {false, kNoGold};
  if (gm.EngryCount < energy_) return {false, kNoEnergy};
  return {true, ""};
}

PurchaseResult Purchase::Buy(GameManager& gm) const {
  PurchaseResult verdict = Check(gm);
  if (!verdict.ok) return verdict;
  try {
    gm.Atomically([&] {
      if (gold_ != 0) gm.AddGold(-gold_);
      if (energy_ != 0) gm.AddEngry(-energy_);
      // Changes run in the order added; a throw from one reaches Atomically, which restores the
      // fields before the catch below.
      for (const Change& c : changes_) c(gm);
    });
  } catch (const std::exception& e) {
    sb::log("Purchase " + what_ + " failed, nothing changed: " + e.what());
    return {false, kSaveFailed};
  }
  return {true, ""};
}

namespace purchases {

Purchase talentStep() {
  // This rule must stay first: Check stops at the first failure, so price never indexes past the
  // table. No gold() cost is set, so Buy itself deducts nothing.
  auto hasNext = [](const GameManager& g) {
    return g.IntensifyLevel >= 0 && static_cast<size_t>(g.IntensifyLevel) < g.intensifyItemDatas.size();
  };
  auto price = [](const GameManager& g) { return g.intensifyItemDatas[static_cast<size_t>(g.IntensifyLevel)].price; };
  return Purchase("talent step")
      .require("", hasNext)
      .require(Purchase::kNoGold, [price](const GameManager& g) { return price(g) >= 0 && g.GoldCount >= price(g); })
      .apply([](GameManager& g) { g.UpgradeIntensify(); });
}

}  // namespace purchases
