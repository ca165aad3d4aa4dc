/*
 * Turns the host's text callbacks into ad actions. A successful SDK start makes the ad manager
 * request its ads, a ready callback shows the ad that loaded, and a close callback runs the
 * handler stored in the panel. Handlers are stored separately from the callbacks, so a close that
 * arrives before one is registered is logged and dropped.
 */
#include "ads/ad_callback_panel.h"

#include "ads/ad_manager.h"
#include "ads/tessel_sdk.h"
#include "platform/engine.h"
#include "platform/log.h"

SB_DEFINE_COMPONENT(AdCallBackPanel)

AdCallBackPanel* AdCallBackPanel::Instance = nullptr;

// The first panel wins: a later one leaves Instance alone and isn't kept across scene loads.
void AdCallBackPanel::Awake() {
  if (Instance && Instance != this) return;
  Instance = this;
  gameObject().dontDestroyOnLoad();
}

// The comparison keeps a duplicate's destruction from clearing the pointer to the registered
// panel.
void AdCallBackPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdCallBackPanel::ExitGameConfirm(const std::string&) { engine().quit(); }

// The manager still applies its own checks, so an ad with an empty ID is not requested here.
void AdCallBackPanel::SDKInitSuceess(const std::string&) {
  sb::log("AdSDKInitSuceess");
  if (ADManager* ads = ADManager::Instance) {
    ads->CreateBannerAd();
    ads->CreateRewardedAd();
    ads->CreateFloatIconAd();
  } else {
    sb::log("SDKInitSuceess: no ad manager");
  }
}

void AdCallBackPanel::SDKInitFailed(const std::string& msg) { sb::log("AdSDKInitFailed" + msg); }
void AdCallBackPanel::rewardVideoAdReady(const std::string& msg) { sb::log("rewardVideoAdReady" + msg); }
void AdCallBackPanel::rewardVideoAdLoadFailed(const std::string& msg) { sb::log("rewardVideoAdLoadFailed" + msg); }

void AdCallBackPanel::onVideoClose(const std::string& msg) {
  sb::log("onVideoClose" + msg);
  if (!onCloseRewardedVideoAction) {
    sb::log("onVideoClose: no rewarded video requested; ignored");
    return;
  }
  // Copied: the handler may register a new one while it runs.
  auto handler = onCloseRewardedVideoAction;
  // Only the exact text "true" counts as watched to the end. The handler stays registered
  // afterwards, so it must itself cope with a repeated close.
  handler(msg == "true");
}

void AdCallBackPanel::NativeExpressAdLoadFailed(const std::string& msg) {
  sb::log("NativeExpressAdLoadFailed" + msg);
}
// The wanted check applies only while a manager exists; without one the ad is shown.
void AdCallBackPanel::NativeExpressAdOnAdLoadReady(const std::string& msg) {
  sb::log("NativeExpressAdOnAdLoadReady" + msg);
  // A native ad that loads after its screen went (the pause already resumed) is not shown over
  // the running battle.
  if (ADManager::Instance && !ADManager::Instance->nativeWanted()) {
    sb::log("NativeExpressAdOnAdLoadReady: its screen is gone; not shown");
    return;
  }
  NativeExpressAd::ShowNativeExpressAd();
}
void AdCallBackPanel::BannerAdLoadFailed(const std::string& msg) { sb::log("BannerAdLoadFailed" + msg); }
void AdCallBackPanel::BannerAdOnAdLoadReady(const std::string& msg) {
  sb::log("BannerAdOnAdLoadReady" + msg);
  BannerAd::ShowBannerAd();
}
void AdCallBackPanel::BannerAdOnClose(const std::string& msg) {
  sb::log("BannerAdOnClose" + msg);
  if (!onCloseBannerAdAction) {
    sb::log("BannerAdOnClose: no banner requested; ignored");
    return;
  }
  auto handler = onCloseBannerAdAction;
  handler();
}
void AdCallBackPanel::FloatIconAdFailed(const std::string& msg) { sb::log("FloatIconAdFailed" + msg); }
