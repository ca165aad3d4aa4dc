// The level-up panel of the battle scene: cards drawn from the candidate list, the owned-skill
// rows, the gold option, and choices made with the pointer.
#include <algorithm>
#include <set>
#include <string>

#include "ads/ad_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "shared_ui/tips_ui.h"
#include "support/battle_fixture.h"

namespace {

using battle_testing::BattleScene;

SkillData row(int id, int type, int level, int assist = 0) {
  SkillData s;
  s.ID = id, s.Type = type, s.Level = level, s.AssistID = assist;
  s.Des = "skill " + std::to_string(id) + " level " + std::to_string(level);
  return s;
}

class LevelUp : public BattleScene {
 protected:
  void SetUp() override {
    BattleScene::SetUp();
    if (HasFatalFailure()) return;
    gm->skillDatas.clear();
    for (int id : {1, 2, 3, 4, 5, 6})
      for (int lv = 1; lv <= 5; ++lv) gm->skillDatas.push_back(row(id, 1, lv, 101));
    for (int id : {101, 102, 103, 104})
      for (int lv = 1; lv <= 5; ++lv) gm->skillDatas.push_back(row(id, 2, lv));
  }

  std::vector<EventItem*> shownCards() const {
    std::vector<EventItem*> out;
    for (auto& r : panel->itemlist)
      if (r && r->gameObject().activeInHierarchy()) out.push_back(r.get());
    return out;
  }
  bool shown(const sb::ObjRef& o) const { return o && o->activeInHierarchy(); }
  template <class W>
  bool shown(const sb::Ref<W>& w) const { return w && w->gameObject().activeInHierarchy(); }

  // Opens once and takes the gold, so that the next opening follows the panel's own rules
  // (the very first opening shows the refresh button by the date).
  void openAndCloseOnce() {
    openLevelUp(nullptr);
    panel->OnGold();
    te->step(kFrame);
    hud->GetGoldCount = 0;
  }
  bool musicPaused() const { return hud->audioSource && hud->audioSource->isPaused(); }
};

TEST_F(LevelUp, ThreeCandidatesShowThreeCardsAndNoRefresh) {
  openAndCloseOnce();
  std::vector<int> list{1, 2, 101};
  openLevelUp(&list);
  ASSERT_TRUE(panel->gameObject().activeInHierarchy());
  EXPECT_EQ(te->time().timeScale, 0);
  std::vector<EventItem*> cards = shownCards();
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_FALSE(panel->itemlist[3]->gameObject().activeSelf());
  EXPECT_FALSE(shown(panel->refresh));
  EXPECT_FALSE(shown(panel->gold));
  std::set<int> ids;
  for (EventItem* c : cards) ids.insert(c->id);
  EXPECT_EQ(ids, (std::set<int>{1, 2, 101}));
  for (EventItem* c : cards) {
    // Each card offers the next level: the main gun is at 1, the others not taken.
    const int next = c->id == 1 ? 2 : 1;
    EXPECT_EQ(c->des->text, "skill " + std::to_string(c->id) + " level " + std::to_string(next));
    EXPECT_EQ(shown(c->atk), c->skillType == 1);
    EXPECT_EQ(shown(c->def), c->skillType == 2);
    int lit = 0;
    for (auto& s : c->starList) lit += s->activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, next);
  }
  EXPECT_EQ(panel->data, list);
}

TEST_F(LevelUp, SixCandidatesDrawFourDistinctAndRefreshDrawsFromAllSix) {
  openAndCloseOnce();
  std::vector<int> list{1, 2, 3, 4, 101, 102};
  openLevelUp(&list);
  EXPECT_TRUE(shown(panel->refresh));
  EXPECT_EQ(panel->data, list);
  std::set<int> seen;
  for (int round = 0; round < 20; ++round) {
    std::vector<EventItem*> cards = shownCards();
    ASSERT_EQ(cards.size(), 4u);
    std::set<int> ids;
    for (EventItem* c : cards) ids.insert(c->id);
    EXPECT_EQ(ids.size(), 4u) << "cards of one draw are distinct";
    for (int id : ids) {
      EXPECT_NE(std::find(list.begin(), list.end(), id), list.end());
      seen.insert(id);
    }
    EXPECT_TRUE(shown(panel->refresh)) << "two candidates were left undrawn";
    panel->DoRefresh();
  }
  EXPECT_EQ(seen.size(), 6u) << "re-draws come from the whole list";
}

