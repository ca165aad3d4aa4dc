// The result panel: what it shows and what its close pays.
#include "battle/enemies/enemy.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "support/battle_fixture.h"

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

// The collision that destroys the ship also kills the rammer, but by then the battle is over:
// like every enemy cleared at the end it pays nothing. The panel's count, the HUD's and what the
// close pays stay the same.
TEST_F(Settlement, TheRammerThatDestroysTheShipPaysNothingAfterThePanelCounted) {
  gm->GoldCount = 1000;
  hud->GetGoldCount = 20;
  ASSERT_NE(ship->gameObject().findChild("hit"), nullptr) << "a ship with its hit box";
  ship->Playerlife = 1;
  Enemy* e = te->instantiate("Enemy/1001", ship->transform().position())->getComponent<Enemy>();
  e->speed = 0;
  e->atk = 1000;
  e->goldOdds = 1;
  e->gold = 7;
  sb::ObjRef rammer = &e->gameObject();
  frames(3);
  ASSERT_TRUE(settlement->gameObject().activeInHierarchy()) << "the collision ended the battle";
  EXPECT_FALSE(rammer);
  EXPECT_EQ(settlement->GetGoldCount, 20);
  EXPECT_EQ(settlement->goldCount->text, "x20");
  EXPECT_EQ(hud->GetGoldCount, 20);
  closeAndLoad();
  EXPECT_EQ(gm->GoldCount, 1020);
}

// After a win the ship still flies and its shots may still land: a kill after the end pays
// nothing into the count the panel has already shown.
TEST_F(Settlement, AKillAfterAWinPaysNothing) {
  gm->GoldCount = 1000;
  hud->GetGoldCount = 30;
  hud->GameWin();
  te->step(kFrame);
  Enemy* late = te->instantiate("Enemy/1003", {0, 2, 0})->getComponent<Enemy>();
  late->goldOdds = 1;
  late->gold = 9;
  late->Enemydamage(late->transform().position(), 1e9f);
  EXPECT_TRUE(late->isDead());
  EXPECT_EQ(hud->GetGoldCount, 30);
  EXPECT_EQ(settlement->goldCount->text, "x30");
  closeAndLoad();
  EXPECT_EQ(gm->GoldCount, 1030);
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
