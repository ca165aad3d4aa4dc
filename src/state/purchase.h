#pragma once
// Purchase: the one way the game spends gold or energy and saves what was bought. A purchase is
// asked first (Check: the tip to show when it is refused, nothing changed) and then made (Buy:
// checks again, takes the costs and runs its change, every preference key inside one transaction,
// so a crash or a kill in the middle leaves all of it saved or none of it).
//
// How a screen uses it (an equipment upgrade button):
//
//     void EquipDetail::OnUpgrade() {
//       GameManager& gm = *GameManager::Instance;
//       int price = gm.equipUpgradeDatas.Price[item.Level];
//       PurchaseResult r = Purchase("equipment upgrade")
//           .require("已满级", [&](const GameManager&) { return item.Level < item.Quality * 10; })
//           .gold(price)                                   // refused with "金币不足" when short
//           .apply([&](GameManager& g) { item.Level += 1; g.SaveEquipData(); })
//           .Buy(gm);
//       if (!r.ok) {                                      // refused: nothing changed
//         if (!r.tip.empty()) showTip(r.tip);             // e.g. a TipsUI from "Tips/UIAlertTips"
//         return;
//       }
//       Refresh();
//     }
//
// Conditions are asked in the order they were added; the first that fails gives the tip. A
// purchase with no cost is still all-or-nothing (a reward that writes several keys). Ready-made
// purchases of GameManager's own operations are below (talentStep).
#include <functional>
#include <string>
#include <vector>

class GameManager;

// What Check or Buy decided. ok: may go ahead (Check) or bought (Buy). Refused: tip is the text to
// show, empty for a refusal the player is not told about (a button with nothing left to buy).
struct PurchaseResult {
  bool ok = false;
  std::string tip;
};

class Purchase {
 public:
  using Condition = std::function<bool(const GameManager&)>;
  using Change = std::function<void(GameManager&)>;

  // `what` names the purchase in the debug log.
  explicit Purchase(std::string what) : what_(std::move(what)) {}

  // Costs gold: refused with "金币不足" when GoldCount is below it; spent by Buy. A negative cost
  // is a data error: refused with a log line.
  Purchase& gold(int amount);
  // Costs energy: refused with "能量不足" when EngryCount is below it; spent by Buy.
  Purchase& energy(int amount);
  // A further condition: refused with `tip` when ok(gm) is false ("材料不足"; "" refuses silently).
  Purchase& require(std::string tip, Condition ok);
  // The change made when bought (may call GameManager's saving operations; any number of them).
  Purchase& apply(Change change);

  // Query: ok when the purchase may go ahead, else the tip of the first failed condition. Changes
  // nothing.
  PurchaseResult Check(const GameManager& gm) const;
  // Execute: Check, then the costs and every change in one transaction. ok when bought; when
  // refused nothing is changed. When saving fails (a full disk) or a change throws, every change
  // is undone, in memory and in the store, the failure is logged and the tip is "保存失败".
  PurchaseResult Buy(GameManager& gm) const;

  const std::string& what() const { return what_; }

  static constexpr const char* kNoGold = "金币不足";
  static constexpr const char* kNoEnergy = "能量不足";
  static constexpr const char* kNoMaterial = "材料不足";
  static constexpr const char* kSaveFailed = "保存失败";
  static constexpr const char* kBadPrice = "价格有误";

 private:
  struct Rule {
    std::string tip;
    Condition ok;
  };
  std::string what_;
  std::vector<Rule> rules_;
  std::vector<Change> changes_;
  int gold_ = 0;
  int energy_ = 0;
};

namespace purchases {

// The next talent step (row IntensifyLevel of the talent table): refused silently when every step
// is bought and with "金币不足" when gold is short; bought with GameManager::UpgradeIntensify.
Purchase talentStep();

}  // namespace purchases
