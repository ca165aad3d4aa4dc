// The talent page: the list of the next step and the bought ones, buying by clicks with the gold
// check, the last step, and the texts of a row.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/ui/scroll_view.h"
#include "screens/intensify.h"
#include "support/hub_fixture.h"

using hub_testing::HubScene;
using hub_testing::kNow;

namespace {

// Steps in the shipped ladder, read before the game boots (the cases save a talent level first).
int shippedSteps() {
  std::ifstream in(testing_support::shippedAssets() / "PlayerData/IntensifyItemDatas.json");
  return static_cast<int>(nlohmann::json::parse(in).size());
}

class HubTalents : public HubScene {
 protected:
  void openTalents(int bought, int gold) {
    save("LastLoginTime", kNow - 10);
    save("IntensifyLevel", bought);
    save("GoldCount", gold);
    open();
    tap("Canvas/Main/Tabs/IntensifyTab");
    page = te->findObjectOfType<Intensify>();
    ASSERT_NE(page, nullptr);
    list = page->itemlist.get();
    ASSERT_NE(list, nullptr);
  }
  IntensifyItem* row(int position) const {
    sb::GameObject* cell = list->shownItem(position);
    return cell ? cell->getComponent<IntensifyItem>() : nullptr;
  }
  bool rowBought(int position) const {
    IntensifyItem* r = row(position);
    return r && r->complete && r->complete->activeSelf();
  }
  bool rowPriced(int position) const {
    IntensifyItem* r = row(position);
    return r && r->price && r->price->gameObject().activeInHierarchy();
  }
  // Presses the buy button of the row at a list position.
  void pressBuy(int position) {
    IntensifyItem* r = row(position);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->buy);
    tap(r->buy->gameObject().path());
  }
  int rows() const { return static_cast<int>(gm->intensifyItemDatas.size()); }
  int price(int r) const { return gm->intensifyItemDatas[r].price; }

  Intensify* page = nullptr;
  sb::ListView* list = nullptr;
};

// Steps bought counted from the end of the shipped ladder: kLast = all but one, kAll = every step.
constexpr int kLast = -1, kAll = -2;

struct BuyCase {
  const char* name;
  int bought;  // or kLast / kAll
  int goldOverPrice;  // gold - price of the next step (bought = all: the gold itself)
  bool buys;
  const char* tip;
};

class HubTalentBuy : public HubTalents, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(HubTalentBuy, TheTopRowsButtonBuysTheNextStep) {
  BuyCase c = GetParam();
  const int n = shippedSteps();
  ASSERT_GE(n, 3);
  if (c.bought < 0) c.bought = c.bought == kLast ? n - 1 : n;
  openTalents(c.bought, 0);
  ASSERT_EQ(rows(), n);
  const int gold = c.goldOverPrice + (c.bought < n ? price(c.bought) : 0);
  gm->AddGold(gold);  // the exact amount the case needs
  hub->Refresh();
  pressBuy(0);
  const int boughtAfter = c.bought + (c.buys ? 1 : 0);
  EXPECT_EQ(pref("IntensifyLevel"), boughtAfter);
  EXPECT_EQ(pref("GoldCount"), c.buys ? gold - price(c.bought) : gold);
  EXPECT_EQ(text("Canvas/Main/Gold/Value"), std::to_string(c.buys ? gold - price(c.bought) : gold));
  EXPECT_EQ(tipCount(), c.tip[0] ? 1 : 0);
  if (c.tip[0]) EXPECT_EQ(lastTip(), c.tip);
  EXPECT_EQ(list->itemCount(), boughtAfter < n ? boughtAfter + 1 : n);
}

