// Recycling list and grid views: cells only for the positions in view, reused while scrolling,
// one provider call per position coming into view.
#include <gtest/gtest.h>

#include <map>

#include "platform/input/input.h"
#include "platform/render/frontend.h"
#include "platform/render/screen_fit.h"
#include "platform/ui/scroll_view.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

// A cell that counts how often it was set up from scratch, like the game's cells do.
class CellProbe : public sb::Component {
  SB_COMPONENT(CellProbe, sb::Component)
 public:
  // Stays with the cell object when the view reuses it, so fill can tell a new cell (counted in
  // inits) from a used one (counted in refills).
  bool initialised = false;
  int inits = 0, refills = 0, index = -1;
  template <class T>
  static void reflect(T&) {}
};
SB_DEFINE_COMPONENT(CellProbe)

const sb::Registry& viewsRegistry() {
  // Built on the first call and kept until the program ends, so the reference handed to the engine
  // stays valid. CellProbe has to be in it before a scene is loaded whose cells name that type.
  static const sb::Registry r = [] {
    sb::Registry reg = gameRegistry();
    reg.add<CellProbe>();
    return reg;
  }();
  return r;
}

struct ViewFixture : ::testing::Test {
  TestEngine te{viewsRegistry()};
  std::map<int, int> calls;  // provider calls per position
  void SetUp() override {
    sb::installHeadlessFrontend(*te);
    te.writeAsset("Cells/EquipCell.json", R"({"name": "item", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "CellProbe"}]})");
    // 860 x 620: four columns and three rows of 200 + 10 in view.
    te.writeAsset("Scenes/v.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Grid", "components": [{"type": "RectTransform", "sizeDelta": [860, 620]},
        {"type": "GridView", "columns": 4, "cellSize": [200, 200], "spacing": [10, 10], "itemPrefabs": ["Cells/EquipCell"]}]},
      {"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [860, 620]},
        {"type": "ListView", "cellSize": [0, 200], "spacing": [0, 10], "itemPrefabs": ["Cells/EquipCell"]}]}
    ]}]})");
    te->loadScene("v");
    te->step(0);
  }
  // The provider body shared by the tests: it notes the call under its position, then asks for a
  // cell by "item", the name of the root object in EquipCell.json and not the asset's path. The
  // cell may be a used one, so only the initialised flag decides which counter goes up.
  sb::GameObject* fill(sb::ScrollView& view, int index) {
    ++calls[index];
    sb::GameObject* cell = view.newListViewItem("item");
    auto* p = cell->getComponent<CellProbe>();
    if (!p->initialised) {
      p->initialised = true;
      ++p->inits;
    } else {
      ++p->refills;
    }
    p->index = index;
    return cell;
  }
  // A drag that holds the finger still for a quarter of a second before lifting it.
  void dragAndHold(sb::Vec2 from, sb::Vec2 to, int steps, int holdFrames = 15) {
    // Points are reference pixels with y down. Each move gets a frame of its own, so the view sees
    // the finger travel at a steady speed; the still frames before the lift then let that speed
    // die away.
    sb::Input* input = sb::Input::of(*te);
    sb::ScreenFit fit = sb::ScreenFit::forScreen(te->screenWidth(), te->screenHeight());
    input->queue({sb::PointerInput::Down, 0, fit.refTopDownToScreen(from)});
    te->step(1.0f / 60);
    for (int i = 1; i <= steps; ++i) {
      // The cast keeps the fraction from being an integer division, which would be 0 until the
      // last step. From y 1000 to 580 in 6 steps the finger goes 930, 860, 790, 720, 650, 580.
      input->queue({sb::PointerInput::Move, 0, fit.refTopDownToScreen(from + (to - from) * (float(i) / steps))});
      te->step(1.0f / 60);
    }
    for (int i = 0; i < holdFrames; ++i) te->step(1.0f / 60);
    input->queue({sb::PointerInput::Up, 0, fit.refTopDownToScreen(to)});
    te->step(1.0f / 60);
  }
  sb::GridView& grid() { return *te->find("Canvas/Grid")->getComponent<sb::GridView>(); }
  sb::ListView& list() { return *te->find("Canvas/List")->getComponent<sb::ListView>(); }
  int totalInits(sb::ScrollView& v) {
    std::vector<CellProbe*> cells;
    v.content()->getComponentsInChildren<CellProbe>(cells, true);
    int n = 0;
    for (auto* c : cells) n += c->inits;
    return n;
  }
};

