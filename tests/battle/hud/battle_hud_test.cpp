// The battle HUD: its bars, pause and resume, leaving, focus loss, and the end of a battle.
#include "support/battle_fixture.h"
#include <functional>

#include "battle/enemies/damage_item.h"
#include "battle/enemies/damage_numbers.h"
#include "battle/waves/game_level.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "shared_ui/settings_ui.h"

namespace {

using battle_testing::BattleScene;

struct BarCase {
  float value, max, shown;
};

TEST(HudBars, RatioToTwoDecimalsHalvesToEven) {
  const BarCase cases[] = {
      {100, 100, 1.0f},   // full health: exactly 1
      {1, 3, 0.33f},      // a third
      {2, 3, 0.67f},
      {1, 8, 0.12f},      // 0.125: the half goes to the even 0.12
      {3, 8, 0.38f},      // 0.375: to the even 0.38
      {0, 100, 0.0f},
      {-5, 100, -0.05f},  // shown as is; the slider clamps it
      {120, 100, 1.2f},   // life above the maximum after the hit-point skill
      {5, 0, 0.0f},       // no maximum (no experience row): no division by zero
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.max));
    EXPECT_FLOAT_EQ(UI_plane::BarValue(c.value, c.max), c.shown);
  }
}

class Hud : public BattleScene {
 protected:
  bool shown(const sb::ObjRef& o) const { return o && o->activeInHierarchy(); }
  bool musicPaused() const { return hud->audioSource && hud->audioSource->isPaused(); }
  sb::GameObject* spawnTagged(const char* tag) {
    sb::GameObject* o = te->createObject(tag);
    o->setTag(tag);
    return o;
  }
};

TEST_F(Hud, BarsFollowTheShip) {
  gm->expDatas = {ExpData{1, 10}, ExpData{2, 40}};
  ship->playermaxlife = 150;
  ship->Playerlife = 50;
  ship->playerExp = 5;
  ship->playerLevel = 0;
  ship->transform().setPosition({0.5f, -2, 0});
  frames(1);
  EXPECT_FLOAT_EQ(hud->hp->value, 0.33f);
  EXPECT_FLOAT_EQ(hud->exp->value, 0.5f);
  EXPECT_EQ(hud->level->text, "0");
  // The life bar sits 50 canvas units under the ship.
  const sb::Vec2 under = hud->WorldToCanvasPoint({0.5f, -2, 0});
  const auto* rect = hud->hp->gameObject().getComponent<sb::RectTransform>();
  EXPECT_NEAR(rect->anchoredPosition.x, under.x, 1e-3);
  EXPECT_NEAR(rect->anchoredPosition.y, under.y - 50, 1e-3);
  // The play field (y -5 to 5) spans the screen above the banner strip: its bottom edge sits on
  // the strip's top, its top edge on the screen's top.
  EXPECT_NEAR(hud->WorldToCanvasPoint({0, -5, 0}).y, -960 + UI_plane::kBottomStrip, 0.5f);
  EXPECT_NEAR(hud->WorldToCanvasPoint({0, 5, 0}).y, 960, 0.5f);

  ship->playerLevel = 1;
  ship->playerExp = 10;
  frames(1);
  EXPECT_FLOAT_EQ(hud->exp->value, 0.25f);
  EXPECT_EQ(hud->level->text, "1");

  ship->playerLevel = 2;  // past the last experience row: the bar stays full
  frames(1);
  EXPECT_FLOAT_EQ(hud->exp->value, 1.0f);
}

struct LowShipCase {
  int w, h;
  float y;           // the ship's height
  bool under;        // the bar hangs its usual 50 units under the ship
};

// The play field ends above the strip along the bottom edge where the banner ad lies, so at the
// ship's lowest (it starts at y -4 and goes down to -4.2) the life bar hangs its usual distance
// under it, clear of the strip. Should the ship ever sit below the field (y -4.6), the bar still
// stays above the strip, as close under the ship as the strip allows.
TEST_F(Hud, TheLifeBarStaysAboveTheBannerStripAtEveryShape) {
  const LowShipCase cases[] = {
      {1080, 1920, -4.2f, true},  {1080, 1920, -4.0f, true}, {1080, 1920, -3.0f, true}, {1080, 2400, -4.2f, true},
      {1440, 1920, -4.2f, true},  {540, 960, -4.2f, true},   {540, 960, 0.0f, true},    {1080, 1920, -4.6f, false},
      {1440, 1920, -4.6f, false}, {540, 960, -4.6f, false},
  };
  for (const LowShipCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at y " + std::to_string(c.y));
    te->setScreenSize(c.w, c.h);
    ship->transform().setPosition({1, c.y, 0});
    frames(1);
    const sb::Vec2 shipAt = hud->WorldToCanvasPoint({1, c.y, 0});
    const auto* rect = hud->hp->gameObject().getComponent<sb::RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition.x, shipAt.x, 1e-3);
    if (c.under) EXPECT_NEAR(rect->anchoredPosition.y, shipAt.y - 50, 1e-3);
    else EXPECT_GT(rect->anchoredPosition.y, shipAt.y - 50);
    // Every part of the bar (the frame hangs under the anchor) is above the strip.
    sb::GameObject* frame = te->find("Canvas/Hp/Bar");
    ASSERT_NE(frame, nullptr);
    sb::Vec2 lo, hi;
    sb::layoutOf(*frame).canvasRect(lo, hi);
    const float bottom = sb::UINode::canvasRoot(*te.engine).toCanvas(sb::UINode::canvasRoot(*te.engine).rmin).y;
    EXPECT_GE(lo.y, bottom + UI_plane::kBottomStrip - 1e-3);
    if (!c.under) EXPECT_NEAR(lo.y, bottom + UI_plane::kBottomStrip, 1e-2) << "no higher than it must";
  }
}

