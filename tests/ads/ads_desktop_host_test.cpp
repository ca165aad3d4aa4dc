// The desktop's simulated host: its answers for each outcome, the stand-in video's countdown and
// close button, the banner's close, and the ad layer's self-hiding tips.
#include <gtest/gtest.h>

#include "platform/host/host_desktop.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "support/ad_fixture.h"

namespace {

using ad_testing::AdWorld;
using ad_testing::RewardProbe;

class DesktopStandIns : public ::testing::Test {
 protected:
  explicit DesktopStandIns() {
    auto host = std::make_unique<sb::DesktopHost>();
    // Kept before the move, which hands ownership to the bridge. The pointer serves only while
    // that bridge keeps the host.
    desk = host.get();
    sb::HostBridge::install(*w.te, std::move(host), AdCallBackPanel::kReceiverName);
    // Must follow the install, so that the SDK starts against this host.
    w.sdk->InitSDK();
  }
  void startAds(sb::AdOutcome o) {
    // Set before the start, because the outcome also decides whether the start itself succeeds.
    desk->setOutcome(o);
    w.sdk->AdSDKInit("m0");
    // Two frames are needed: the first delivers the start's answer, whose handler asks for the
    // ads, and the second delivers the answers to those requests.
    w.frame();  // SDKInitSuceess/Failed
    w.frame();  // load answers
  }
  void realSeconds(float s) {
    // The battle's clock may be stopped; the stand-ins follow real time.
    w.te->time().timeScale = 0;
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) w.frame(1.0f / 60);
    // Sets the scale to 1, not to what it was before the call.
    w.te->time().timeScale = 1;
  }
  AdWorld w;
  sb::DesktopHost* desk = nullptr;
};

struct OutcomeCase {
  sb::AdOutcome outcome;
  bool shown;     // a video was shown
  int rewards;
};

// The base is already a gtest Test, so the parameter comes through WithParamInterface.
// TestWithParam would bring in a second Test base.
class DesktopOutcomes : public DesktopStandIns, public ::testing::WithParamInterface<OutcomeCase> {};

// The request either starts a video or shows the tip, never both. No one presses close, so the
// wait covers the video's length, its delay before closing by itself and a little over. The
// request must be settled in the end for every outcome, even where no video ran.
TEST_P(DesktopOutcomes, TheOutcomeDecidesWhatTheVideoGrants) {
  const OutcomeCase c = GetParam();
  startAds(c.outcome);
  RewardProbe* screen = w.probe();
  w.ads->SetRewardType(ADRewardType::gold, screen);
  w.frame();
  EXPECT_EQ(desk->videoShowing(), c.shown);
  EXPECT_EQ(w.tipShown(), !c.shown);
  realSeconds(sb::DesktopHost::kVideoSeconds + sb::DesktopHost::kAutoCloseSeconds + 0.2f);
  EXPECT_FALSE(desk->videoShowing());
  EXPECT_EQ(screen->messages, c.rewards);
  EXPECT_FALSE(w.ads->videoPending());
}

INSTANTIATE_TEST_SUITE_P(EachOutcome, DesktopOutcomes,
                         ::testing::Values(OutcomeCase{sb::AdOutcome::Watched, true, 1},
                                           OutcomeCase{sb::AdOutcome::Skipped, true, 0},
                                           OutcomeCase{sb::AdOutcome::Failed, false, 0},
                                           OutcomeCase{sb::AdOutcome::NoSdk, false, 0}),
                         [](const auto& info) { return std::string(sb::adOutcomeName(info.param.outcome)); });

// messages adds up over both videos, so the final 1 also confirms that the first, closed after one
// second, granted nothing.
TEST_F(DesktopStandIns, ClosingTheVideoBeforeItsEndIsASkipAndAfterItAWatch) {
  startAds(sb::AdOutcome::Watched);
  RewardProbe* screen = w.probe();
  w.ads->SetRewardType(ADRewardType::boxTime, screen);
  realSeconds(1);
  desk->pressVideoClose();
  w.frame();
  EXPECT_EQ(screen->messages, 0);
  w.frame();  // the next video loads
  w.ads->SetRewardType(ADRewardType::boxTime, screen);
  // Stops just after the video's end but before it would close by itself, so that the press is
  // what closes it.
  realSeconds(sb::DesktopHost::kVideoSeconds + 0.1f);
  EXPECT_TRUE(desk->videoShowing());
  desk->pressVideoClose();
  w.frame();
  EXPECT_EQ(screen->messages, 1);
}

