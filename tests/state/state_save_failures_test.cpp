// Progress the store cannot keep (a full disk): every change is undone in memory as well, so the
// player never sees gold or an item that the next start would not have, and the player is told
// with the "保存失败" tip. A store restored from a backup at start is told on the first screen.
#include <gtest/gtest.h>

#include <functional>

#include "platform/log.h"
#include "platform/prefs.h"
#include "state/equip_rules.h"
#include "state/purchase.h"
#include "support/full_disk.h"
#include "support/hub_fixture.h"
#include "support/state_support.h"

using state_testing::FixedClock;
using state_testing::StartedGame;
using testing_support::FullDisk;
namespace fs = std::filesystem;

namespace save_failures {

constexpr int64_t kFailNow = 1700000000;

// The saved fields of GameManager, for comparing memory with the store.
struct Seen {
  int gold, energy, level, talents;
  int64_t box, lastLogin;
  std::vector<int> owned, worn;
  bool operator==(const Seen&) const = default;
};

Seen inMemory(const GameManager& gm) {
  std::vector<int> owned;
  for (const Equip& e : gm.myEquipDatas) owned.push_back(e.ID);
  return {gm.GoldCount,    gm.EngryCount,    gm.Level, gm.IntensifyLevel,
          gm.BoxStartTime, gm.LastLoginTime, owned,    gm.myEquipedList};
}

Seen onDisk(const sb::PrefStore& p) {
  std::vector<int> owned, worn{0, 0, 0, 0};
  std::string items = p.getString("MyEquipData");
  if (!items.empty())
    for (const auto& e : nlohmann::json::parse(items)) owned.push_back(e.at("ID").get<int>());
  std::string slots = p.getString("MyEquipedlist");
  if (!slots.empty()) worn = nlohmann::json::parse(slots).get<std::vector<int>>();
  return {static_cast<int>(p.getInt("GoldCount")),
          static_cast<int>(p.getInt("EngryCount")),
          static_cast<int>(p.getInt("Level")),
          static_cast<int>(p.getInt("IntensifyLevel")),
          p.getInt("BoxStartTime"),
          p.getInt("LastLoginTime"),
          owned,
          worn};
}

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  os << "gold " << s.gold << ", energy " << s.energy << ", level " << s.level << ", talents " << s.talents << ", box "
     << s.box << ", login " << s.lastLogin << ", items";
  for (int id : s.owned) os << " " << id;
  os << ", worn";
  for (int id : s.worn) os << " " << id;
  return os;
}

// A returning player with gold, a cleared level and one item (not worn), on a store in a folder.
GameManager* startReturningPlayer(StartedGame& g) {
  g.te.prefs = sb::PrefStore::open(g.te.dir.path() / "data");
  g.prefs().setInt("GoldCount", 5000);
  g.prefs().setInt("EngryCount", 7);
  g.prefs().setInt("Level", 1);
  g.prefs().setInt("LastLoginTime", kFailNow);
  g.prefs().setString(
      "MyEquipData",
      R"([{"ID":1010000,"EquipID":101,"Name":"x","Quality":1,"Type":1,"Level":1,"ArmsAttribute":[1],"ArmsAttributeNum":[5]}])");
  g.prefs().setString("MyEquipedlist", "[0,0,0,0]");
  return g.start();
}

}  // namespace save_failures

using namespace save_failures;

class SaveTips : public hub_testing::HubScene {};

