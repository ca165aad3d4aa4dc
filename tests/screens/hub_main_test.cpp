// The hub on the shipped scene "main" with a fixed wall clock: level choice, the battle's energy,
// the energy clock and its countdown, pages, first visit, the ad offers and the way back from a
// battle. Every effect is read back from the preference store.
#include <gtest/gtest.h>

#include "battle/hud/settlement_ui.h"
#include "platform/ui/scroll_view.h"
#include "screens/ad_get_ui.h"
#include "support/hub_fixture.h"

using hub_testing::HubScene;
using hub_testing::kNow;

namespace {

// Drives the hub as a player would: a case saves preferences, opens the scene, taps objects by
// path or moves the wall clock, then reads back labels, visibility and stored values. Saving comes
// before open(), because the hub starts from what the store holds. Parameterised suites cover
// levels, the battle's price and the pages; the other cases follow one story each. Energy links
// many of them: a battle takes three points, one point returns per 180 seconds below 12, and
// LastLoginTime marks where the running period began.
constexpr const char* kLevelPanel = "Canvas/Main/Fight/LevelPanel";

// ---- Level choice ------------------------------------------------------------------------------

struct LevelCase {
  // Becomes the suffix of the generated test name, so it must be unique within the table and hold
  // only letters, digits and underscores.
  const char* name;
  int cleared;       // saved "Level"
  int left, right;   // arrow presses, left ones first
  // The hub opens on min(cleared + 1, 10) and the presses move from there: 3 cleared opens on 4,
  // then two left and one right end on 3.
  int selected;
  // Left shows while the selected level is above 1, right while it is below the highest unlocked
  // one. With 3 cleared, level 4 has only the left arrow and level 3 has both.
  bool zuo, you;     // arrows shown afterwards
};

class HubLevels : public HubScene, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(HubLevels, ArrowsChooseAmongClearedLevelsAndTheFirstUncleared) {
  const LevelCase& c = GetParam();
  save("Level", c.cleared);
  save("LastLoginTime", kNow - 10);
  open();
  // Left presses go first because the hub opens on the highest unlocked level, where there is
  // nothing further to the right.
  for (int i = 0; i < c.left; ++i) tap(std::string(kLevelPanel) + "/Zuo");
  for (int i = 0; i < c.right; ++i) tap(std::string(kLevelPanel) + "/You");
  EXPECT_EQ(hub->selectLevel, c.selected);
  EXPECT_EQ(gm->selectLevel, c.selected) << "the battle reads the chosen level";
  EXPECT_EQ(text(std::string(kLevelPanel) + "/LevelName/Level"), std::to_string(c.selected));
  EXPECT_EQ(hub->levelIcon->sprite.path, "LevelIcon/" + std::to_string(c.selected));
  EXPECT_EQ(shown(std::string(kLevelPanel) + "/Zuo"), c.zuo);
  EXPECT_EQ(shown(std::string(kLevelPanel) + "/You"), c.you);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HubLevels,
    ::testing::Values(LevelCase{"none_cleared", 0, 0, 0, 1, false, false},
                      LevelCase{"three_cleared_opens_on_the_fourth", 3, 0, 0, 4, true, false},
                      LevelCase{"back_to_the_third", 3, 1, 0, 3, true, true},
                      LevelCase{"back_to_the_first", 3, 3, 0, 1, false, true},
                      LevelCase{"back_and_forth", 3, 2, 1, 3, true, true},
                      // All ten cleared: the last level stays playable, nothing beyond the table.
                      LevelCase{"all_cleared", 10, 0, 0, 10, true, false},
                      LevelCase{"saved_level_beyond_the_table", 25, 0, 0, 10, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the parameterised fixture through TEST_F, so no parameter is set and GetParam() must not be
// called here. A saved level of 2 unlocks up to 3, so 5 is clamped to 3 and -9 to 1.
TEST_F(HubLevels, SelectLevelStaysWithinTheUnlockedLevelsWhateverItIsAsked) {
  save("Level", 2);
  save("LastLoginTime", kNow - 10);
  open();
  hub->SelectLevel(5);
  EXPECT_EQ(hub->selectLevel, 3);
  hub->SelectLevel(-9);
  EXPECT_EQ(hub->selectLevel, 1);
  EXPECT_EQ(gm->selectLevel, 1);
}

// ---- The battle's energy -----------------------------------------------------------------------

struct PlayCase {
  const char* name;
  int energy;
  bool plays;
  int energyAfter;
  // True only when the payment takes energy from 12 or more to below 12. 13 - 3 = 10 begins a
  // fresh period, 18 - 3 = 15 needs none yet, and 5 - 3 = 2 must keep the period already running,
  // or each battle would cost the player waiting time.
  bool clockRestarts;  // LastLoginTime set to now by the purchase
};

class HubPlay : public HubScene, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(HubPlay, StartCostsThreeEnergy) {
  const PlayCase& c = GetParam();
  // Differs from now, so a restarted clock can be told from an untouched one. 100 s is also short
  // of a 180 s period, so opening the hub adds no point before the purchase.
  const int64_t lastLogin = kNow - 100;
  save("EngryCount", c.energy);
  save("LastLoginTime", lastLogin);
  open();
  tap("Canvas/Main/Fight/Play");
  EXPECT_EQ(pref("EngryCount"), c.energyAfter);
  EXPECT_EQ(gm->EngryCount, c.energyAfter);
  EXPECT_EQ(pref("LastLoginTime"), c.clockRestarts ? kNow : lastLogin);
  // The payment is checked before this step and the scene after it, since the requested scene
  // takes effect in a step.
  te->step(hub_testing::kFrame);
  EXPECT_EQ(te->sceneName(), c.plays ? "1" : "main");
  if (!c.plays) {
    EXPECT_EQ(tipCount(), 1);
    EXPECT_EQ(lastTip(), "能量不足");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HubPlay,
                         ::testing::Values(PlayCase{"full", 12, true, 9, true},
                                           PlayCase{"above_the_cap_restarts_below_it", 13, true, 10, true},
                                           PlayCase{"after_ads_stays_above_the_cap", 18, true, 15, false},
                                           PlayCase{"regenerating", 5, true, 2, false},
                                           PlayCase{"exactly_enough", 3, true, 0, false},
                                           PlayCase{"too_little", 2, false, 2, false},
                                           PlayCase{"none", 0, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// 12 - 3 leaves three points to regain, 3 * 180 s = 540 s. The period has to start at the
// purchase: with the old LastLoginTime 100 s would already be gone and the label would read
// 00:07:20.
TEST_F(HubPlay, PlayingFromFullStartsANineMinuteCountdown) {
  save("EngryCount", 12);
  save("LastLoginTime", kNow - 100);
  open();
  EXPECT_FALSE(shown("Canvas/Main/EngryTime")) << "full: no countdown";
  hub->Play();
  // Called by hand because a step would leave the hub for the battle before the label could be
  // read.
  hub->RefreshEngryTime();
  EXPECT_TRUE(shown("Canvas/Main/EngryTime"));
  EXPECT_EQ(text("Canvas/Main/EngryTime"), "00:09:00后回满");
}

// Both presses come before any step, while the hub is still loaded, so the hub itself has to
// ignore the second. Paying twice would leave 6.
TEST_F(HubPlay, ADoublePressPaysForOneBattle) {
  save("EngryCount", 12);
  save("LastLoginTime", kNow - 10);
  open();
  hub->Play();
  hub->Play();
  EXPECT_EQ(pref("EngryCount"), 9);
}

// ---- The energy clock --------------------------------------------------------------------------

TEST_F(HubScene, EnergyCountdownRunsAndEachPeriodAddsAPoint) {
  // Seven missing points take 7 * 180 = 1260 s, of which 100 s have passed, so 1160 s remain. The
  // countdown runs to the full 12, not to the next point.
  save("EngryCount", 5);
  save("LastLoginTime", kNow - 100);
  open();
  EXPECT_TRUE(shown("Canvas/Main/EngryTime"));
  EXPECT_EQ(text("Canvas/Main/EngryTime"), "00:19:20后回满");
  EXPECT_EQ(text("Canvas/Main/Engry/Value"), "5/12");
  // Brings the period to 179 s, one short, so that the next second pins the exact boundary.
  advance(79);
  EXPECT_EQ(pref("EngryCount"), 5);
  advance(1);
  EXPECT_EQ(pref("EngryCount"), 6);
  // The mark moves on by one whole period, kNow - 100 + 180. Six points are then missing, 6 * 180
  // = 1080 s.
  EXPECT_EQ(pref("LastLoginTime"), kNow + 80);
  EXPECT_EQ(text("Canvas/Main/Engry/Value"), "6/12");
  EXPECT_EQ(text("Canvas/Main/EngryTime"), "00:18:00后回满");
}

TEST_F(HubScene, BackFromABattleTheHubCreditsEveryPeriodThatPassed) {
  // Ten minutes in a battle: three points, the 60 s left over count towards the fourth.
  save("EngryCount", 2);
  // The mark must advance by the three credited periods, to kNow - 600 + 540, and not jump to now;
  // otherwise the left-over 60 s would be lost. What remains is 7 * 180 - 60 = 1200 s.
  save("LastLoginTime", kNow - 600);
  // Boots the game by hand instead of calling open(), because the clock has to move between the
  // boot and the loading of the hub.
  now = kNow;
  gm = nullptr;
  setNow(kNow - 599);  // the game started just after the battle began: no offline grant
  input = static_cast<sb::Input*>(te->addSystem(std::make_unique<sb::Input>()));
  bootGame(*te);
  // The other 599 s pass here, before the scene loads, so the hub finds the whole absence still to
  // be credited.
  setNow(kNow);
  te->loadScene("main");
  te->step(0);
  te->step(hub_testing::kFrame);
  EXPECT_EQ(pref("EngryCount"), 5);
  EXPECT_EQ(pref("LastLoginTime"), kNow - 60);
  EXPECT_EQ(text("Canvas/Main/EngryTime"), "00:20:00后回满");
}

TEST_F(HubScene, ReachingTheCapHidesTheCountdown) {
  // One point is missing and 170 s of its period are gone, which leaves 10 s.
  save("EngryCount", 11);
  save("LastLoginTime", kNow - 170);
  open();
  EXPECT_EQ(text("Canvas/Main/EngryTime"), "00:00:10后回满");
  advance(10);
  EXPECT_EQ(pref("EngryCount"), 12);
  EXPECT_FALSE(shown("Canvas/Main/EngryTime"));
  // An hour holds twenty more periods, and none of them may count once the cap is reached.
  advance(3600);
  EXPECT_EQ(pref("EngryCount"), 12) << "regeneration stops at 12";
}

// A mark ahead of the clock, left in place, would block regeneration for a day and a period. The
// hub pulls it back to now instead: the 5 points stay, and the wait is a full 7 * 180 s = 21
// minutes.
TEST_F(HubScene, AClockSetBackNeitherGrantsNorLocksOutLongerThanOnePeriod) {
  save("EngryCount", 5);
  save("LastLoginTime", kNow + 86400);  // saved a day "in the future"
  open();
  EXPECT_EQ(pref("EngryCount"), 5);
  EXPECT_EQ(pref("LastLoginTime"), kNow);
  EXPECT_EQ(text("Canvas/Main/EngryTime"), "00:21:00后回满");
  advance(179);
  EXPECT_EQ(pref("EngryCount"), 5);
  advance(1);
  EXPECT_EQ(pref("EngryCount"), 6);
}

// Counts writes to the store rather than comparing values, so rewriting an unchanged value on each
// frame fails as well.
TEST_F(HubScene, ClocksThatChangeNothingWriteNothing) {
  save("EngryCount", 5);
  save("LastLoginTime", kNow - 100);
  // Puts a second saved clock in play, so the count covers more than the energy.
  save("BoxStartTime", kNow - 100);
  open();
  const uint64_t before = te.prefs.writeCount();
  frames(120);
  EXPECT_EQ(te.prefs.writeCount(), before) << "two seconds of the same second";
  // 100 s and 80 s complete a period, so a write is due here and the count after it becomes the
  // new baseline.
  advance(80);  // one energy point
  const uint64_t afterPoint = te.prefs.writeCount();
  EXPECT_GT(afterPoint, before);
  for (int i = 0; i < 60; ++i) advance(1);  // the countdowns tick, nothing is due
  EXPECT_EQ(te.prefs.writeCount(), afterPoint);
}

// ---- Pages -------------------------------------------------------------------------------------

struct PageCase {
  const char* tab;
  // The tabs number their pages from 1. Index 0 is the state before a tab is used, and it shows
  // the fight page too.
  int page;
  bool fight, equip, talents;
};

class HubPages : public HubScene, public ::testing::WithParamInterface<PageCase> {};

TEST_P(HubPages, EachTabShowsItsPage) {
  const PageCase& c = GetParam();
  save("LastLoginTime", kNow - 10);
  open();
  EXPECT_EQ(hub->pageIndex, 0);
  EXPECT_TRUE(shown("Canvas/Main/Fight")) << "the fight page before any tab is used";
  // The fight page is open from the start, so without leaving it the visibility checks would pass
  // even if the tab did nothing.
  if (std::string(c.tab) == "FightTab") tap("Canvas/Main/Tabs/IntensifyTab");  // away first
  tap(std::string("Canvas/Main/Tabs/") + c.tab);
  EXPECT_EQ(hub->pageIndex, c.page);
  EXPECT_EQ(shown("Canvas/Main/Fight"), c.fight);
  EXPECT_EQ(shown("Canvas/Main/Equip_"), c.equip);
  EXPECT_EQ(shown("Canvas/Main/Intensify_"), c.talents);
}

INSTANTIATE_TEST_SUITE_P(Cases, HubPages,
                         ::testing::Values(PageCase{"FightTab", 1, true, false, false},
                                           PageCase{"EquipTab", 2, false, true, false},
                                           PageCase{"IntensifyTab", 3, false, false, true}),
                         [](const auto& info) { return std::string(info.param.tab); });

// ---- First visit -------------------------------------------------------------------------------

TEST_F(HubScene, TheFirstVisitGrantsAndWearsTheFirstItemAndStartsTheEnergyClock) {
  open();  // nothing saved: a new player
  ASSERT_EQ(gm->myEquipDatas.size(), 1u);
  EXPECT_EQ(gm->myEquipDatas[0].ID, 1010000);
  // Four slots: the granted item is in the first, and the others hold 0 for empty.
  EXPECT_EQ(te.prefs.getString("MyEquipedlist"), "[1010000,0,0,0]");
  EXPECT_NE(te.prefs.getString("MyEquipData").find("1010000"), std::string::npos);
  EXPECT_EQ(pref("LastLoginTime"), kNow);
  EXPECT_EQ(pref("EngryCount"), 12);
  EXPECT_TRUE(shown("Canvas/Main/Fight/Box/Jiantou")) << "the arrow points at the first chest";

  // The next visit grants nothing more.
  te->loadScene("main");
  // The game manager and the store are kept across this reload, so a grant repeated on each visit
  // would show up as a second item.
  te->step(0);
  te->step(hub_testing::kFrame);
  EXPECT_EQ(gm->myEquipDatas.size(), 1u);
}

// ---- Ad offers ---------------------------------------------------------------------------------

TEST_F(HubScene, GoldOfferShowsItsAmountAndGrantsOnlyForAWatchedVideo) {
  save("Level", 99);  // beyond the gold table: its last row (450..700)
  save("GoldCount", 30);
  save("LastLoginTime", kNow - 10);
  open();
  tap("Canvas/Main/Gold/Add");
  AdGetUI* popup = te->findObjectOfType<AdGetUI>();
  ASSERT_NE(popup, nullptr);
  // The amount is rolled within the row, so only its range can be checked; later checks compare
  // with the amount actually offered.
  EXPECT_GE(hub->AdGoldCount, 450);
  EXPECT_LE(hub->AdGoldCount, 700);
  EXPECT_EQ(text("Canvas/AdGetUI/Panel/Gold/Count"), "x" + std::to_string(hub->AdGoldCount));
  EXPECT_TRUE(shown("Canvas/AdGetUI/Panel/Gold"));
  EXPECT_FALSE(shown("Canvas/AdGetUI/Panel/Engry"));

  tap("Canvas/AdGetUI/Panel/Ad");  // no video to show here
  EXPECT_EQ(lastTip(), "暂无广告");
  EXPECT_EQ(pref("GoldCount"), 30) << "no reward without a watched video";

  // Kept aside because paying the offer resets AdGoldCount to 0.
  const int offered = hub->AdGoldCount;
  tap("Canvas/AdGetUI/Panel/Close");
  EXPECT_EQ(te->findObjectOfType<AdGetUI>(), nullptr);
  EXPECT_EQ(pref("GoldCount"), 30);
  tap("Canvas/Main/Gold/Add");
  EXPECT_EQ(hub->AdGoldCount, offered) << "the offer is kept until it is paid";

  // Looked up anew, as closing destroyed the first popup and the earlier pointer must not be used.
  // Calling Message() directly takes the place of a finished video.
  te->findObjectOfType<AdGetUI>()->Message();  // the video was watched to the end
  te->step(hub_testing::kFrame);
  EXPECT_EQ(pref("GoldCount"), 30 + offered);
  EXPECT_EQ(text("Canvas/Main/Gold/Value"), std::to_string(30 + offered));
  EXPECT_EQ(hub->AdGoldCount, 0) << "the next offer rolls anew";
  EXPECT_EQ(te->findObjectOfType<AdGetUI>(), nullptr);
}

// 12 + 6 = 18: the cap limits regeneration, not rewards. The hour that follows checks both
// directions, no further points and no trimming back to 12.
TEST_F(HubScene, EnergyOfferGivesSixEvenAboveTheCap) {
  save("EngryCount", 12);
  save("LastLoginTime", kNow - 10);
  open();
  tap("Canvas/Main/Engry/Add");
  ASSERT_NE(te->findObjectOfType<AdGetUI>(), nullptr);
  EXPECT_EQ(text("Canvas/AdGetUI/Panel/Engry/Count"), "x6");
  EXPECT_FALSE(shown("Canvas/AdGetUI/Panel/Gold"));
  te->findObjectOfType<AdGetUI>()->Message();
  te->step(hub_testing::kFrame);
  EXPECT_EQ(pref("EngryCount"), 18);
  EXPECT_EQ(text("Canvas/Main/Engry/Value"), "18/12");
  advance(3600);
  EXPECT_EQ(pref("EngryCount"), 18) << "no regeneration above the cap, and no cut while the hub is open";
}

// Gold and energy changed by any path while the hub shows (a popup over it, a host reward, the
// automation driver) reach its counters on the next frame.
TEST_F(HubScene, CountersFollowGoldAndEnergyChangedOutsideTheHub) {
  save("GoldCount", 10);
  save("EngryCount", 5);
  save("LastLoginTime", kNow - 10);
  open();
  EXPECT_EQ(text("Canvas/Main/Gold/Value"), "10");
  // Goes through the game manager, so the labels change only if the hub itself notices: 10 + 90 =
  // 100 and 5 + 2 = 7.
  gm->AddGold(90);
  gm->AddEngry(2);
  te->step(hub_testing::kFrame);
  EXPECT_EQ(text("Canvas/Main/Gold/Value"), "100");
  EXPECT_EQ(text("Canvas/Main/Engry/Value"), "7/12");
}

// ---- Back from a battle ------------------------------------------------------------------------

TEST_F(HubScene, TheSettlementsCloseReturnsToTheHubWithTheGoldAndTheNextLevel) {
  save("Level", 2);
  save("GoldCount", 100);
  save("EngryCount", 12);
  save("LastLoginTime", kNow - 10);
  open();
  tap("Canvas/Main/Fight/Play");  // level 3, the first uncleared
  te->step(hub_testing::kFrame);
  ASSERT_EQ(te->sceneName(), "1");
  SettleMentUI* settle = te->findObjectOfType<SettleMentUI>(true);
  ASSERT_NE(settle, nullptr);
  // No battle is fought: the win is declared and its gold set by hand, which fixes the total at
  // 100 + 120 = 220.
  settle->Init(true);
  settle->GetGoldCount = 120;
  settle->Close();
  te->step(hub_testing::kFrame);
  te->step(hub_testing::kFrame);
  ASSERT_EQ(te->sceneName(), "main");
  // The earlier hub went away with its scene, so the fixture's pointer has to be found again
  // before use.
  hub = te->findObjectOfType<Main>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(pref("GoldCount"), 220);
  EXPECT_EQ(pref("Level"), 3);
  EXPECT_EQ(text("Canvas/Main/Gold/Value"), "220");
  EXPECT_EQ(text("Canvas/Main/Engry/Value"), "9/12");
  // Winning level 3 raises the saved level from 2 to 3, which unlocks 4.
  EXPECT_EQ(hub->selectLevel, 4) << "the next level is offered";
  EXPECT_TRUE(shown(std::string(kLevelPanel) + "/Zuo"));
}

}  // namespace
