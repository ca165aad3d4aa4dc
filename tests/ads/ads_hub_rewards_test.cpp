// Rewarded videos asked for by the hub's own screens, through the start-up scene's ad manager:
// the gold and energy popup, the doubled chest and the chest wait, for each way a video ends.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "screens/ad_get_ui.h"
#include "screens/box_ui.h"
#include "screens/main_hub.h"
#include "state/game_manager.h"
#include "state/time_helper.h"
#include "support/ad_fixture.h"

namespace {

using ad_testing::ScriptedHost;

// Frame time for every step after the zero-length one that starts the loading scene.
constexpr float kFrame = 1.0f / 60;

// How a video ends. Watched and Skipped differ only in the text handed to onVideoClose. NotReady
// means the host has no video, so no close is sent at all.
enum class End { Watched, Skipped, NotReady };
enum class Offer { Gold, Energy, ChestDouble, ChestTime };

struct HubCase {
  Offer offer;
  End end;
};

// Boots the real game to the hub and then requests rewards through the hub's own methods. The test
// plays the host's side through close(), so the path from button to stored gold runs as in the
// game. SetUp asserts that the hub exists, because the cases use hub and gm unchecked.
class HubRewards : public ::testing::TestWithParam<HubCase> {
 protected:
  void SetUp() override {
    te->addSystem(std::make_unique<sb::Input>());
    sb::HostBridge::install(*te, std::make_unique<ScriptedHost>(host), AdCallBackPanel::kReceiverName);
    // Consent and an earlier login are stored before boot, so the start-up passes the consent
    // panel and goes to the hub rather than to the first battle.
    te->prefs().setInt("version", 1);
    te->prefs().setInt("LastLoginTime", 1700000000);
    bootGame(*te);
    te->loadScene("loading");
    te->step(0);
    // 170 frames are about 2.8 seconds, enough for the loading time to run out and the scene
    // change to take effect.
    for (int i = 0; i < 170; ++i) te->step(kFrame);
    ASSERT_EQ(te->sceneName(), "main");
    hub = te->findObjectOfType<Main>();
    ASSERT_NE(hub, nullptr);
    gm = GameManager::Instance;
    ADManager::Instance->CreateRewardedAd();
  }
  // Delivers the close as the host would, then runs two frames so its effects have settled before
  // anything is checked.
  void close(const char* text) {
    sb::HostBridge::of(*te)->receive(AdCallBackPanel::kReceiverName, "onVideoClose", text);
    te->step(kFrame);
    te->step(kFrame);
  }
  testing_support::TestEngine te{testing_support::shippedAssets()};
  ScriptedHost::State host;
  Main* hub = nullptr;
  GameManager* gm = nullptr;
};

TEST_P(HubRewards, EachOfferPaysOnlyForAWatchedVideo) {
  const HubCase c = GetParam();
  host.ready = c.end != End::NotReady;
  const bool watched = c.end == End::Watched;
  const int gold0 = gm->GoldCount, energy0 = gm->EngryCount;
  int expectGold = gold0, expectEnergy = energy0;
  sb::Ref<sb::Component> popup;
  int64_t box0 = 0;
  switch (c.offer) {
    case Offer::Gold:
    case Offer::Energy: {
      c.offer == Offer::Gold ? hub->OpenAdGold() : hub->OpenAdEngry();
      te->step(kFrame);
      AdGetUI* ui = te->findObjectOfType<AdGetUI>();
      ASSERT_NE(ui, nullptr);
      popup = ui;
      // The amounts are read from the popup before AdGet, since a paid popup is gone afterwards.
      if (watched) expectGold += ui->gold, expectEnergy += ui->engry;
      ui->AdGet();
      break;
    }
    case Offer::ChestDouble: {
      hub->isCanOpenBox = true;
      hub->OpenBox();
      te->step(kFrame);
      BoxUI* ui = te->findObjectOfType<BoxUI>();
      ASSERT_NE(ui, nullptr);
      popup = ui;
      // A chest holding 50 gold must pay 100 when watched. Unwatched, the expected gold stays at
      // its starting value, so opening the chest alone credits nothing.
      if (watched) expectGold += 2 * ui->items.at(0).Count;
      ui->AdGet();
      break;
    }
    case Offer::ChestTime:
      gm->BoxStartTime = TimeHelper::ClientNowSeconds() - 60;  // 29 minutes to go
      // With the chest not yet openable, OpenBox takes the shorten-the-wait path instead of
      // showing BoxUI, which is why popup stays empty here.
      hub->isCanOpenBox = false;
      box0 = gm->BoxStartTime;
      hub->OpenBox();
      break;
  }
  EXPECT_EQ(ADManager::Instance->videoPending(), host.ready);
  EXPECT_EQ(te->find("ADManager/TipsLayer/ADTips") != nullptr, !host.ready) << "the no-ad tip";
  if (host.ready) close(watched ? "true" : "false");
  te->step(kFrame);

  EXPECT_EQ(gm->GoldCount, expectGold);
  EXPECT_EQ(gm->EngryCount, expectEnergy);
  EXPECT_EQ(te->prefs().getInt(GameManager::kGoldKey, 0), expectGold) << "written at once";
  if (c.offer == Offer::ChestTime) {
    // Only a watched video may move the start time; box0 holds the value from just before the
    // request.
    EXPECT_EQ(gm->BoxStartTime != box0, watched);
    if (watched) EXPECT_TRUE(hub->isCanOpenBox) << "the chest is ready after a watched video";
  } else {
    EXPECT_EQ(popup.get() == nullptr, watched) << "a paid popup closes; otherwise it stays";
  }
}

std::vector<HubCase> hubCases() {
  std::vector<HubCase> v;
  for (Offer o : {Offer::Gold, Offer::Energy, Offer::ChestDouble, Offer::ChestTime})
    for (End e : {End::Watched, End::Skipped, End::NotReady}) v.push_back({o, e});
  return v;
}

std::string hubCaseName(const ::testing::TestParamInfo<HubCase>& info) {
  // Both arrays are indexed by enum value, so they must follow the order of Offer and End:
  // {ChestDouble, Skipped} becomes chestDouble_skipped.
  static const char* offers[] = {"gold", "energy", "chestDouble", "chestTime"};
  static const char* ends[] = {"watched", "skipped", "notReady"};
  return std::string(offers[static_cast<int>(info.param.offer)]) + "_" + ends[static_cast<int>(info.param.end)];
}

INSTANTIATE_TEST_SUITE_P(EveryOfferAndEnd, HubRewards, ::testing::ValuesIn(hubCases()), hubCaseName);

}  // namespace
