// The equipment screens on the shipped hub scene: the inventory page with its slots and recycling
// grid, the detail popup and the merge screen, driven by taps through the input routing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/ui/scroll_view.h"
#include "screens/equip_detail.h"
#include "screens/equip_item.h"
#include "screens/equip_merge_item.h"
#include "screens/equip_merge_start_item.h"
#include "screens/equip_merge_ui.h"
#include "screens/equip_ui.h"
#include "state/equip_rules.h"
#include "support/hub_fixture.h"

namespace {

using hub_testing::HubScene;

// Makes an owned item whose four attribute ids and amounts are fixed, so a test varies just the
// arguments. Most tests build the id as kind times 10000 plus a running number (4010002 is the
// third item of kind 401).
Equip owned(int id, int equipID, int type, int quality, int level) {
  Equip e;
  e.ID = id;
  e.EquipID = equipID;
  e.Name = "装备" + std::to_string(equipID);
  e.Type = type;
  e.Quality = quality;
  e.Level = level;
  e.ArmsAttribute = {29, 38, 3, 1};
  e.ArmsAttributeNum = {10, 5, 8, 2};
  return e;
}

class EquipScreens : public HubScene {
 protected:
  const char* kPage = "Canvas/Main/Equip_/EquipUI";

  // Seeds the preference store, opens the hub on page 2 and stores the page and its grid for the
  // test. The entries of worn are item IDs by slot, 0 for an empty one; the tests put an item of
  // type t at entry t - 1.
  void start(const std::vector<Equip>& items, std::vector<int> worn = {0, 0, 0, 0}, int gold = 0) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const Equip& e : items) a.push_back(e);
    // The saved values have to be in place before open(), because the tests expect the hub's owned
    // and worn lists to come from them.
    te.prefs.setString("MyEquipData", a.dump());
    te.prefs.setString("MyEquipedlist", nlohmann::json(worn).dump());
    save("GoldCount", gold);
    save("LastLoginTime", now);  // a returning player
    open();
    hub->OpenPage(2);
    frames(2);
    page = te->findObjectOfType<EquipUI>();
    ASSERT_NE(page, nullptr);
    grid = page->itemlist.get();
    ASSERT_NE(grid, nullptr);
  }
  // Takes a list position, not a cell number. It gives null for a position scrolled out of view,
  // and the answer holds only until the next scroll or redraw, since cells are reused for other
  // items.
  EquipItem* gridCell(int index) {
    sb::GameObject* c = grid->shownItem(index);
    return c ? c->getComponent<EquipItem>() : nullptr;
  }
  // Every cell in view shows the item at its position.
  void expectCellsMatchList() {
    // Without a cell in view the loop below would skip every position and pass without checking a
    // thing.
    ASSERT_GT(grid->shownCount(), 0);
    for (int i = 0; i < grid->itemCount(); ++i) {
      EquipItem* c = gridCell(i);
      if (!c) continue;
      // Position i of the grid stands for entry i of the owned list, so this also catches a grid
      // that was not redrawn after a sort.
      const Equip& e = gm->myEquipDatas[static_cast<size_t>(i)];
      EXPECT_EQ(c->equipID, e.ID) << "position " << i;
      EXPECT_EQ(c->level->text, "等级：" + std::to_string(e.Level)) << "position " << i;
      EXPECT_EQ(c->icon->sprite.path, "EquipIcon/" + std::to_string(e.EquipID));
      EXPECT_EQ(c->quality->sprite.path, "Quality/EquipQuality/" + std::to_string(e.Quality));
    }
  }
  // A press and release at the centre of this object (cells share their names, so not by path).
  void tapOn(sb::GameObject* o) {
    ASSERT_NE(o, nullptr);
    sb::Vec2 lo, hi;
    // The rectangle is in canvas units while pointer events carry screen positions, so the
    // midpoint is converted before it is dispatched.
    sb::layoutOf(*o).canvasRect(lo, hi);
    sb::Vec2 p = sb::canvasToScreen(*te.engine, (lo + hi) * 0.5f);
    // Down and Up are sent at the same point before the engine steps, so the press cannot turn
    // into a drag.
    input->dispatch(*te, {sb::PointerInput::Down, 0, p});
    input->dispatch(*te, {sb::PointerInput::Up, 0, p});
    te->step(hub_testing::kFrame);
  }
  // Accepts a component and taps the object it sits on. A GameObject pointer still picks the plain
  // overload above, because a non-template function wins over an equally good template.
  template <class C>
  void tapOn(C* c) {
    ASSERT_NE(c, nullptr);
    tapOn(&c->gameObject());
  }
  // Unwraps the reference and lets overload resolution choose between the object and the component
  // version; both refuse null.
  template <class C>
  void tapOn(const sb::Ref<C>& r) {
    tapOn(r.get());
  }
  // Both popups are searched for again at each call, so the answer turns null once a closed popup
  // has been destroyed. A test that closes one runs a frame before asking.
  EquipDetail* detail() { return te->findObjectOfType<EquipDetail>(); }
  EquipMergeUI* mergeScreen() { return te->findObjectOfType<EquipMergeUI>(); }

  // Null until start() has run.
  EquipUI* page = nullptr;
  sb::GridView* grid = nullptr;
};