// No test code asks for the banner: the start's handler loads it, and the answer to that load
// shows it.
TEST_F(DesktopStandIns, TheBannerShowsUntilItsCloseButtonWhichStopsFurtherBanners) {
  startAds(sb::AdOutcome::Watched);
  EXPECT_TRUE(desk->bannerShowing());
  sb::GameObject* close = w.te->find("HostStandIns/Banner/Close");
  ASSERT_NE(close, nullptr);
  close->getComponent<sb::Button>()->click();
  // Carries the close message to the ad layer, which sets the flag checked below.
  w.frame();
  EXPECT_FALSE(desk->bannerShowing());
  EXPECT_TRUE(w.ads->isBannerAdPlayerClose);
}

TEST_F(DesktopStandIns, NativeAdsAndTheExitDialogShowOnRequest) {
  startAds(sb::AdOutcome::Watched);
  w.ads->CreateCustomAd();
  w.frame();
  EXPECT_TRUE(desk->nativeShowing());
  w.sdk->ExitGameNotify();
  // The dialog is up at once, whereas the native ad above needed a frame for its load answer to
  // arrive.
  EXPECT_TRUE(desk->exitDialogShowing());
  w.te->find("HostStandIns/ExitDialog/Box/Confirm")->getComponent<sb::Button>()->click();
  w.frame();
  EXPECT_TRUE(w.te->quitRequested());
}

// The exit question is modal: over a native ad (a pause's) it dims it and takes every press, the
// ad's close button included.
TEST_F(DesktopStandIns, TheExitQuestionLiesOverANativeAd) {
  // Added in this test only, for the hit test below.
  auto* input = static_cast<sb::Input*>(w.te->addSystem(std::make_unique<sb::Input>()));
  startAds(sb::AdOutcome::Watched);
  w.ads->CreateCustomAd();
  w.frame();
  ASSERT_TRUE(desk->nativeShowing());
  w.sdk->ExitGameNotify();
  w.frame();
  ASSERT_TRUE(desk->exitDialogShowing());
  sb::GameObject* close = w.te->find("HostNativeAd/Native/Close");
  ASSERT_NE(close, nullptr);
  sb::Vec2 lo, hi;
  sb::layoutOf(*close).canvasRect(lo, hi);
  // Probes the middle of the ad's close button, turned from canvas into window coordinates. The
  // hit must be the dialog's own root, which shows that it covers the screen beyond its box.
  sb::GameObject* hit = input->hitTest(*w.te, sb::canvasToScreen(*w.te.engine, (lo + hi) * 0.5f));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->path(), "HostStandIns/ExitDialog");
}

TEST_F(DesktopStandIns, StandInsAreMarkedAsTestAds) {
  startAds(sb::AdOutcome::Watched);
  w.ads->SetRewardType(ADRewardType::gold, w.probe());
  w.frame();
  for (const char* path : {"HostStandIns/Video", "HostStandIns/Banner"}) {
    sb::GameObject* o = w.te->find(path);
    ASSERT_NE(o, nullptr) << path;
    std::vector<sb::Text*> labels;
    o->getComponentsInChildren<sb::Text>(labels);
    bool marked = false;
    // One marked label among the children is enough.
    for (sb::Text* t : labels) marked |= t->text.find("TEST AD") != std::string::npos;
    EXPECT_TRUE(marked) << path;
  }
}

TEST(AdTips, TheAdTipHidesItselfAndItsLayerAfterTwoSecondsOfRealTime) {
  AdWorld w;
  w.tips->parent()->setActive(true);
  w.tips->getComponent<ADTipsUI>()->Init(kNoAdTip);
  EXPECT_EQ(w.tips->getComponent<sb::Text>()->text, kNoAdTip);
  w.te->time().timeScale = 0;
  // 119 frames of 1/60 s make 1.98 s, just short of the limit. Three more reach 2.03 s. With the
  // time scale at 0, only real time can bring the tip down.
  for (int i = 0; i < 119; ++i) w.frame(1.0f / 60);
  EXPECT_TRUE(w.tipShown());
  for (int i = 0; i < 3; ++i) w.frame(1.0f / 60);
  EXPECT_FALSE(w.tipShown());
  EXPECT_FALSE(w.tips->parent()->activeSelf());
}

// This tip counts frames, not seconds: 101 frames last about 3.4 s at 30 frames a second but 0.7 s
// at 144.
TEST(AdTips, TipsCloseLastsOneHundredAndOneFramesAtAnyFrameRate) {
  for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
    AdWorld w;
    sb::GameObject* tip = w.te->createObject("tip");
    tip->addComponent<TipsClose>();
    int frames = 0;
    // The cap ends the loop if the tip never closes, and the count of 500 then fails the check.
    while (tip->activeSelf() && frames < 500) {
      w.frame(dt);
      ++frames;
    }
    EXPECT_EQ(frames, 101) << dt;
  }
}

}  // namespace