TEST(SaveFailures, EveryChangeThatCannotBeSavedIsUndoneInMemoryAndTipped) {
  struct Case {
    const char* name;
    std::function<void(GameManager&)> change;
  };
  const Case cases[] = {
      {"AddGold", [](GameManager& gm) { gm.AddGold(250); }},
      {"AddEngry", [](GameManager& gm) { gm.AddEngry(3); }},
      {"Win",
       [](GameManager& gm) {
         gm.selectLevel = 2;
         gm.Win();
       }},
      {"AddEquip", [](GameManager& gm) { gm.AddEquip(gm.equipDatas.front()); }},
      {"UpgradeIntensify", [](GameManager& gm) { gm.UpgradeIntensify(); }},
      {"wearing an item (changed before it is saved)", [](GameManager& gm) { equip::equipItem(gm, 1010000); }},
      {"an item upgrade (a purchase)", [](GameManager& gm) { equip::upgradeItem(gm, 1010000); }},
      {"several changes as one",
       [](GameManager& gm) {
         gm.Saving("test", [&] {
           gm.AddGold(10);
           gm.AddEquip(gm.equipDatas.front());
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedClock clock(kFailNow);
    FullDisk disk;  // before the store opens
    StartedGame g;
    GameManager* gm = startReturningPlayer(g);
    ASSERT_NE(nullptr, gm);
    const Seen before = inMemory(*gm);
    ASSERT_EQ(before, onDisk(g.prefs()));
    disk.fill();
    ASSERT_NO_THROW(c.change(*gm));
    EXPECT_GT(disk.refusedWrites(), 0) << "the change wrote nothing";
    EXPECT_EQ(before, inMemory(*gm)) << "memory keeps what the disk did not";
    EXPECT_EQ(before, onDisk(g.prefs()));
    EXPECT_EQ(std::vector<std::string>{"保存失败"}, gm->pendingNotices());
    disk.free();
    // With room again the same change is kept, memory and disk alike.
    c.change(*gm);
    EXPECT_NE(before, inMemory(*gm));
    EXPECT_EQ(inMemory(*gm), onDisk(g.prefs()));
  }
}

// The tip reaches the screen once, also when the screen showed its own for a refused purchase.
TEST_F(SaveTips, ASaveFailureIsTippedOnceOnTheScreen) {
  FullDisk disk;  // before the store opens
  te.prefs = sb::PrefStore::open(te.dir.path() / "data");
  save("GoldCount", 100000);
  save("LastLoginTime", hub_testing::kNow);
  open();
  frames(2);
  ASSERT_EQ(0, tipCount());
  disk.fill();
  // A purchase: the talent page's buy shows the tip itself.
  PurchaseResult r = purchases::talentStep().Buy(*gm);
  EXPECT_EQ("保存失败", r.tip);
  TipsUI::Show(*te, r.tip);
  frames(2);
  EXPECT_EQ(1, tipCount());
  EXPECT_EQ("保存失败", lastTip());
  frames(150);  // the tip is gone
  ASSERT_EQ(0, tipCount());
  // A change outside any purchase (the battle's gold, a reward): the game shows the tip.
  gm->AddGold(10);
  EXPECT_EQ(100000, gm->GoldCount);
  frames(2);
  EXPECT_EQ(1, tipCount());
  EXPECT_EQ("保存失败", lastTip());
  EXPECT_TRUE(gm->pendingNotices().empty());
}

// A damaged store replaced by its newest backup at start: the first screen after the loading
// screen says so (the log alone reaches no player).
TEST_F(SaveTips, ARestoredBackupIsToldOnTheFirstScreen) {
  const fs::path data = te.dir.path() / "data";
  {
    sb::PrefStore p = sb::PrefStore::open(data);
    p.setInt("GoldCount", 4321);
    p.setInt("LastLoginTime", hub_testing::kNow);
    ASSERT_TRUE(p.backup());
  }
  std::ofstream(data / "prefs.sqlite3", std::ios::trunc) << std::string(9000, '\x5a');
  te.prefs = sb::PrefStore::openOrRecover(data);
  ASSERT_EQ(sb::PrefStore::Recovery::Outcome::Restored, te.prefs.recovery().outcome);
  setNow(now);
  bootGame(*te);
  te->loadScene("loading");
  for (int i = 0; i < 5; ++i) te->step(hub_testing::kFrame);
  int onLoading = 0;
  {
    std::vector<TipsUI*> tips;
    te->findObjectsOfType<TipsUI>(tips);
    onLoading = static_cast<int>(tips.size());
  }
  EXPECT_EQ(0, onLoading) << "the loading screen is not where it is told";
  open();
  frames(1);
  EXPECT_EQ(4321, gm->GoldCount);
  EXPECT_EQ(1, tipCount());
  EXPECT_EQ(GameManager::kRestoredTip, lastTip());
}

TEST(SaveFailures, AStoreThatStartedEmptyAfterDamageIsTold) {
  FixedClock clock(kFailNow);
  StartedGame g;
  const fs::path data = g.te.dir.path() / "data";
  fs::create_directories(data);
  std::ofstream(data / "prefs.sqlite3", std::ios::trunc) << std::string(9000, '\x5a');
  g.te.prefs = sb::PrefStore::openOrRecover(data);
  GameManager* gm = g.start();
  EXPECT_EQ(std::vector<std::string>{GameManager::kResetTip}, gm->pendingNotices());
}
