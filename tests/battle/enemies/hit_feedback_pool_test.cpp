// The HUD's pool of floating damage numbers: reuse without new copies, a bounded number alive,
// the random start around the hit, the rise, and the turn label kept clear.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "battle/enemies/damage_item.h"
#include "battle/enemies/damage_numbers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "support/battle_fixture.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

// The engine is declared after the helpers that use it, which is fine because they run only once
// all members exist. The HUD object and its pool are made in SetUp, anew for each test.
class Pool : public ::testing::Test {
 protected:
  void SetUp() override {
    hud = te->createObject("HUD");
    hud->addComponent<sb::Canvas>();
    pool = &DamageNumbers::on(*hud);
  }
  // The search includes inactive objects, so numbers waiting in the pool are counted along with
  // those on show.
  size_t items() {
    std::vector<DamageItem*> out;
    te->findObjectsOfType<DamageItem>(out, true);
    return out.size();
  }
  static std::vector<std::string> digits(const DamageItem& d) {
    std::vector<std::string> out;
    for (const auto& img : d.list)
      if (img->gameObject().activeSelf()) out.push_back(img->sprite.path);
    return out;
  }
  sb::Vec2 at(const DamageItem& d) { return d.gameObject().getComponent<sb::RectTransform>()->anchoredPosition; }
  // Any fraction of a frame is cut off: 0.25 s gives 15 frames.
  void seconds(float s) { te->runFrames(static_cast<int>(s * 60), 1.0f / 60); }

  TestEngine te{testing_support::shippedAssets()};
  sb::GameObject* hud = nullptr;
  DamageNumbers* pool = nullptr;
};

TEST_F(Pool, NumbersComeBackAndAreReusedWithoutNewCopies) {
  for (int i = 0; i < 3; ++i) pool->Show("DamageNum/DamageNum", {0, 0}, 1234);
  EXPECT_EQ(pool->liveCount(), 3u);
  // Taken once the first round has made its three copies, so a further copy in the second round
  // would raise it.
  const size_t objects = te->objectCount();
  seconds(0.6f);
  EXPECT_EQ(pool->liveCount(), 0u);
  EXPECT_EQ(pool->pooledCount(), 3u);
  EXPECT_EQ(items(), 3u) << "a finished number is kept, hidden, not destroyed";
  for (int i = 0; i < 3; ++i) {
    DamageItem* d = pool->Show("DamageNum/DamageNum", {0, 0}, 7);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->gameObject().activeSelf());
    // A reused number shows its own digits only, none left from its last use.
    EXPECT_EQ(digits(*d), (std::vector<std::string>{"DamageNum/normal/7"}));
    // A reused number must start its clock again, or it would keep its old age and vanish at once.
    EXPECT_FLOAT_EQ(d->time, 0);
  }
  EXPECT_EQ(te->objectCount(), objects) << "no copy was made for the second round";
}

TEST_F(Pool, LiveNumbersAreBoundedAndTheNewestHitIsShown) {
  // With a limit of 4, the ten hits below have to take over numbers still on show. The newest hit
  // wins, so the last one reads 10.
  pool->maxLive = 4;
  DamageItem* last = nullptr;
  for (int i = 1; i <= 10; ++i) last = pool->Show("DamageNum/DamageNum", {0, 0}, i);
  EXPECT_EQ(pool->liveCount(), 4u);
  EXPECT_EQ(items(), 4u);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(digits(*last), (std::vector<std::string>{"DamageNum/normal/1", "DamageNum/normal/0"}));
  // Each template keeps its own pool: critical numbers do not take ordinary ones.
  DamageItem* crit = pool->Show("DamageNum/CritDamageNum", {0, 0}, 99);
  ASSERT_NE(crit, nullptr);
  EXPECT_EQ(crit->res, "crit");
  // Four ordinary numbers and one critical make five, so the limit of 4 applies to each template
  // and not to the total.
  EXPECT_EQ(pool->liveCount(), 5u);
}

