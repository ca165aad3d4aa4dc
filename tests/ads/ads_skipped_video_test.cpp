// A video closed before its end grants nothing and says so.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "shared_ui/tips_ui.h"
#include "support/ad_fixture.h"

namespace {

TEST(RewardedVideo, ASkippedVideoSaysItWasNotWatchedToTheEnd) {
  ad_testing::AdWorld w;
  w.te->createObject("Canvas")->addComponent<sb::Canvas>();
  // The tip's asset is supplied by hand: des refers to the object itself, so the message lands in
  // the Text beside TipsUI. It must exist before the close, which is what brings the tip up.
  w.te.writeAsset(
      "Tips/UIAlertTips.json",
      R"({"name": "UIAlertTips", "components": [{"type": "TipsUI", "des": {"ref": "."}}, {"type": "Text"}]})");
  ad_testing::RewardProbe* screen = w.probe();
  w.ads->CreateRewardedAd();
  w.ads->SetRewardType(ADRewardType::gold, screen);
  w.callback("onVideoClose", "false");
  w.frame();
  // Nothing is granted, and the player is told why.
  EXPECT_EQ(screen->messages, 0);
  TipsUI* tip = w.te->findObjectOfType<TipsUI>();
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(tip->des.get(), nullptr);
  EXPECT_EQ(tip->des->text, kNotWatchedTip);
}

}  // namespace
