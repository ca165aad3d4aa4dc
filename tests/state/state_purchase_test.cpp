// The one purchase path: refusals with their tips change nothing, a purchase writes every key in
// one transaction, and a change that fails halfway is undone in memory and in the store.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/log.h"
#include "state/purchase.h"
#include "support/state_support.h"

using state_testing::FixedClock;
using state_testing::StartedGame;

namespace {

// Each test pins the clock here, so energy that returns with elapsed time cannot shift the counts
// being asserted.
constexpr int64_t kPurchaseNow = 1700000000;

struct Saved {
  int64_t gold, energy, level;
  bool operator==(const Saved&) const = default;
};

// Reads the store rather than GameManager, so a value changed only in memory shows up as a
// difference. The initialiser is positional: the keys must stay in the order gold, energy, level.
Saved saved(sb::PrefStore& p) { return {p.getInt("GoldCount"), p.getInt("EngryCount"), p.getInt("Level")}; }

}  // namespace

TEST(Purchase, RefusalsGiveTheirTipAndChangeNothing) {
  struct Case {
    const char* name;
    int gold, energy;         // held by the player
    int costGold, costEnergy;
    bool material;            // the extra condition
    const char* tip;
  };
  // Each row isolates one refusal. In the materials row gold (0 of 100) and energy (0 of 3) are
  // short as well, so its tip proves that the extra condition is tested before the costs. At price
  // -5 the player holds plenty of both, leaving the price itself as the only reason to refuse.
  const Case cases[] = {
      {"gold short by one", 99, 12, 100, 0, true, "金币不足"},
      {"energy short", 500, 2, 0, 3, true, "能量不足"},
      {"materials missing (asked first)", 0, 0, 100, 3, false, "材料不足"},
      {"negative price", 500, 12, -5, 0, true, "价格有误"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedClock clock(kPurchaseNow);
    StartedGame g;
    GameManager* gm = g.start();
    gm->GoldCount = c.gold;
    gm->EngryCount = c.energy;
    // Assigning the fields above does not touch the store, so the same amounts are written here;
    // otherwise the last check of the loop would compare against whatever the start had saved.
    g.prefs().setInt("GoldCount", c.gold);
    g.prefs().setInt("EngryCount", c.energy);
    bool applied = false;
    Purchase p = Purchase("test")
                     .require("材料不足", [&](const GameManager&) { return c.material; })
                     .gold(c.costGold)
                     .energy(c.costEnergy)
                     .apply([&](GameManager& m) {
                       // The flag catches a call to the change even if Win happened to alter
                       // nothing.
                       applied = true;
                       m.Win();
                     });
    PurchaseResult q = p.Check(*gm);
    EXPECT_FALSE(q.ok);
    EXPECT_EQ(c.tip, q.tip);
    PurchaseResult r = p.Buy(*gm);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(c.tip, r.tip);
    EXPECT_FALSE(applied);
    EXPECT_EQ(c.gold, gm->GoldCount);
    EXPECT_EQ(c.energy, gm->EngryCount);
    EXPECT_EQ((Saved{c.gold, c.energy, 0}), saved(g.prefs()));
  }
}

TEST(Purchase, BuyTakesTheCostsAndSavesEveryChange) {
  FixedClock clock(kPurchaseNow);
  StartedGame g;
  GameManager* gm = g.start();
  gm->AddGold(300);
  // Win compares the selected level with the progress made; with 1 selected, Level goes from 0 to
  // 1 below.
  gm->selectLevel = 1;
  Purchase p = Purchase("battle").gold(300).energy(12).apply([](GameManager& m) { m.Win(); });
  EXPECT_TRUE(p.Check(*gm).ok);
  EXPECT_EQ(300, gm->GoldCount);  // Check changes nothing
  PurchaseResult r = p.Buy(*gm);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ("", r.tip);
  EXPECT_EQ(0, gm->GoldCount);  // exactly the price: bought, nothing left
  EXPECT_EQ(0, gm->EngryCount);
  EXPECT_EQ(1, gm->Level);
  EXPECT_EQ((Saved{0, 0, 1}), saved(g.prefs()));
  // Depth 0 shows that Buy closed the transaction it opened.
  EXPECT_EQ(0, g.prefs().transactionDepth());
  // Asked again it is refused: the costs were really taken.
  EXPECT_EQ("金币不足", p.Check(*gm).tip);
}

TEST(Purchase, AChangeThatFailsHalfwayIsUndoneInMemoryAndInTheStore) {
  FixedClock clock(kPurchaseNow);
  StartedGame g;
  GameManager* gm = g.start();
  gm->AddGold(1000);
  gm->AddEquipTemplate(101);
  // Counted before the purchase, so that only lines logged by it are searched below.
  size_t lines = sb::logging::lineCount();
  PurchaseResult r = Purchase("broken upgrade")
                         .gold(400)
                         .apply([](GameManager& m) {
                           // The order matters: one field changes in memory, the list is written
                           // to the store, energy changes too, and only then comes the throw, so
                           // there is something to undo in both places.
                           m.myEquipDatas[0].Level = 9;
                           m.SaveEquipData();
                           m.AddEngry(5);
                           throw std::runtime_error("disk full");
                         })
                         .Buy(*gm);
  // The exception does not leave Buy; it comes back as a refused result with a tip.
  EXPECT_FALSE(r.ok);
  EXPECT_EQ("保存失败", r.tip);
  EXPECT_EQ(1000, gm->GoldCount);
  EXPECT_EQ(12, gm->EngryCount);
  EXPECT_EQ(1, gm->myEquipDatas[0].Level);
  EXPECT_EQ((Saved{1000, 12, 0}), saved(g.prefs()));
  EXPECT_EQ(1, nlohmann::json::parse(g.prefs().getString("MyEquipData"))[0]["Level"].get<int>());
  std::string log;
  for (const std::string& l : sb::logging::linesSince(lines, nullptr)) log += l + "\n";
  EXPECT_NE(std::string::npos, log.find("broken upgrade")) << log;
  EXPECT_NE(std::string::npos, log.find("disk full")) << log;
}

TEST(Purchase, TalentStepFollowsTheLadder) {
  FixedClock clock(kPurchaseNow);
  StartedGame g;
  GameManager* gm = g.start();
  ASSERT_GE(gm->intensifyItemDatas.size(), 2u);
  // The test pays one gold less than this price, is refused, then adds 1 to hold it exactly and
  // ends with 0.
  int price0 = gm->intensifyItemDatas[0].price;
  gm->AddGold(price0 - 1);
  EXPECT_EQ("金币不足", purchases::talentStep().Buy(*gm).tip);
  EXPECT_EQ(0, gm->IntensifyLevel);
  gm->AddGold(1);
  EXPECT_TRUE(purchases::talentStep().Buy(*gm).ok);
  EXPECT_EQ(1, gm->IntensifyLevel);
  EXPECT_EQ(0, gm->GoldCount);
  EXPECT_EQ(1, g.prefs().getInt("IntensifyLevel"));
  EXPECT_EQ(0, g.prefs().getInt("GoldCount"));
  // Every step bought: refused without a tip, nothing spent.
  gm->IntensifyLevel = static_cast<int>(gm->intensifyItemDatas.size());
  gm->AddGold(1000000);
  // With a million gold in hand, the empty tip separates a finished ladder from a lack of gold.
  PurchaseResult r = purchases::talentStep().Buy(*gm);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ("", r.tip);
  EXPECT_EQ(1000000, gm->GoldCount);
}