TEST_F(EquipScreens, AThousandItemsMakeCellsOnlyForTheRowsInViewAndEveryCellShowsItsItem) {
  std::vector<Equip> items;
  // Kinds, qualities and levels cycle with different periods, so neighbouring cells differ. For i
  // = 7 the item is 1010007 of kind 104, quality 3, level 8.
  for (int i = 0; i < 1000; ++i) items.push_back(owned(1010000 + i, 101 + i % 4, 1, 1 + i % 5, 1 + i % 50));
  start(items);
  // Compares addresses, not contents: sorting the owned list in place is then enough to change
  // what the grid reads.
  EXPECT_EQ(page->equiplist, &gm->myEquipDatas) << "the grid shows the owned list itself";
  EXPECT_EQ(grid->itemCount(), 1000);
  // 700 high, rows of 210 + 20: at most five rows of five touch the view.
  const int inView = 25;
  EXPECT_LE(grid->shownCount(), inView);
  // shownCount() covers the cells bound now, createdCount() those made so far. The second must
  // stay bounded too, or scrolling would pile up cells.
  EXPECT_LE(grid->createdCount(), inView);
  expectCellsMatchList();

  // Jumping straight to the end replaces every row at once; the small steps below replace them
  // gradually.
  grid->setScrollPosition(grid->maxScroll());
  EXPECT_NE(grid->shownItem(999), nullptr);
  EXPECT_EQ(grid->shownItem(0), nullptr);
  expectCellsMatchList();
  // A step of 97 is less than half the row pitch of 230 and does not divide it, so the view stops
  // at many different offsets within a row.
  for (float y = grid->maxScroll(); y > 0; y -= 97) grid->setScrollPosition(y);
  grid->setScrollPosition(0);
  expectCellsMatchList();
  EXPECT_EQ(gridCell(0)->equipID, gm->myEquipDatas[0].ID);
  EXPECT_LE(grid->createdCount(), inView) << "cells are reused while scrolling";
  std::vector<EquipItem*> cells;
  grid->content()->getComponentsInChildren<EquipItem>(cells, true);
  // Each cell made must still sit under the content and have been set up, including any that is
  // not in view now.
  EXPECT_EQ(static_cast<int>(cells.size()), grid->createdCount());
  for (EquipItem* c : cells) EXPECT_TRUE(c->initialised);
}

TEST_F(EquipScreens, NoItemsGiveAnEmptyGridAndFourHiddenSlots) {
  start({});
  EXPECT_EQ(grid->shownCount(), 0);
  // The page keeps its four slot cells when nothing is worn; they are switched off, not removed,
  // so indexing 0 to 3 stays valid.
  ASSERT_EQ(page->equipedlist.size(), 4u);
  for (auto& slot : page->equipedlist) EXPECT_FALSE(slot->gameObject().activeSelf());
}

TEST_F(EquipScreens, AWornItemShowsInItsSlotAndAsAMarkedGridCell) {
  // The type 1 item is worn in entry 0. Wearing it does not take it out of the grid, which still
  // lists both items.
  start({owned(1010000, 101, 1, 2, 5), owned(3010000, 301, 3, 1, 9)}, {1010000, 0, 0, 0});
  EquipItem* slot = page->equipedlist[0].get();
  EXPECT_TRUE(slot->gameObject().activeSelf());
  EXPECT_EQ(slot->equipID, 1010000);
  EXPECT_EQ(slot->index, 0);
  for (int s = 1; s < 4; ++s) EXPECT_FALSE(page->equipedlist[static_cast<size_t>(s)]->gameObject().activeSelf());
  // Order 0: level first, so the level-9 item leads.
  EXPECT_EQ(gridCell(0)->equipID, 3010000);
  EXPECT_FALSE(gridCell(0)->equiped->activeSelf());
  EXPECT_EQ(gridCell(1)->equipID, 1010000);
  EXPECT_TRUE(gridCell(1)->equiped->activeSelf());
}