TEST_F(Pool, NumbersStartAroundTheHitAndRise) {
  std::set<std::pair<int, int>> starts;
  for (int i = 0; i < 20; ++i) {
    DamageItem* d = pool->Show("DamageNum/DamageNum", {100, -200}, 55);
    sb::Vec2 p = at(*d);
    // Centred on the hit: two digits 36 apart put the anchor 36 left of the hit, then the
    // random offset of [-40, 40).
    EXPECT_GE(p.x, 100 - 36 - 40);
    // The start therefore lies from 24 up to but not including 104 in x, and from -240 up to but
    // not including -160 in y.
    EXPECT_LT(p.x, 100 - 36 + 40);
    EXPECT_GE(p.y, -200 - 40);
    EXPECT_LT(p.y, -200 + 40);
    starts.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
  }
  // Positions are compared as whole units, and more than 12 different ones out of 20 leaves room
  // for chance repeats.
  EXPECT_GT(starts.size(), 12u) << "numbers of one target do not stack on one spot";
  DamageItem* d = pool->Show("DamageNum/DamageNum", {0, 0}, 5);
  const float y0 = at(*d).y;
  seconds(0.25f);
  const float y1 = at(*d).y;
  // Together the two waits make 0.45 s, so the number is still on show when it is read for the
  // last time.
  seconds(0.2f);
  const float y2 = at(*d).y;
  EXPECT_GT(y1, y0 + 30) << "it rises";
  EXPECT_GT(y2, y1);
  EXPECT_LT(y2 - y1, y1 - y0) << "fast first, then slowing";
}

TEST_F(Pool, NumbersNeverRiseIntoTheTurnLabel) {
  sb::GameObject* label = te->createObject("Turn", hud);
  auto* rt = label->addComponent<sb::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 1};
  rt->anchoredPosition = {0, -115};
  rt->sizeDelta = {500, 56};
  pool->avoid = label;
  sb::Vec2 lo, hi;
  sb::layoutOf(*label).canvasRect(lo, hi);
  const float labelBottom = sb::layoutOf(*hud).toLocal(lo).y;
  for (float y : {900.0f, 800.0f, 700.0f, 0.0f}) {
    DamageItem* d = pool->Show("DamageNum/DamageNum", {0, y}, 321);
    // Thirty frames cover the half second a number lives. Its top edge is checked in every frame,
    // so a brief overlap on the way up fails too.
    for (int f = 0; f < 30; ++f) {
      te->step(1.0f / 60);
      sb::Vec2 numLo, numHi;
      sb::layoutOf(d->gameObject()).canvasRect(numLo, numHi);
      EXPECT_LT(numHi.y, lo.y + 1) << "a hit at y " << y << " covers the turn label";
    }
  }
  // Confirms that the highest start, y = 900, lies above the label's lower edge, so the loop
  // really includes a hit that has to be moved away.
  EXPECT_LT(labelBottom, 900);
}

// In the battle: damage the ship takes shows the "hurt" digits, hits on enemies the others.
class BattleNumbers : public battle_testing::BattleScene {};

TEST_F(BattleNumbers, DamageTakenUsesTheHurtDigits) {
  ASSERT_FALSE(hud->HurtDamageNum.empty());
  ship->Playerdamage({}, 20);
  DamageNumbers* numbers = hud->gameObject().getComponent<DamageNumbers>();
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(numbers->liveCount(), 1u);
  std::vector<DamageItem*> all;
  te->findObjectsOfType<DamageItem>(all);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->res, "hurt");
  // Searching backwards from position 0 can match only at the start, so this tests that the path
  // begins with the hurt folder.
  EXPECT_EQ(all[0]->list[0]->sprite.path.rfind("DamageNum/hurt/", 0), 0u);
  EXPECT_TRUE(numbers->avoid) << "the battle keeps numbers off the turn label";
}

}  // namespace
