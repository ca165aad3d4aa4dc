// The two-second tip: shows its text on the screen's canvas and goes away after just over two
// seconds of frame time, whatever the frame rate, also while the game is paused.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "shared_ui/tips_ui.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

struct TipCase {
  const char* name;
  float frameSeconds;
  float timeScale;
};

class TipLifetime : public ::testing::TestWithParam<TipCase> {};

TEST_P(TipLifetime, StaysTwoSecondsThenIsDestroyed) {
  const TipCase& c = GetParam();
  TestEngine te{testing_support::shippedAssets()};
  sb::GameObject* canvas = te->createObject("Canvas");
  canvas->addComponent<sb::Canvas>();
  te->time().timeScale = c.timeScale;
  TipsUI* tip = TipsUI::Show(*te, "金币不足");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->gameObject().parent(), canvas);
  ASSERT_NE(tip->des.get(), nullptr);
  EXPECT_EQ(tip->des->text, "金币不足");
  sb::ObjRef obj(&tip->gameObject());

  // Up to 2 s minus one frame it stays; one more frame past 2 s and it is gone.
  const int staying = static_cast<int>(2.0f / c.frameSeconds) - 1;
  for (int i = 0; i < staying; ++i) te->step(c.frameSeconds);
  ASSERT_TRUE(obj.get()) << "gone too early after " << staying << " frames";
  for (int i = 0; i < 3; ++i) te->step(c.frameSeconds);
  EXPECT_FALSE(obj.get()) << "still shown after just over two seconds";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TipLifetime,
                         ::testing::Values(TipCase{"sixty", 1.0f / 60, 1}, TipCase{"thirty", 1.0f / 30, 1},
                                           TipCase{"slow", 0.25f, 1}, TipCase{"paused", 1.0f / 60, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TipsUI, ShowsOnTopOfTheGivenParentAndRefusesWithoutACanvas) {
  TestEngine te{testing_support::shippedAssets()};
  EXPECT_EQ(TipsUI::Show(*te, "能量不足"), nullptr) << "no canvas: nowhere to show it";
  sb::GameObject* canvas = te->createObject("Canvas");
  canvas->addComponent<sb::Canvas>();
  sb::GameObject* panel = te->createObject("Panel", canvas);
  te->createObject("Other", panel);
  TipsUI* tip = TipsUI::Show(*te, "能量不足", panel);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->gameObject().parent(), panel);
  EXPECT_EQ(panel->children().back(), &tip->gameObject()) << "drawn over its siblings";
}

TEST(TipsUI, AMissingTemplateIsReportedNotThrown) {
  TestEngine te;  // an empty asset folder
  sb::GameObject* canvas = te->createObject("Canvas");
  canvas->addComponent<sb::Canvas>();
  EXPECT_EQ(TipsUI::Show(*te, "x"), nullptr);
}

}  // namespace