TEST_F(EquipScreens, TheDetailPopupShowsTheItemAndUpgradesTheSameItemAfterTheGridReorders) {
  // Levels 6 and 5 put item 1010000 at position 1. One upgrade ties the levels, a second would
  // bring it to 7, and the reorder happens between the two taps.
  start({owned(1020000, 102, 1, 1, 6), owned(1010000, 101, 1, 1, 5)}, {0, 0, 0, 0}, 100000);
  ASSERT_EQ(gridCell(1)->equipID, 1010000);
  tapOn(gridCell(1));
  EquipDetail* d = detail();
  ASSERT_NE(d, nullptr);
  // The second number is the level limit for the item's quality: 10 at quality 1, and 20 at
  // quality 2, as the merge test shows.
  EXPECT_EQ(d->level->text, "等级：5/10");
  // The item's icon in the big frame and in the small quality frame beside its name (the small
  // frame alone looked like an empty box).
  EXPECT_EQ(d->icon->sprite.path, "EquipIcon/101");
  ASSERT_TRUE(d->badgeIcon);
  EXPECT_EQ(d->badgeIcon->sprite.path, "EquipIcon/101");
  EXPECT_EQ(d->quality2->sprite.path, "Quality/EquipQuality/1");
  // The two tables are indexed differently. The main value of level 5 is at MainNum[4], while
  // Price[5] is what it costs to go from level 5 to 6.
  EXPECT_EQ(d->value->text, "攻击+" + std::to_string(gm->equipMainNumDatas[0].MainNum[4]));
  EXPECT_EQ(d->price->text, "*" + std::to_string(gm->equipUpgradeDatas.Price[5]));
  // The first extra attribute is listed but marked as locked at quality 1; merging up to quality 2
  // unlocks this same line.
  EXPECT_EQ(d->deslist[0]->text, "<color=#808080>(未解锁)</color><color=#80C245>血量+10%</color>");
  // The two buttons share the popup and depend on whether the item is worn: deploy puts it on,
  // down takes it off.
  EXPECT_TRUE(d->deploy->gameObject().activeSelf());
  EXPECT_FALSE(d->down->gameObject().activeSelf());

  // Two upgrades: after the first the item leads the grid (level tie, lower EquipID); the second
  // still upgrades it, not the item that moved into the pressed cell.
  tapOn(d->upgrade);
  EXPECT_EQ(gm->myEquipDatas[0].ID, 1010000) << "re-sorted at once under order 0";
  EXPECT_EQ(gridCell(1)->equipID, 1020000);
  tapOn(d->upgrade);
  // Looked up by ID because the positions changed. Upgrading by the pressed position would have
  // left both items at different levels: 6 here and 7 on the other.
  EXPECT_EQ(equip::findOwned(*gm, 1010000)->Level, 7);
  EXPECT_EQ(equip::findOwned(*gm, 1020000)->Level, 6);
  EXPECT_EQ(d->level->text, "等级：7/10");
  // Going from 5 to 7 pays the prices for leaving level 5 and level 6.
  int64_t spent = gm->equipUpgradeDatas.Price[5] + gm->equipUpgradeDatas.Price[6];
  EXPECT_EQ(pref("GoldCount"), 100000 - spent);
  EXPECT_EQ(hub->goldValue->text, std::to_string(100000 - spent)) << "the hub's counter follows";

  tapOn(d->deploy);
  frames(1);
  EXPECT_EQ(detail(), nullptr) << "equipping closes the popup";
  EXPECT_EQ(te.prefs.getString("MyEquipedlist"), "[1010000,0,0,0]");
  EXPECT_TRUE(page->equipedlist[0]->gameObject().activeSelf());
  EXPECT_EQ(page->equipedlist[0]->equipID, 1010000);
  EXPECT_TRUE(gridCell(0)->equiped->activeSelf());
}