TEST_F(Hud, PauseResumeAndLeave) {
  ASSERT_FALSE(musicPaused());
  tap(centreOf(*te->find("Canvas/Safe/Pause")));
  te->step(kFrame);
  EXPECT_TRUE(shown(hud->StopgameUI));
  EXPECT_EQ(te->time().timeScale, 0);
  EXPECT_TRUE(musicPaused());

  tap(centreOf(*te->find("Canvas/StopgameUI/Resume")));
  te->step(kFrame);
  EXPECT_FALSE(shown(hud->StopgameUI));
  EXPECT_EQ(te->time().timeScale, 1);
  EXPECT_FALSE(musicPaused());

  hud->GetGoldCount = 70;
  const int gold = gm->GoldCount;
  hud->stopgame();
  tap(centreOf(*te->find("Canvas/StopgameUI/Quit")));
  te->step(kFrame);
  te->step(kFrame);
  EXPECT_EQ(te->sceneName(), "main");
  EXPECT_EQ(te->time().timeScale, 1);
  EXPECT_EQ(gm->GoldCount, gold) << "leaving pays nothing";
}

TEST_F(Hud, LosingFocusPausesOnlyARunningBattle) {
  input->queueFocus(false);
  te->step(kFrame);
  EXPECT_TRUE(shown(hud->StopgameUI));
  EXPECT_EQ(te->time().timeScale, 0);
  input->queueFocus(true);
  te->step(kFrame);
  EXPECT_TRUE(shown(hud->StopgameUI)) << "the player resumes, not the focus";
  hud->GOgame();

  // During the level-up choice the battle is already stopped; resuming from a pause panel
  // would restart time under the open cards.
  openLevelUp(nullptr);
  hud->OnApplicationFocus(false);
  hud->OnApplicationPause(true);
  EXPECT_FALSE(shown(hud->StopgameUI));
  panel->OnGold();
  te->step(kFrame);

  hud->GameFail();
  hud->OnApplicationPause(true);
  EXPECT_FALSE(shown(hud->StopgameUI));
  EXPECT_EQ(te->time().timeScale, 1);
}

// Interface objects draw in tree order, a later one on top. A damage number still in the air when
// the pause, the level-up choice or the result panel opens is drawn under it (it used to stay
// on top, frozen over the pause and the cards while time stood still).
TEST_F(Hud, DamageNumbersInTheAirStayUnderThePanelsThatOpen) {
  auto drawOrder = [&](const sb::GameObject* o) {
    int n = 0, at = -1;
    std::function<void(const sb::GameObject&)> walk = [&](const sb::GameObject& g) {
      if (&g == o) at = n;
      ++n;
      for (const sb::GameObject* c : g.children()) walk(*c);
    };
    walk(hud->gameObject());
    return at;
  };
  DamageNumbers& numbers = DamageNumbers::on(hud->gameObject());
  auto showNumber = [&] {
    DamageItem* d = numbers.Show("DamageNum/DamageNum", {0, -300}, 1234);
    EXPECT_NE(d, nullptr);
    return d ? &d->gameObject() : nullptr;
  };
  sb::GameObject* number = showNumber();
  hud->stopgame();
  EXPECT_LT(drawOrder(number), drawOrder(hud->StopgameUI.get())) << "pause";
  hud->GOgame();
  number = showNumber();
  openLevelUp(nullptr);
  EXPECT_LT(drawOrder(number), drawOrder(hud->eventUI.get())) << "level-up choice";
  panel->OnGold();
  te->step(kFrame);
  number = showNumber();
  hud->GameWin();
  EXPECT_LT(drawOrder(number), drawOrder(&settlement->gameObject())) << "result";
  number = showNumber();  // a hit landing after the end
  EXPECT_LT(drawOrder(number), drawOrder(&settlement->gameObject())) << "result, later hit";
}

