/*
 * Forwards the game's start-up and ad requests to the host activity by method name. The static ad
 * wrappers go through the current TesselSDK instance, which looks up the engine's host bridge on
 * each call and refuses until InitSDK has attached to it. Apart from the readiness query, no
 * result comes back here: close handlers are stored on the callback receiver, so that object must
 * exist before OnClose is called.
 */
#include "ads/tessel_sdk.h"

#include "ads/ad_callback_panel.h"
#include "platform/engine.h"
#include "platform/log.h"

SB_DEFINE_COMPONENT(TesselSDK)

TesselSDK* TesselSDK::Instance = nullptr;

void TesselSDK::Awake() {
  // A duplicate leaves before dontDestroyOnLoad, so only the instance that holds the pointer is
  // kept across scene loads.
  if (Instance && Instance != this) return;
  Instance = this;
  gameObject().dontDestroyOnLoad();
}

void TesselSDK::OnDestroy() {
  // Only the holder clears the pointer; a duplicate being destroyed must not cut off the live
  // bridge.
  if (Instance == this) Instance = nullptr;
}

void TesselSDK::InitSDK() {
  sb::HostBridge* bridge = sb::HostBridge::of(engine());
  // Set before the call below, because call() refuses while this is false. After a failed attach,
  // that call only logs.
  javaObject_ = bridge && bridge->attach();
  if (!bridge) sb::log("TesselSDK: no host bridge");
  call("InitSDK");
}

void TesselSDK::AdSDKInit(const std::string& mediaId) { call("AdSDKInit", {mediaId}); }

void TesselSDK::ExitGameNotify() { call("ExitGameNotify"); }

void TesselSDK::call(const char* method, const std::vector<sb::HostArg>& args) {
  sb::HostBridge* bridge = sb::HostBridge::of(engine());
  if (!bridge || !javaObject_) {
    sb::log(std::string("TesselSDK: no host activity for ") + method);
    return;
  }
  bridge->call(method, args);
}

bool TesselSDK::callBool(const char* method) {
  sb::HostBridge* bridge = sb::HostBridge::of(engine());
  if (!bridge || !javaObject_) {
    sb::log(std::string("TesselSDK: no host activity for ") + method);
    // A refusal reads as "no", so RewardAdIsReady treats a missing host like a video that is not
    // ready.
    return false;
  }
  return bridge->callBool(method);
}

namespace {
void hostCall(const char* method, const std::vector<sb::HostArg>& args = {}) {
  if (!TesselSDK::Instance) {
    sb::log(std::string("TesselSDK: no bridge for ") + method);
    return;
  }
  TesselSDK::Instance->call(method, args);
}
}  // namespace

void BannerAd::InitBannerAd(const std::string& posid, int type) { hostCall("initBannerAdParams", {posid, type}); }
void BannerAd::LoadBannerAd() { hostCall("loadBannerAd"); }
void BannerAd::ShowBannerAd() { hostCall("showBannerAd"); }
void BannerAd::OnClose(std::function<void()> handler) {
  if (AdCallBackPanel::Instance) AdCallBackPanel::Instance->onCloseBannerAdAction = std::move(handler);
  else sb::log("BannerAd: no callback receiver");
}

void RewardAd::InitRewardAd(const std::string& posid) { hostCall("initRewardAdParams", {posid}); }
void RewardAd::LoadRewardAd() { hostCall("loadRewardAd"); }
bool RewardAd::RewardAdIsReady() {
  if (!TesselSDK::Instance) return false;
  return TesselSDK::Instance->callBool("RewardAdIsReady");
}
void RewardAd::ShowRewardAd(const std::function<void()>& success, const std::function<void()>& failed) {
  // `success` runs right after the show request, not when the video ends. Without an instance or
  // an attached host the query answers false, so `failed` runs.
  if (RewardAdIsReady()) {
    hostCall("showRewardAd");
    if (success) success();
  } else if (failed) {
    failed();
  }
}
void RewardAd::OnClose(std::function<void(bool)> handler) {
  if (AdCallBackPanel::Instance) AdCallBackPanel::Instance->onCloseRewardedVideoAction = std::move(handler);
  else sb::log("RewardAd: no callback receiver");
}

void FloatIconAd::InitFloatIconAd(const std::string& posid) { hostCall("initFloatIconAdParams", {posid}); }
void FloatIconAd::LoadFloatIconAd() { hostCall("loadFloatIconAd"); }

void NativeExpressAd::InitNativeExpressAd(const std::string& posid) {
  hostCall("initNativeExpressAdParams", {posid});
}
void NativeExpressAd::LoadNativeExpressAd() { hostCall("LoadNativeExpressAd"); }
void NativeExpressAd::ShowNativeExpressAd() { hostCall("ShowNativeExpressAd"); }
void NativeExpressAd::HideNativeExpressAd() { hostCall("HideNativeExpressAd"); }