TEST_F(EquipScreens, WearingAnotherItemOfTheTypeMovesTheMarkerAndTakingItOffEmptiesTheSlot) {
  // Both items are of type 2 and so compete for entry 1. Their levels of 9 and 1 keep their grid
  // positions fixed while the worn one changes.
  start({owned(2010000, 201, 2, 1, 9), owned(2020000, 202, 2, 1, 1)}, {0, 2010000, 0, 0});
  tapOn(gridCell(1));  // the level-1 item
  tapOn(detail()->deploy);
  frames(1);
  EXPECT_EQ(gm->myEquipedList, (std::vector<int>{0, 2020000, 0, 0}));
  EXPECT_FALSE(gridCell(0)->equiped->activeSelf());
  EXPECT_TRUE(gridCell(1)->equiped->activeSelf());
  // From the slot cell: take it off.
  tapOn(page->equipedlist[1]);
  // A slot cell opens the same popup as a grid cell, this time for an item that is worn, so it
  // offers to take it off.
  ASSERT_NE(detail(), nullptr);
  EXPECT_TRUE(detail()->down->gameObject().activeSelf());
  tapOn(detail()->down);
  frames(1);
  EXPECT_EQ(te.prefs.getString("MyEquipedlist"), "[0,0,0,0]");
  EXPECT_FALSE(page->equipedlist[1]->gameObject().activeSelf());
}

TEST_F(EquipScreens, TooLittleGoldShowsTheTipAndChangesNothing) {
  start({owned(1010000, 101, 1, 1, 1)}, {0, 0, 0, 0}, 0);
  tapOn(gridCell(0));
  tapOn(detail()->upgrade);
  // The refusal leaves the popup open, which is why detail() can still be read below.
  EXPECT_EQ(lastTip(), "金币不足");
  EXPECT_EQ(gm->myEquipDatas[0].Level, 1);
  EXPECT_EQ(detail()->level->text, "等级：1/10");
}

TEST_F(EquipScreens, TheDropDownReordersTheOwnedListAndOtherIndicesOnlyRedraw) {
  // Each order leads with a different item: by level the IDs run 1, 3, 2, by quality 2, 3, 1.
  start({owned(1, 101, 1, 1, 9), owned(2, 401, 4, 5, 1), owned(3, 301, 3, 3, 4)});
  EXPECT_EQ(gm->myEquipDatas[0].ID, 1);
  // Setting the value runs the page's sort, which reorders the owned list itself and redraws the
  // grid.
  page->dropdown->setValue(2);  // quality first
  EXPECT_EQ(page->SortType, 2);
  EXPECT_EQ(gm->myEquipDatas[0].ID, 2);
  EXPECT_EQ(gm->myEquipDatas[1].ID, 3);
  expectCellsMatchList();
  // An index with no order of its own is still stored in SortType, but the list keeps the quality
  // order from before.
  page->Sort(5);
  EXPECT_EQ(page->SortType, 5);
  EXPECT_EQ(gm->myEquipDatas[0].ID, 2) << "not reordered";
  expectCellsMatchList();
}

