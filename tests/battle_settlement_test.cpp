// The result panel: what it shows and what its close pays.
#include "battle_fixture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"

namespace {

using battle_testing::BattleScene;

class Settlement : public BattleScene {
 protected:
  void closeAndLoad() {
    tap(centreOf(settlement->close->gameObject()));
    te->step(kFrame);
    te->step(kFrame);
  }
};

TEST_F(Settlement, LossPaysTheGoldAndKeepsTheLevel) {
  gm->Level = 2;
  gm->GoldCount = 1000;
  hud->GetGoldCount = 120;
  hud->GameFail();
  te->step(kFrame);
  EXPECT_EQ(settlement->goldCount->text, "x120");
  EXPECT_EQ(settlement->level->text, "关卡1");
  closeAndLoad();
  EXPECT_EQ(gm->GoldCount, 1120);
  EXPECT_EQ(te->prefs().getInt("GoldCount"), 1120);
  EXPECT_EQ(gm->Level, 2);
  EXPECT_EQ(te->sceneName(), "main");
}

struct WinCase {
  int cleared, played, clearedAfter;
};

class SettlementWin : public BattleScene, public ::testing::WithParamInterface<WinCase> {};

// A win records the level only when it is the next one to clear; the gold is paid every time.
TEST_P(SettlementWin, RecordsOnlyTheNextLevelAndAlwaysPays) {
  const WinCase c = GetParam();
  gm->Level = c.cleared;
  gm->selectLevel = c.played;
  gm->GoldCount = 10;
  hud->GetGoldCount = 55;
  hud->GameWin();
  te->step(kFrame);
  EXPECT_EQ(settlement->level->text, "关卡" + std::to_string(c.played));
  settlement->Close();
  EXPECT_EQ(gm->Level, c.clearedAfter);
  if (c.clearedAfter != c.cleared) {
    EXPECT_EQ(te->prefs().getInt("Level"), c.clearedAfter);
  }
  EXPECT_EQ(gm->GoldCount, 65);
  EXPECT_EQ(te->prefs().getInt("GoldCount"), 65);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettlementWin,
                         ::testing::Values(WinCase{3, 4, 4}, WinCase{3, 2, 3}, WinCase{3, 5, 3}, WinCase{0, 1, 1}));

// The two exits are operations of their own (tools reach them by name); however often they are
// reached, the battle's gold is paid once.
TEST_F(Settlement, TheExitsPayOnceWhicheverIsReached) {
  gm->GoldCount = 10;
  hud->GetGoldCount = 40;
  hud->GameFail();
  te->step(kFrame);
  ASSERT_TRUE(te->callOp(*settlement, "waittimeFail", {}));
  ASSERT_TRUE(te->callOp(*settlement, "waittimewin", {}));
  settlement->Close();
  EXPECT_EQ(gm->GoldCount, 50);
  EXPECT_EQ(te->prefs().getInt("GoldCount"), 50);
  te->step(kFrame);
  EXPECT_EQ(te->sceneName(), "main");
}

TEST_F(Settlement, ShowsTheGoldOfTheMomentTheBattleEnded) {
  hud->GetGoldCount = 40;
  hud->GameWin();
  hud->GetGoldCount += 500;  // a pickup collected after the end
  te->step(kFrame);
  EXPECT_EQ(settlement->GetGoldCount, 40);
  EXPECT_EQ(settlement->goldCount->text, "x40");
  const int before = gm->GoldCount;
  settlement->Close();
  settlement->Close();  // a second press before the hub loads pays nothing more
  EXPECT_EQ(gm->GoldCount, before + 40);
}

TEST_F(Settlement, ShowsTheSkillsTheShipEndedWith) {
  ship->atklist = {1, 2, 3, 4};
  ship->buttleLevellist = {2, 1, 5, 3, 0, 0, 0, 0, 0, 0, 0};
  ship->deflist = {101};
  hud->GameFail();
  te->step(kFrame);
  const char* atk[] = {"EventIcon/1", "EventIcon/2", "EventIcon/203", "EventIcon/4"};
  ASSERT_EQ(settlement->atklist.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(settlement->atklist[i]->gameObject().activeInHierarchy());
    EXPECT_EQ(settlement->atklist[i]->sprite.path, atk[i]);
  }
  ASSERT_EQ(settlement->deflist.size(), 4u);
  EXPECT_EQ(settlement->deflist[0]->sprite.path, "EventIcon/101");
  EXPECT_TRUE(settlement->deflist[0]->gameObject().activeInHierarchy());
  for (size_t j = 1; j < 4; ++j) EXPECT_FALSE(settlement->deflist[j]->gameObject().activeSelf());
}

}  // namespace

namespace {

TEST_F(Settlement, TheCoinIconStaysClearOfTheGoldTextOnEveryShape) {
  hud->GetGoldCount = 123456789;  // the longest count a battle could show still starts after the coin
  hud->GameWin();
  te->step(kFrame);
  ASSERT_TRUE(settlement->goldCount);
  EXPECT_EQ(settlement->goldCount->text, "x123456789");
  sb::GameObject* icon = settlement->goldCount->gameObject().parent()->findChild("Icon");
  ASSERT_NE(icon, nullptr);
  for (auto [w, h] : {std::pair{360, 640}, {540, 960}, {1080, 1920}, {1080, 2400}, {720, 960}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    te->setScreenSize(w, h);
    te->step(kFrame);
    sb::Vec2 ilo, ihi, tlo, thi;
    sb::layoutOf(*icon).canvasRect(ilo, ihi);
    sb::layoutOf(settlement->goldCount->gameObject()).canvasRect(tlo, thi);
    EXPECT_EQ(settlement->goldCount->alignment.rfind("Middle", 0), 0u);
    EXPECT_TRUE(settlement->goldCount->alignment.ends_with("Left")) << "the text starts at its box's left edge";
    EXPECT_LT(ihi.x + 8, tlo.x) << "the coin reaches into the text";
    EXPECT_LT(std::max(ilo.y, tlo.y), std::min(ihi.y, thi.y)) << "coin and text on one line";
  }
}

}  // namespace