// The back key answers the topmost panel: a running battle pauses, the pause panel resumes, the
// level-up cards wait for their choice, the result panel closes as its button does.
TEST_F(Hud, TheBackKeyPausesARunningBattleAndResumesAPausedOne) {
  input->queueBack();
  te->step(kFrame);
  EXPECT_TRUE(shown(hud->StopgameUI));
  EXPECT_EQ(te->time().timeScale, 0);
  input->queueBack();
  te->step(kFrame);
  EXPECT_FALSE(shown(hud->StopgameUI)) << "the second press closes the pause panel";
  EXPECT_EQ(te->time().timeScale, 1);
  hud->stopgame();
  hud->OpenSettings();
  te->step(kFrame);
  input->queueBack();
  te->step(kFrame);
  te->step(0);
  EXPECT_EQ(te->findObjectOfType<SettingsUI>(), nullptr) << "the settings over the pause panel close first";
  EXPECT_TRUE(shown(hud->StopgameUI));
  input->queueBack();
  te->step(kFrame);
  EXPECT_FALSE(shown(hud->StopgameUI));
  openLevelUp(nullptr);
  input->queueBack();
  te->step(kFrame);
  EXPECT_FALSE(shown(hud->StopgameUI)) << "no pause panel over the cards";
  EXPECT_TRUE(shown(hud->eventUI)) << "the cards stay up";
  panel->OnGold();
  te->step(kFrame);
  hud->GameFail();
  const int gold = gm->GoldCount;
  hud->GetGoldCount = 40;
  settlement->GetGoldCount = 40;
  input->queueBack();
  te->step(kFrame);  // no pause panel: the result panel closes and the battle is left (hud goes with it)
  EXPECT_EQ(te->time().timeScale, 1);
  EXPECT_EQ(gm->GoldCount, gold + 40) << "the result panel closed as its button does: the gold is paid";
  EXPECT_EQ(te->sceneName(), "main");
}

TEST_F(Hud, WinningClearsEnemiesAndBulletsAndShowsTheResult) {
  spawnTagged("enemy");
  spawnTagged("enemy");
  spawnTagged("buttle");
  hud->GameWin();
  te->step(kFrame);
  EXPECT_EQ(te->countWithTag("enemy"), 0u);
  EXPECT_EQ(te->countWithTag("buttle"), 0u);
  EXPECT_TRUE(settlement->gameObject().activeInHierarchy());
  EXPECT_TRUE(shown(settlement->win));
  EXPECT_FALSE(shown(settlement->lose));
  EXPECT_TRUE(musicPaused());
  EXPECT_EQ(te->time().timeScale, 1) << "the end does not stop time";

  // A later death in the same battle does not turn the win into a loss.
  hud->GameFail();
  EXPECT_TRUE(settlement->isWin);
  EXPECT_TRUE(shown(settlement->win));
}

TEST_F(Hud, LosingShowsTheLossBanner) {
  hud->GameFail();
  te->step(kFrame);
  EXPECT_TRUE(shown(settlement->lose));
  EXPECT_FALSE(shown(settlement->win));
  EXPECT_FALSE(settlement->isWin);
}

// A boss's experience comes before its win: the level-up choice may be open when the battle
// ends, and a level may be gained by a kill landing just after the end. Neither may restart the
// music or the spawning behind the result panel.
TEST_F(Hud, TheEndClosesTheLevelUpChoiceAndOpensNoNewOne) {
  const std::vector<int> candidates{2, 3, 101};
  openLevelUp(&candidates);
  ASSERT_TRUE(panel->gameObject().activeSelf());
  GameLevel* waves = te->findObjectOfType<GameLevel>();

  hud->GameWin();
  te->step(kFrame);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FALSE(panel->isOpen());
  EXPECT_TRUE(settlement->gameObject().activeInHierarchy());
  EXPECT_EQ(te->time().timeScale, 1);
  EXPECT_FALSE(ship->isBreaking);
  EXPECT_TRUE(musicPaused());
  if (waves) {
    EXPECT_FALSE(waves->isCanGenerate);
  }

  // A later level: time stopped and the ship marked by the experience logic, but no panel.
  openLevelUp(&candidates);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(te->time().timeScale, 1);
  EXPECT_FALSE(ship->isBreaking);
  EXPECT_TRUE(musicPaused());
  if (waves) {
    EXPECT_FALSE(waves->isCanGenerate);
  }
}

// The total-gold label counts up by one a frame and then stays at the total.
TEST_F(Hud, TotalGoldLabelCountsUpOnePerFrame) {
  gm->GoldCount = 250;
  sb::GameObject* o = te->createObject("total");
  auto* label = o->addComponent<sb::Text>();
  auto* counter = o->addComponent<UI_Win>();
  counter->gamemoney = label;
  for (int frame = 1; frame <= 3; ++frame) {
    te->step(kFrame);
    EXPECT_EQ(label->text, std::to_string(frame));
  }
  frames(260);
  EXPECT_EQ(label->text, "250");
  EXPECT_EQ(counter->xunhuanmount, 250);
}

// The loading overlay shows at once and its wait ends after more than its second.
TEST_F(Hud, LoadingOverlayWaitsItsSecond) {
  sb::GameObject* overlay = te->createObject("overlay");
  overlay->setActive(false);
  auto* loader = te->createObject("loader")->addComponent<UI_loadUI>();
  loader->load = overlay;
  loader->beginGame();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_TRUE(loader->BG);
  frames(59);
  EXPECT_TRUE(loader->BG);
  frames(2);
  EXPECT_FALSE(loader->BG);
  EXPECT_TRUE(overlay->activeSelf()) << "the overlay stays shown";
}

}  // namespace