TEST_F(LevelUp, NoCandidatesOfferGoldWhichKeepsTheMusicPaused) {
  openAndCloseOnce();
  const std::vector<int> empty;
  for (const std::vector<int>* list : {static_cast<const std::vector<int>*>(nullptr), &empty}) {
    SCOPED_TRACE(list ? "empty list" : "no list");
    hud->GetGoldCount = 30;
    openLevelUp(list);
    EXPECT_TRUE(musicPaused());
    EXPECT_FALSE(shown(panel->item));
    EXPECT_TRUE(shown(panel->gold));
    EXPECT_FALSE(shown(panel->refresh));
    tap(centreOf(panel->gold->gameObject()));
    te->step(kFrame);
    EXPECT_EQ(hud->GetGoldCount, 130);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(te->time().timeScale, 1);
    EXPECT_FALSE(ship->isBreaking);
    EXPECT_TRUE(musicPaused()) << "the gold option leaves the music paused";
  }
}

// Tools open the panel by name with the candidate numbers; a number that names no skill of the
// ship gives no card instead of reading past the ship's level lists.
TEST_F(LevelUp, InitByNameSkipsNumbersThatAreNoSkills) {
  te->time().timeScale = 0;
  ship->isBreaking = true;
  ASSERT_TRUE(te->callOp(*panel, "Init", {"2", "99", "150", "101"}));
  panel->gameObject().setActive(true);
  te->step(kFrame);
  EXPECT_EQ(panel->data, (std::vector<int>{2, 99, 150, 101}));
  int cards = 0;
  for (const auto& card : panel->itemlist) {
    if (!card || !card->gameObject().activeSelf()) continue;
    ++cards;
    EXPECT_TRUE(card->id == 2 || card->id == 101) << card->id;
  }
  EXPECT_EQ(cards, 2);
}

TEST_F(LevelUp, ChoosingACardResumesTheBattleAndTheMusic) {
  std::vector<int> list{2};
  openLevelUp(&list);
  ASSERT_TRUE(musicPaused());
  EventItem* card = panel->itemlist[0].get();
  ASSERT_TRUE(card->gameObject().activeInHierarchy());
  tap(centreOf(card->gameObject()));
  te->step(kFrame);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(te->time().timeScale, 1);
  EXPECT_FALSE(ship->isBreaking);
  EXPECT_FALSE(musicPaused());
  EXPECT_TRUE(hud->audioSource->isPlaying());
}

TEST_F(LevelUp, TwoLevelsGainedInOneFrameGiveTwoChoicesOneAfterTheOther) {
  openAndCloseOnce();
  gm->expDatas = {ExpData{1, 10}, ExpData{2, 10}, ExpData{3, 10}};
  ship->playerLevel = 0;
  ship->playerExp = 0;
  ship->expTimes = 0;
  ship->AddExp(10);  // two kills landing in the same physics step
  ship->AddExp(10);
  te->step(kFrame);
  EXPECT_EQ(ship->playerLevel, 2);
  ASSERT_FALSE(shownCards().empty());
  const int firstSkill = shownCards()[0]->id;
  tap(centreOf(shownCards()[0]->gameObject()));
  te->step(kFrame);
  // The second level's choice follows at once, drawn after the first card took effect.
  EXPECT_TRUE(panel->gameObject().activeInHierarchy());
  EXPECT_EQ(te->time().timeScale, 0);
  EXPECT_TRUE(ship->isBreaking);
  ASSERT_FALSE(shownCards().empty());
  tap(centreOf(shownCards()[0]->gameObject()));
  te->step(kFrame);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(te->time().timeScale, 1);
  EXPECT_FALSE(ship->isBreaking);
  const bool firstTaken = firstSkill <= 11 ? ship->buttleLevellist[firstSkill - 1] >= 1
                                           : ship->equipLevellist[firstSkill - 101] >= 1;
  EXPECT_TRUE(firstTaken);
}