TEST_F(ViewFixture, GridMakesCellsOnlyForThePositionsInViewAndReusesThem) {
  sb::GridView& g = grid();
  g.initGridView(100, [&](sb::GridView& v, int index, int row, int column) {
    EXPECT_EQ(row, index / 4);
    EXPECT_EQ(column, index % 4);
    return fill(v, index);
  });
  // Three rows fill the height exactly, 3 * 200 + 2 * 10 = 620, and the fourth would start at 630,
  // so 3 * 4 = 12 cells and no spare ones are made.
  EXPECT_EQ(g.shownCount(), 12);
  EXPECT_EQ(g.createdCount(), 12);
  EXPECT_EQ(calls.size(), 12u);
  EXPECT_EQ(calls.rbegin()->first, 11);
  // Cell 5 sits in row 1, column 1 of the content.
  auto* rt = g.shownItem(5)->getComponent<sb::RectTransform>();
  // Column 1 starts at 1 * (200 + 10) = 210 and the position is the cell's centre, half a cell of
  // 100 further. Rows run downwards, so y is the same figure negated.
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 210 + 100);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -210 - 100);

  calls.clear();
  // The view now covers 210 to 830: rows 1 to 3, the last of them 630 to 830, so positions 12 to
  // 15 are asked for.
  g.setScrollPosition(210);  // one row down: row 3 comes in, row 0 leaves
  EXPECT_EQ(g.createdCount(), 12) << "the cells of row 0 are reused";
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls.begin()->first, 12);
  EXPECT_EQ(g.shownItem(0), nullptr);
  EXPECT_NE(g.shownItem(15), nullptr);
  EXPECT_EQ(totalInits(g), 12) << "a reused cell is only refilled";

  calls.clear();
  g.refreshAllShownItem();
  EXPECT_EQ(calls.size(), 12u);
  for (auto& [index, n] : calls) EXPECT_EQ(n, 1) << index;
  EXPECT_EQ(g.createdCount(), 12);

  g.scrollToFirst();
  EXPECT_FLOAT_EQ(g.scrollPosition(), 0);
  EXPECT_NE(g.shownItem(0), nullptr);
  EXPECT_EQ(g.shownItem(0)->getComponent<CellProbe>()->index, 0);
}

TEST_F(ViewFixture, SetCountResetsThePositionAndDropsCellsBeyondTheEnd) {
  sb::GridView& g = grid();
  g.initGridView(40, [&](sb::GridView& v, int index, int, int) { return fill(v, index); });
  g.setScrollPosition(5000);
  EXPECT_FLOAT_EQ(g.scrollPosition(), g.maxScroll()) << "clamped to the last row";
  // 40 positions in 4 columns make 10 rows; the gap after the last is not counted, which leaves
  // 2090 - 620 = 1470.
  EXPECT_FLOAT_EQ(g.maxScroll(), 10 * 210 - 10 - 620);
  g.setListItemCount(5);
  EXPECT_FLOAT_EQ(g.scrollPosition(), 0);
  EXPECT_EQ(g.shownCount(), 5);
  int active = 0;
  for (sb::GameObject* c : g.content()->children()) active += c->activeSelf();
  EXPECT_EQ(active, 5);
  g.setListItemCount(0);
  EXPECT_EQ(g.shownCount(), 0);
  // With no rows the formula above would go negative; the scroll range has to stop at 0.
  EXPECT_FLOAT_EQ(g.maxScroll(), 0);
}

TEST_F(ViewFixture, ProviderMayLeavePositionsEmpty) {
  sb::GridView& g = grid();
  // The return type is spelled out because the two returns, nullptr and a GameObject pointer,
  // would not deduce to one type.
  g.initGridView(12, [&](sb::GridView& v, int index, int, int) -> sb::GameObject* {
    if (index % 2) return nullptr;
    return fill(v, index);
  });
  EXPECT_EQ(g.shownCount(), 6);
  EXPECT_EQ(g.createdCount(), 6);
}

