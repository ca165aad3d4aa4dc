// Start-up: the loading scene, consent remembered under "version", the SDK started only after
// consent, and the scene that follows.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "state/game_manager.h"
#include "support/ad_fixture.h"

namespace {

using ad_testing::ScriptedHost;
using testing_support::shippedAssets;
using testing_support::TestEngine;

// The frame time that seconds() divides by when turning a duration into steps.
constexpr float kStartupFrame = 1.0f / 60;

class StartUp : public ::testing::Test {
 protected:
  // Stored values go in before bootGame and the scene load, because start-up chooses its path from
  // them. A lastLogin of 0 means a first run. On return one real frame has passed and ads points
  // at the live manager.
  void boot(bool consented, int64_t lastLogin) {
    te.engine->addSystem(std::make_unique<sb::Input>());
    sb::HostBridge::install(*te, std::make_unique<ScriptedHost>(host), AdCallBackPanel::kReceiverName);
    if (consented) te->prefs().setInt("version", 1);
    te->prefs().setInt("LastLoginTime", lastLogin);
    bootGame(*te);
    te->loadScene("loading");
    te->step(0);
    te->step(kStartupFrame);
    ads = ADManager::Instance;
    ASSERT_NE(ads, nullptr);
  }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest frame: 2.4 seconds gives 144 steps even if the division
    // lands slightly below 144.
    for (int i = 0, n = static_cast<int>(s / kStartupFrame + 0.5f); i < n; ++i) te->step(kStartupFrame);
  }
  // An unset reference counts as not shown.
  bool shown(const sb::ObjRef& o) const { return o && o->activeInHierarchy(); }
  bool called(const std::string& c) const {
    return std::find(host.calls.begin(), host.calls.end(), c) != host.calls.end();
  }

  TestEngine te{shippedAssets()};
  // Shared with the ScriptedHost installed in boot, so calls made by the game can be read here.
  ScriptedHost::State host;
  ADManager* ads = nullptr;
};

TEST_F(StartUp, FirstRunShowsTheConsentPanelAfterTheLoadingTimeAndAsksNothingOfTheHost) {
  boot(false, 0);
  EXPECT_TRUE(shown(ads->loading));
  // The checks at about 2.4 and 2.6 seconds bracket the end of the loading time. Note that
  // isloading turns true when loading is over, not while it runs.
  seconds(2.4f);
  EXPECT_FALSE(ads->isloading);
  EXPECT_TRUE(shown(ads->loading));
  seconds(0.2f);
  EXPECT_TRUE(ads->isloading);
  EXPECT_FALSE(shown(ads->loading));
  EXPECT_TRUE(shown(ads->person));
  seconds(5);
  EXPECT_EQ(te->sceneName(), "loading") << "without consent the game waits on the panel";
  EXPECT_TRUE(host.calls.empty()) << "nothing reaches the host before consent";
}

struct ConsentCase {
  int64_t lastLogin;
  const char* next;
};
// Reuses the StartUp fixture with a parameter: a first run goes on to battle scene 1, a returning
// player to main.
class Consent : public StartUp, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(Consent, AgreeingIsRememberedStartsTheSdkAndLoadsTheNextScene) {
  boot(false, GetParam().lastLogin);
  seconds(2.6f);
  ads->confirmPerson->click();
  EXPECT_EQ(te->prefs().getInt("version"), 1);
  EXPECT_FALSE(shown(ads->person));
  ASSERT_GE(host.calls.size(), 2u);
  // The order matters: the general SDK is initialised before the ad SDK. Both calls are made
  // during the click itself, with no frame in between.
  EXPECT_EQ(host.calls[0], "InitSDK()");
  EXPECT_EQ(host.calls[1], "AdSDKInit(" + ads->meidiaID + ")");
  // The scene change needs a frame to take effect.
  te->step(kStartupFrame);
  EXPECT_EQ(te->sceneName(), GetParam().next);
  EXPECT_EQ(ADManager::Instance, ads) << "the manager survives the scene load";
  EXPECT_NE(AdCallBackPanel::Instance, nullptr);
  EXPECT_NE(TesselSDK::Instance, nullptr);
}

INSTANTIATE_TEST_SUITE_P(FirstRunOrLater, Consent,
                         ::testing::Values(ConsentCase{0, "1"}, ConsentCase{1700000000, "main"}));

TEST_F(StartUp, RefusingQuits) {
  boot(false, 0);
  seconds(2.6f);
  ads->rejectPerson->click();
  EXPECT_TRUE(te->quitRequested());
  // Refusal leaves nothing stored, so it cannot be mistaken for consent on the next start.
  EXPECT_EQ(te->prefs().getInt("version", 0), 0);
}

TEST_F(StartUp, WithConsentTheSdkStartsAtOnceAndTheHubFollowsTheLoadingTime) {
  boot(true, 1700000000);
  EXPECT_FALSE(shown(ads->person));
  EXPECT_TRUE(called("InitSDK()"));
  EXPECT_TRUE(called("AdSDKInit(" + ads->meidiaID + ")"));
  seconds(2.4f);
  EXPECT_EQ(te->sceneName(), "loading");
  // Passes the end of the loading time; the single step after it carries out the scene change.
  seconds(0.2f);
  te->step(kStartupFrame);
  EXPECT_EQ(te->sceneName(), "main");
}

TEST_F(StartUp, ALaterDuplicateManagerDoesNotReplaceTheFirst) {
  boot(true, 1700000000);
  sb::GameObject* dup = te->createObject("second");
  ADManager* second = dup->addComponent<ADManager>();
  EXPECT_EQ(ADManager::Instance, ads);
  seconds(0.5f);
  // Destroying the duplicate must not clear or replace Instance, which still belongs to the first
  // manager.
  te->destroy(dup);
  te->step(kStartupFrame);
  EXPECT_EQ(ADManager::Instance, ads);
  (void)second;
}

TEST_F(StartUp, TheBackKeyAsksTheHostForItsExitDialogAndConfirmationQuits) {
  boot(true, 1700000000);
  // Forgets the start-up calls, so what is found below comes from the back key.
  host.calls.clear();
  sb::Input::of(*te)->queueBack();
  te->step(kStartupFrame);
  EXPECT_TRUE(called("ExitGameNotify()"));
  EXPECT_FALSE(te->quitRequested());
  // The key alone does not quit; only the host's confirmation does.
  sb::HostBridge::of(*te)->receive(AdCallBackPanel::kReceiverName, "ExitGameConfirm", "");
  te->step(kStartupFrame);
  EXPECT_TRUE(te->quitRequested());
}

}  // namespace