TEST_F(LevelUp, EvolvingCardAndOwnedRowsShowIconsAndStars) {
  ship->atklist = {1, 3};
  ship->buttleLevellist[2] = 5;  // skill 3 evolved
  ship->buttleLevellist[0] = 2;
  ship->deflist = {104};
  ship->equipLevellist[3] = 2;
  ship->buttleLevellist[3] = 4;  // skill 4 at level 4: its card is the evolution
  std::vector<int> list{4};
  openLevelUp(&list);

  EventItem* card = panel->itemlist[0].get();
  EXPECT_EQ(card->icon->sprite.path, "EventIcon/204");
  EXPECT_FALSE(shown(card->star)) << "an evolution card shows no stars";
  EXPECT_EQ(card->assistIcon->sprite.path, "EventIcon/101");

  auto lit = [](const std::vector<sb::ObjRef>& stars) {
    int n = 0;
    for (auto& s : stars) n += s->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(panel->atklist[0]->sprite.path, "EventIcon/1");
  EXPECT_EQ(lit(panel->atkStarlist1), 2);
  EXPECT_EQ(panel->atklist[1]->sprite.path, "EventIcon/203");
  EXPECT_EQ(lit(panel->atkStarlist2), 0) << "an evolved weapon shows no stars";
  EXPECT_FALSE(shown(panel->atklist[2]));
  EXPECT_EQ(panel->deflist[0]->sprite.path, "EventIcon/104");
  EXPECT_EQ(lit(panel->defStarlist1), 2);
  EXPECT_FALSE(shown(panel->deflist[1]));
  EXPECT_EQ(lit(panel->defStarlist2), 0);
}

// A finger that was already down (steering the ship) when the panel opened under it chooses
// nothing when it lifts; the next tap does.
TEST_F(LevelUp, APressHeldWhenThePanelOpensChoosesNothing) {
  std::vector<int> list{2};
  EventItem* card = panel->itemlist[0].get();
  const sb::Vec2 at = centreOf(card->gameObject());
  input->dispatch(*te, {sb::PointerInput::Down, 0, at});
  openLevelUp(&list);
  ASSERT_TRUE(card->gameObject().activeInHierarchy());
  input->dispatch(*te, {sb::PointerInput::Up, 0, at});
  te->step(kFrame);
  EXPECT_TRUE(panel->gameObject().activeSelf()) << "the held press chose a card";
  EXPECT_EQ(te->time().timeScale, 0);

  tap(at);
  te->step(kFrame);
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

}  // namespace

// The owned-skill rows read levels through the guarded accessor: a skill number in the ship's
// lists that names no skill (outside 1-11 or 101-111) shows no stars instead of reading past the
// level lists.
TEST_F(LevelUp, OwnedRowsWithNumbersOutsideTheListsShowNoStars) {
  auto lit = [](const std::vector<sb::ObjRef>& stars) {
    int n = 0;
    for (auto& s : stars) n += s->activeSelf() ? 1 : 0;
    return n;
  };
  struct Case {
    std::vector<int> atk, def;
  };
  const Case cases[] = {{{12, 1}, {112}}, {{0}, {100}}, {{-5, 40000}, {101, 99999}}};
  for (const Case& c : cases) {
    ship->atklist = c.atk;
    ship->deflist = c.def;
    ship->buttleLevellist[0] = 3;
    ship->equipLevellist[0] = 2;
    std::vector<int> list{1};
    openLevelUp(&list);
    EXPECT_EQ(lit(panel->atkStarlist1), c.atk[0] == 1 ? 3 : 0);
    if (c.atk.size() > 1) EXPECT_EQ(lit(panel->atkStarlist2), c.atk[1] == 1 ? 3 : 0);
    EXPECT_EQ(lit(panel->defStarlist1), c.def[0] == 101 ? 2 : 0);
    panel->OnGold();
    te->step(kFrame);
  }
}

// ---- Layout on every phone shape ------------------------------------------------------------

namespace layout {

struct Box {
  std::string name;
  sb::Vec2 lo, hi;
};

// The rectangle an object and its shown descendants cover, in canvas units.
void extend(const sb::GameObject& o, sb::Vec2& lo, sb::Vec2& hi) {
  if (o.getComponent<sb::RectTransform>()) {
    sb::Vec2 a, b;
    sb::layoutOf(o).canvasRect(a, b);
    lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
    hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
  }
  for (const sb::GameObject* c : o.children())
    if (c->activeSelf()) extend(*c, lo, hi);
}

Box boxOf(const sb::GameObject& o) {
  Box b{o.name(), {1e9f, 1e9f}, {-1e9f, -1e9f}};
  extend(o, b.lo, b.hi);
  return b;
}

bool overlap(const Box& a, const Box& b) {
  return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

}  // namespace layout

TEST_F(LevelUp, NothingOverlapsAndPressesInACardReachTheCardOnEveryShape) {
  struct Shape {
    int w, h;
  };
  const Shape shapes[] = {{360, 640}, {540, 960}, {1080, 1920}, {1080, 2400}, {495, 1080}, {720, 960}};
  openAndCloseOnce();
  std::vector<int> list{1, 2, 3, 4, 101, 102};
  openLevelUp(&list);
  ASSERT_TRUE(shown(panel->refresh));
  ASSERT_EQ(shownCards().size(), 4u);
  sb::GameObject& root = panel->gameObject();
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    te->setScreenSize(s.w, s.h);
    te->step(kFrame);
    // Title, the owned rows (with their stars), each card and the refresh button: apart.
    std::vector<layout::Box> boxes = {layout::boxOf(*root.findChild("Title")), layout::boxOf(*root.findChild("AtkRow")),
                                      layout::boxOf(*root.findChild("DefRow")), layout::boxOf(panel->refresh->gameObject())};
    for (EventItem* c : shownCards()) boxes.push_back(layout::boxOf(c->gameObject()));
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(layout::overlap(boxes[i], boxes[j])) << boxes[i].name << " overlaps " << boxes[j].name;
    // All of it inside the panel's frame, and the frame on the screen.
    layout::Box frame = layout::boxOf(*root.findChild("Panel"));
    for (const layout::Box& b : boxes) {
      EXPECT_GE(b.lo.x, frame.lo.x) << b.name;
      EXPECT_GE(b.lo.y, frame.lo.y) << b.name;
      EXPECT_LE(b.hi.x, frame.hi.x) << b.name;
      EXPECT_LE(b.hi.y, frame.hi.y) << b.name;
    }
    sb::Vec2 screenLo = sb::canvasToScreen(*te, frame.lo), screenHi = sb::canvasToScreen(*te, frame.hi);
    EXPECT_GE(screenLo.x, -0.5f);
    EXPECT_GE(screenLo.y, -0.5f);
    EXPECT_LE(screenHi.x, s.w + 0.5f);
    EXPECT_LE(screenHi.y, s.h + 0.5f);
    // A press anywhere inside a card's frame (corners, edges, centre, over its icon, text and
    // stars) goes to that card.
    for (EventItem* c : shownCards()) {
      sb::Vec2 lo, hi;
      sb::layoutOf(c->gameObject()).canvasRect(lo, hi);
      for (float fx : {0.02f, 0.15f, 0.5f, 0.85f, 0.98f})
        for (float fy : {0.03f, 0.3f, 0.5f, 0.7f, 0.97f}) {
          sb::Vec2 p = sb::canvasToScreen(*te, {lo.x + (hi.x - lo.x) * fx, lo.y + (hi.y - lo.y) * fy});
          EXPECT_EQ(input->pressTargetAt(*te, p), &c->gameObject())
              << c->gameObject().name() << " at " << fx << "," << fy;
        }
    }
    EXPECT_EQ(input->pressTargetAt(*te, centreOf(panel->refresh->gameObject())), &panel->refresh->gameObject());
  }
}

TEST_F(LevelUp, RefreshWithoutAnAdManagerTellsThePlayerNoAdIsAvailable) {
  openAndCloseOnce();
  std::vector<int> list{1, 2, 3, 4, 101, 102};
  openLevelUp(&list);
  ASSERT_TRUE(shown(panel->refresh));
  std::vector<int> before;
  for (EventItem* c : shownCards()) before.push_back(c->id);
  tap(centreOf(panel->refresh->gameObject()));
  te->step(kFrame);
  TipsUI* tip = te->findObjectOfType<TipsUI>();
  ASSERT_NE(tip, nullptr) << "the refresh button did nothing visible";
  ASSERT_TRUE(tip->des);
  EXPECT_EQ(tip->des->text, kNoAdTip);
  std::vector<int> after;
  for (EventItem* c : shownCards()) after.push_back(c->id);
  EXPECT_EQ(after, before) << "no video watched: the cards stay";
  EXPECT_TRUE(panel->gameObject().activeSelf());
}