TEST_F(ViewFixture, ListScrollsByDraggingAndCellsSpanItsWidth) {
  sb::ListView& l = list();
  l.initListView(20, [&](sb::ListView& v, int index) { return fill(v, index); });
  EXPECT_EQ(l.shownCount(), 3);
  EXPECT_FLOAT_EQ(l.shownItem(0)->getComponent<sb::RectTransform>()->anchoredPosition.x, 430);
  // Dragging up by 420 reference pixels and holding still before lifting the finger scrolls two
  // rows (the drag starts after the threshold; a flick would coast on).
  dragAndHold({540, 1000}, {540, 580}, 6);
  EXPECT_NEAR(l.scrollPosition(), 420, 0.01);
  EXPECT_EQ(l.shownItem(0), nullptr);
  EXPECT_NE(l.shownItem(2), nullptr);
  EXPECT_NE(l.shownItem(4), nullptr);
  // Between two row boundaries four rows touch the view: at 100 it covers 100 to 720, and row 3
  // starts at 630. That is the most the drag may create.
  EXPECT_LE(l.createdCount(), 4);
}

TEST_F(ViewFixture, AFlickCoastsOnSlowingDownAndStopsClampedAtTheEnds) {
  sb::ListView& l = list();
  l.initListView(20, [&](sb::ListView& v, int index) { return fill(v, index); });
  sb::dragPointer(*te, {540, 1000}, {540, 700}, 4);  // 300 pixels in four frames, then lifted
  float released = l.scrollPosition();
  float v0 = l.velocity();
  EXPECT_GT(v0, 1000) << "the finger's speed carries on";
  float last = released, lastStep = 1e9f;
  int frames = 0;
  // The frame cap, ten seconds of game time, turns a movement that does not settle into a failed
  // check instead of a hang.
  while (l.velocity() != 0 && frames < 600) {
    te->step(1.0f / 60);
    float step = l.scrollPosition() - last;
    EXPECT_GE(step, 0);
    EXPECT_LE(step, lastStep + 1e-3f) << "it only slows down";
    last = l.scrollPosition();
    lastStep = step;
    ++frames;
  }
  EXPECT_LT(frames, 600) << "it comes to rest";
  EXPECT_GT(last, released + 100);
  // Every position in view has its cell, and only those.
  int first = static_cast<int>(last / 210), lastIndex = static_cast<int>((last + 620) / 210);
  for (int i = first; i <= std::min(19, lastIndex); ++i) EXPECT_NE(l.shownItem(i), nullptr) << i;
  EXPECT_LE(l.createdCount(), 5);

  // A long flick towards the end stops there, clamped, and one back stops at the start.
  l.setVelocity(50000);
  for (int i = 0; i < 120; ++i) te->step(1.0f / 60);
  EXPECT_FLOAT_EQ(l.scrollPosition(), l.maxScroll());
  EXPECT_EQ(l.velocity(), 0);
  EXPECT_NE(l.shownItem(19), nullptr);
  l.setVelocity(-50000);
  for (int i = 0; i < 120; ++i) te->step(1.0f / 60);
  EXPECT_FLOAT_EQ(l.scrollPosition(), 0);
  EXPECT_EQ(l.velocity(), 0);
  EXPECT_NE(l.shownItem(0), nullptr);
}

TEST_F(ViewFixture, AFingerHeldStillOrPutDownStopsTheMovement) {
  sb::ListView& l = list();
  l.initListView(20, [&](sb::ListView& v, int index) { return fill(v, index); });
  dragAndHold({540, 1000}, {540, 700}, 4);
  float at = l.scrollPosition();
  for (int i = 0; i < 30; ++i) te->step(1.0f / 60);
  EXPECT_FLOAT_EQ(l.scrollPosition(), at) << "held still before lifting: no flick";

  l.setVelocity(3000);
  te->step(1.0f / 60);
  EXPECT_GT(l.scrollPosition(), at);
  sb::Input* input = sb::Input::of(*te);
  sb::ScreenFit fit = sb::ScreenFit::forScreen(te->screenWidth(), te->screenHeight());
  input->queue({sb::PointerInput::Down, 0, fit.refTopDownToScreen({540, 960})});
  te->step(1.0f / 60);
  // Read after the frame that handles the press, so movement up to that point does not count
  // against the check.
  float touched = l.scrollPosition();
  for (int i = 0; i < 10; ++i) te->step(1.0f / 60);
  EXPECT_FLOAT_EQ(l.scrollPosition(), touched) << "a finger on the view stops it";
  EXPECT_EQ(l.velocity(), 0);
  input->queue({sb::PointerInput::Up, 0, fit.refTopDownToScreen({540, 960})});
  te->step(1.0f / 60);
}

}  // namespace