TEST_F(EquipScreens, FourItemsMergeByTapsIntoOneOfTheNextQuality) {
  // Four items of kind 401 at quality 1 are enough for one merge; the 402 item is there to be
  // filtered out. The worn one has the highest level of the four, 7.
  start({owned(4010000, 401, 4, 1, 3), owned(4010001, 401, 4, 1, 7), owned(4010002, 401, 4, 1, 1),
         owned(4010003, 401, 4, 1, 5), owned(4020000, 402, 4, 1, 2)},
        {0, 0, 0, 4010001});
  tapOn(page->merge);
  frames(1);
  EquipMergeUI* m = mergeScreen();
  ASSERT_NE(m, nullptr);
  // The worn item is offered as a candidate like the others.
  EXPECT_EQ(m->equiplist.size(), 5u);
  EXPECT_EQ(m->cost->text, "材料需求：");
  sb::GridView* cand = m->itemlist.get();
  // Reads the cell anew at each call, since the list changes after every choice. The position must
  // be in view, as the cell is used without a null check.
  auto candidate = [&](int i) { return cand->shownItem(i)->getComponent<EquipMergeItem>(); };
  // The main item: the first candidate of kind 401.
  int first401 = 0;
  while (candidate(first401)->equipID / 10000 != 401) ++first401;
  int mainID = candidate(first401)->equipID;
  tapOn(candidate(first401));
  EXPECT_EQ(m->cost->text, "材料需求：品质1 装备401*3");
  // Of five items the chosen one and the 402 item drop out, leaving three.
  EXPECT_EQ(m->equiplist.size(), 3u) << "only the same kind and quality";
  tapOn(m->merge);
  EXPECT_EQ(lastTip(), "材料不足");
  // Each chosen candidate leaves the list and the next one moves up to position 0, so the same
  // position is tapped three times.
  for (int k = 0; k < 3; ++k) tapOn(candidate(0));
  EXPECT_TRUE(m->equiplist.empty());
  // Take material 2 out and put it back: it refills slot 2.
  int second = m->startItemlist[2]->equipID;
  // Slot 0 holds the main item and slots 1 to 3 the materials. Emptying one in the middle shows
  // that the next choice goes to the gap and not behind the last filled slot.
  tapOn(m->startItemlist[2]);
  EXPECT_FALSE(m->startItemlist[2]->filled());
  EXPECT_EQ(m->equiplist, std::vector<int>{second});
  tapOn(candidate(0));
  EXPECT_TRUE(m->startItemlist[2]->filled());
  (void)mainID;

  tapOn(m->merge);
  EXPECT_TRUE(m->itemFinally->gameObject().activeSelf());
  // The merged item gets its own ID, so it is read from the result cell and then looked up in the
  // owned list.
  const Equip* made = equip::findOwned(*gm, m->itemFinally->equipID);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Quality, 2);
  // The highest level among the four carries over: 7 out of 3, 7, 1 and 5.
  EXPECT_EQ(made->Level, 7);
  EXPECT_EQ(m->des->text, "(增加)等级上限：20 \n<color=#80C245>(解锁)血量+10%</color>");
  // Five items less four merged plus one made leaves two.
  EXPECT_EQ(m->equiplist.size(), 2u) << "every owned item is a candidate again";
  for (auto& slot : m->startItemlist) EXPECT_FALSE(slot->filled());
  // Parsed from the store while the merge screen is still open, so the merge has to save by itself
  // and not when the screen closes.
  auto saved = nlohmann::json::parse(te.prefs.getString("MyEquipData"));
  EXPECT_EQ(saved.size(), 2u);
  EXPECT_EQ(te.prefs.getString("MyEquipedlist"), "[0,0,0,0]") << "the worn material left its slot";

  tapOn(m->close);
  frames(1);
  EXPECT_EQ(mergeScreen(), nullptr);
  // The page below must pick up the shorter list once the merge screen is gone, and hide the slot
  // whose item was used up.
  EXPECT_EQ(grid->itemCount(), 2);
  expectCellsMatchList();
  EXPECT_FALSE(page->equipedlist[3]->gameObject().activeSelf());
}

TEST_F(EquipScreens, AMainItemAtTheHighestQualityIsOfferedNoMaterialAndCannotMerge) {
  // Four alike would be enough for a merge at any lower quality, so the quality of 5 is what stops
  // this one.
  start({owned(1010000, 101, 1, 5, 50), owned(1010001, 101, 1, 5, 50), owned(1010002, 101, 1, 5, 50),
         owned(1010003, 101, 1, 5, 50)});
  tapOn(page->merge);
  frames(1);
  EquipMergeUI* m = mergeScreen();
  ASSERT_NE(m, nullptr);
  // Up() takes an item ID. It is called directly because the candidate list is empty afterwards,
  // leaving no cell to tap for the second choice.
  m->Up(1010000);
  EXPECT_EQ(m->cost->text, "材料需求：已达最高品质");
  EXPECT_TRUE(m->equiplist.empty());
  m->Up(1010000);  // chosen again: refused, it stays the only filled slot
  EXPECT_FALSE(m->startItemlist[1]->filled());
  // Comparing the whole saved text catches any change to the items, not just a different count.
  std::string before = te.prefs.getString("MyEquipData");
  tapOn(m->merge);
  EXPECT_EQ(lastTip(), "材料不足");
  EXPECT_EQ(te.prefs.getString("MyEquipData"), before);
  EXPECT_EQ(gm->myEquipDatas.size(), 4u);
}

TEST_F(EquipScreens, AnItemWhoseKindLeftTheTablesShowsAPlaceholderIcon) {
  // Marks the end of the log before the page opens, so that only lines written from here on are
  // searched.
  size_t from = sb::logging::lineCount();
  start({owned(9990000, 999, 1, 1, 1)});
  EXPECT_EQ(gridCell(0)->icon->sprite.path, "EquipIcon/unknown");
  size_t next = 0;
  bool logged = false;
  // The cell shows the placeholder, yet the log has to name the path that was wanted, so the
  // missing kind can be traced.
  for (const std::string& l : sb::logging::linesSince(from, &next)) logged |= l.find("EquipIcon/999") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
