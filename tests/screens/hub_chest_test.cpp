// The hub's chest: ready or filling from the saved start time, the roll (kept until taken), take,
// take doubled after a watched video, close, and the video that skips the wait. Effects are read
// back from the preference store.
#include <gtest/gtest.h>

#include <set>

#include "platform/random.h"
#include "platform/ui/scroll_view.h"
#include "screens/box_ui.h"
#include "support/hub_fixture.h"

using hub_testing::HubScene;
using hub_testing::kNow;

namespace {

// The chest's own path, which is tapped as it is; its child paths are built by appending to it.
constexpr const char* kBox = "Canvas/Main/Fight/Box";

// One row of the clock table. With emptiedBefore false no start time is saved and startAgo and
// savedStartAfter are not used; countdown is compared only when ready is false.
struct ChestCase {
  const char* name;
  bool emptiedBefore;
  int64_t startAgo;  // now - BoxStartTime (negative: in the future)
  bool ready;
  const char* countdown;  // when filling
  int64_t savedStartAfter;  // now - saved BoxStartTime after opening the hub
};

// Also the fixture of the plain TEST_F below, which has no parameter and so must not call
// GetParam().
class HubChestClock : public HubScene, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(HubChestClock, ReadyOrCountingDown) {
  const ChestCase& c = GetParam();
  save("LastLoginTime", kNow - 10);
  // A negative startAgo puts the saved start after now: -100000 is stored as kNow + 100000.
  if (c.emptiedBefore) save("BoxStartTime", kNow - c.startAgo);
  open();
  EXPECT_EQ(hub->isCanOpenBox, c.ready);
  EXPECT_EQ(shown(std::string(kBox) + "/BoxOpen"), c.ready);
  EXPECT_EQ(shown(std::string(kBox) + "/BoxNormal"), !c.ready);
  if (!c.ready) EXPECT_EQ(text(std::string(kBox) + "/Time"), c.countdown);
  // A press on a filling chest offers the skip video: the chest shows the video mark then only.
  EXPECT_EQ(shown(std::string(kBox) + "/BoxNormal/AdHint"), !c.ready);
  EXPECT_EQ(shown(std::string(kBox) + "/Jiantou"), !c.emptiedBefore) << "the arrow until the first chest is taken";
  // For a start in the future the saved value itself must have been moved to now, not just the
  // text on screen; for the other rows it must be untouched.
  if (c.emptiedBefore) EXPECT_EQ(kNow - pref("BoxStartTime"), c.savedStartAfter);
}

// The wait is 1800 seconds, so the countdown is 1800 less startAgo: 1735 leaves 65, shown as
// 01:05. Exactly 1800 already counts as ready. The names end up in the test names, so they must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HubChestClock,
    ::testing::Values(ChestCase{"first_launch_is_ready", false, 0, true, "", 0},
                      ChestCase{"just_emptied", true, 0, false, "倒计时:30:00", 0},
                      ChestCase{"five_seconds_in", true, 5, false, "倒计时:29:55", 5},
                      ChestCase{"sixty_five_seconds_left", true, 1735, false, "倒计时:01:05", 1735},
                      ChestCase{"on_the_second", true, 1800, true, "", 1800},
                      ChestCase{"long_ready", true, 86400, true, "", 86400},
                      // A clock set back: one full wait from now, never longer.
                      ChestCase{"started_in_the_future", true, -100000, false, "倒计时:30:00", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubChestClock, FillsWhileTheHubIsOpen) {
  save("LastLoginTime", kNow - 10);
  // Five seconds are left. Four more make 1799, still filling; the fifth reaches 1800 and opens
  // the chest without the hub being reopened.
  save("BoxStartTime", kNow - 1795);
  open();
  EXPECT_EQ(text(std::string(kBox) + "/Time"), "倒计时:00:05");
  advance(4);
  EXPECT_FALSE(hub->isCanOpenBox);
  advance(1);
  EXPECT_TRUE(hub->isCanOpenBox);
  EXPECT_TRUE(shown(std::string(kBox) + "/BoxOpen"));
}

class HubChest : public HubScene {
 protected:
  // Saves no BoxStartTime, which makes the chest ready as on a first launch, while the login time
  // marks a returning player.
  void openReady(int gold = 40) {
    save("LastLoginTime", kNow - 10);
    save("GoldCount", gold);
    open();
    ASSERT_TRUE(hub->isCanOpenBox);
  }
  BoxUI* popup() const { return te.engine->findObjectOfType<BoxUI>(); }
  // The popup must be open. A row that is out of view or has no count gives a marker text, so the
  // comparison fails readably instead of crashing.
  std::string rowCount(int i) const {
    sb::GameObject* cell = popup()->itemlist->shownItem(i);
    BoxItem* row = cell ? cell->getComponent<BoxItem>() : nullptr;
    return row && row->count ? row->count->text : "<no row>";
  }
};

TEST_F(HubChest, TakingPaysTheRollAndStartsAFullWait) {
  openReady(40);
  tap(kBox);
  ASSERT_NE(popup(), nullptr);
  // The rolled gold stays in the hub while the popup is open, so the test can read it from there.
  const int gold = hub->goldCount;
  EXPECT_GE(gold, 50);  // Level 0: the first gold row, 50..100
  EXPECT_LE(gold, 100);
  // Row 0 is the gold; a second row exists only when the roll brought an item.
  ASSERT_GE(popup()->items.size(), 1u);
  EXPECT_EQ(popup()->items[0].ID, 100101);
  EXPECT_EQ(popup()->items[0].Quality, 5);
  EXPECT_EQ(rowCount(0), std::to_string(gold));
  const size_t owned = gm->myEquipDatas.size();
  // The roll is random and has an item about one time in ten. The outcome is noted before taking,
  // because the popup is gone afterwards, and the expected item count follows from it.
  const bool withItem = popup()->items.size() == 2;

  tap("Canvas/BoxUI/Panel/Get");
  te->step(hub_testing::kFrame);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(pref("GoldCount"), 40 + gold);
  EXPECT_EQ(gm->myEquipDatas.size(), owned + (withItem ? 1 : 0));
  // The new wait counts from the moment of taking.
  EXPECT_EQ(pref("BoxStartTime"), kNow);
  EXPECT_FALSE(hub->isCanOpenBox);
  // The kept roll is cleared once it is paid, so the same reward cannot be taken again with the
  // next chest.
  EXPECT_EQ(hub->goldCount, 0);
  EXPECT_FALSE(shown(std::string(kBox) + "/Jiantou"));
  EXPECT_EQ(text(std::string(kBox) + "/Time"), "倒计时:30:00");
  EXPECT_EQ(text("Canvas/Main/Gold/Value"), std::to_string(40 + gold));
}

TEST_F(HubChest, ClosingKeepsTheRollForLater) {
  openReady(40);
  tap(kBox);
  ASSERT_NE(popup(), nullptr);
  // Noted for comparison, since a fresh roll on reopening would usually give another amount.
  const int gold = hub->goldCount;
  const size_t rows = popup()->items.size();
  tap("Canvas/BoxUI/Panel/Close");
  te->step(hub_testing::kFrame);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(pref("GoldCount"), 40) << "closing grants nothing";
  EXPECT_TRUE(hub->isCanOpenBox);
  tap(kBox);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->items[0].Count, gold) << "the same reward again";
  EXPECT_EQ(popup()->items.size(), rows);
}

TEST_F(HubChest, DoubleNeedsAWatchedVideo) {
  openReady(40);
  tap(kBox);
  tap("Canvas/BoxUI/Panel/Ad");  // no video here
  EXPECT_EQ(lastTip(), "暂无广告");
  EXPECT_NE(popup(), nullptr) << "the popup stays";
  EXPECT_EQ(pref("GoldCount"), 40);
  // This test saved no start time, so -1 still reads as a chest that was never emptied.
  EXPECT_EQ(pref("BoxStartTime"), -1) << "the chest is not emptied";
}

TEST_F(HubChest, DoublingARewardWithEquipmentGivesTwiceTheGoldAndTwoSeparateItems) {
  openReady(10);
  // With the list emptied, whatever it holds at the end was granted by the popup.
  gm->myEquipDatas.clear();
  Equip item = gm->equipDatas.at(3);
  BoxUI* box = BoxUI::Open(*te, hub->gameObject().parent());
  ASSERT_NE(box, nullptr);
  // The popup is filled directly with 120 gold and an item, because a tap on the chest would give
  // an item only now and then.
  box->Init(120, &item, hub);
  te->step(hub_testing::kFrame);
  ASSERT_EQ(box->items.size(), 2u);
  EXPECT_EQ(box->items[1].ID, item.EquipID);
  EXPECT_EQ(box->items[1].Count, 1);
  EXPECT_EQ(box->items[1].Quality, 1);
  EXPECT_EQ(rowCount(1), "1");

  box->Message();  // the video was watched to the end
  te->step(hub_testing::kFrame);
  // Only the reward is doubled, not the gold already owned: 10 + 2 * 120 = 250.
  EXPECT_EQ(pref("GoldCount"), 10 + 240);
  ASSERT_EQ(gm->myEquipDatas.size(), 2u);
  // Owned items are found and worn by ID, so two copies of the same kind need different ones.
  EXPECT_NE(gm->myEquipDatas[0].ID, gm->myEquipDatas[1].ID);
  for (const Equip& e : gm->myEquipDatas) {
    EXPECT_EQ(e.EquipID, item.EquipID);
    EXPECT_EQ(e.Quality, 1);
    EXPECT_EQ(e.Level, 1);
  }
  const std::string saved = te.prefs.getString("MyEquipData");
  EXPECT_NE(saved.find(std::to_string(gm->myEquipDatas[0].ID)), std::string::npos);
  EXPECT_NE(saved.find(std::to_string(gm->myEquipDatas[1].ID)), std::string::npos);
  EXPECT_EQ(pref("BoxStartTime"), kNow);
  EXPECT_EQ(popup(), nullptr);
}

TEST_F(HubChest, TakeTwiceInOneFramePaysOnce) {
  // Starting from no gold, a second payment would show up directly as a larger balance.
  openReady(0);
  tap(kBox);
  BoxUI* box = popup();
  ASSERT_NE(box, nullptr);
  const int gold = box->items[0].Count;
  // The popup is destroyed only when the engine steps, so the later calls still reach a live
  // object and must find the reward already paid.
  box->Get();
  box->Get();
  box->Message();
  te->step(hub_testing::kFrame);
  EXPECT_EQ(pref("GoldCount"), gold);
}

TEST_F(HubChest, AWatchedVideoSkipsTheWaitAndTheNextEmptyingRestartsAFullOne) {
  save("LastLoginTime", kNow - 10);
  save("BoxStartTime", kNow - 1200);  // ten minutes left
  open();
  EXPECT_EQ(text(std::string(kBox) + "/Time"), "倒计时:10:00");
  tap(kBox);  // still filling: asks for the video, no video here
  EXPECT_EQ(lastTip(), "暂无广告");
  EXPECT_EQ(pref("BoxStartTime"), kNow - 1200);
  EXPECT_FALSE(hub->isCanOpenBox);

  hub->Message();  // the skip video was watched
  // The start moves back by a full wait of 1800, from 1200 to 3000 seconds ago, so the chest is
  // ready however little had passed.
  EXPECT_EQ(pref("BoxStartTime"), kNow - 3000);
  EXPECT_TRUE(hub->isCanOpenBox);
  EXPECT_TRUE(shown(std::string(kBox) + "/BoxOpen"));
  tap(kBox);
  tap("Canvas/BoxUI/Panel/Get");
  // The extra time from the video is not carried over: taking sets the start to now.
  EXPECT_EQ(pref("BoxStartTime"), kNow);
  EXPECT_EQ(text(std::string(kBox) + "/Time"), "倒计时:30:00");
}

// ---- The roll ----------------------------------------------------------------------------------

TEST(ChestRoll, GoldFromTheLevelsRowAndAnItemOneTimeInTen) {
  // The last row has equal ends, which checks that a range of a single value works.
  std::vector<BoxGoldData> rows{{0, 50, 100}, {1, 90, 160}, {2, 77, 77}};
  std::vector<Equip> equipment(3);
  // An EquipID of 0 in the result means no item, so the templates need ids other than 0.
  for (int i = 0; i < 3; ++i) equipment[i].EquipID = 101 + i;
  // The fixed seed makes the counts below the same on every run.
  sb::Random random(7);
  struct Case {
    int level, lo, hi;
  };
  // Levels outside the table use the nearest end: 9 takes the last row and -3 the first.
  for (Case c : {Case{0, 50, 100}, Case{1, 90, 160}, Case{2, 77, 77}, Case{9, 77, 77}, Case{-3, 50, 100}}) {
    std::set<int> seen;
    int items = 0;
    std::set<int> kinds;
    // About 400 items are expected. The spread of the share is roughly 0.005, so the tolerance of
    // 0.02 leaves ample room, and the widest range of 71 amounts is covered many times over.
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
      ChestRoll r = rollChest(random, rows, equipment, c.level);
      ASSERT_GE(r.gold, c.lo) << c.level;
      ASSERT_LE(r.gold, c.hi) << c.level;
      seen.insert(r.gold);
      if (r.equip.EquipID != 0) {
        ++items;
        kinds.insert(r.equip.EquipID);
      }
    }
    EXPECT_TRUE(seen.count(c.lo) && seen.count(c.hi)) << "both ends can be rolled, level " << c.level;
    EXPECT_NEAR(items / double(n), 0.10, 0.02) << c.level;
    EXPECT_EQ(kinds.size(), 3u) << "any template can come";
  }
  // An empty table gives no gold instead of reading a row that is not there.
  EXPECT_EQ(rollGold(random, {}, 0), 0);
}

}  // namespace