INSTANTIATE_TEST_SUITE_P(Cases, HubTalentBuy,
                         ::testing::Values(BuyCase{"one_gold_short", 0, -1, false, "金币不足"},
                                           BuyCase{"exactly_the_price_leaves_nothing", 0, 0, true, ""},
                                           BuyCase{"second_step", 1, 500, true, ""},
                                           BuyCase{"the_last_step", kLast, 0, true, ""},
                                           BuyCase{"everything_bought_sells_nothing", kAll, 100000, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTalents, NewestStepOnTopAndTheBoughtOnesBelowIt) {
  openTalents(0, 1000);
  ASSERT_EQ(list->itemCount(), 1);
  EXPECT_EQ(row(0)->index, 0);
  EXPECT_TRUE(rowPriced(0));
  EXPECT_FALSE(rowBought(0));
  EXPECT_EQ(row(0)->price->text, std::to_string(price(0)));
  EXPECT_EQ(row(0)->des->text, "攻击+2");
  EXPECT_EQ(row(0)->icon->sprite.path, "IntensifyIcon/1");

  pressBuy(0);
  ASSERT_EQ(list->itemCount(), 2);
  EXPECT_EQ(row(0)->index, 1);
  EXPECT_TRUE(rowPriced(0));
  EXPECT_EQ(row(0)->price->text, std::to_string(price(1)));
  EXPECT_EQ(row(0)->des->text, "防御+1");
  EXPECT_EQ(row(1)->index, 0);
  EXPECT_TRUE(rowBought(1));
  EXPECT_FALSE(rowPriced(1));

  // Reopening the page keeps the list and shows it from the top.
  tap("Canvas/Main/Tabs/FightTab");
  tap("Canvas/Main/Tabs/IntensifyTab");
  EXPECT_EQ(list->itemCount(), 2);
  EXPECT_EQ(list->scrollPosition(), 0);
}

TEST_F(HubTalents, EverythingBoughtListsEveryStepNewestFirstAllMarked) {
  const int n = shippedSteps();
  openTalents(n, 0);
  ASSERT_EQ(list->itemCount(), n);
  EXPECT_EQ(row(0)->index, n - 1);
  EXPECT_TRUE(rowBought(0));
  EXPECT_FALSE(rowPriced(0));
  list->setScrollPosition(list->maxScroll());
  te->step(hub_testing::kFrame);
  sb::GameObject* last = list->shownItem(n - 1);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->getComponent<IntensifyItem>()->index, 0);
}

TEST_F(HubTalents, ASavedLevelBeyondTheTableShowsEveryStepBought) {
  openTalents(shippedSteps() + 50, 100000);
  EXPECT_EQ(list->itemCount(), shippedSteps());
  const int64_t saved = pref("IntensifyLevel");  // the loader may bring it back within the table
  page->Buy();
  EXPECT_EQ(pref("IntensifyLevel"), saved) << "nothing is left to buy";
  EXPECT_EQ(pref("GoldCount"), 100000);
}

TEST(IntensifyRows, PositionsAndTexts) {
  // Position p shows row |p - T|, one less once all N are bought.
  EXPECT_EQ(Intensify::rowCount(0, 36), 1);
  EXPECT_EQ(Intensify::rowCount(5, 36), 6);
  EXPECT_EQ(Intensify::rowCount(36, 36), 36);
  EXPECT_EQ(Intensify::rowAt(0, 5, 36), 5);
  EXPECT_EQ(Intensify::rowAt(5, 5, 36), 0);
  EXPECT_EQ(Intensify::rowAt(0, 36, 36), 35);
  EXPECT_EQ(Intensify::rowAt(35, 36, 36), 0);
  EXPECT_EQ(Intensify::description(1, 5, "x"), "攻击+5");
  EXPECT_EQ(Intensify::description(2, 2.5f, "x"), "防御+2.5");
  EXPECT_EQ(Intensify::description(3, 1234567, "x"), "血量+1234567");
  EXPECT_EQ(Intensify::description(3, 0.1f, "x"), "血量+0.1");
  EXPECT_EQ(Intensify::description(7, 5, "原文"), "原文") << "an unknown type keeps its text";
}

}  // namespace
