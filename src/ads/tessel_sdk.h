#pragma once
// The game's side of the host activity: outgoing calls to the phone maker's game and ad SDKs by
// method name (TesselSDK and the four static ad wrappers), through the platform's host bridge.
// The host answers with callbacks addressed to the AdCallBackPanel object (ad_callback_panel.h).
//
// Nothing reaches the host before InitSDK() has found it; the start-up consent flow of the ad
// manager is the only caller of InitSDK().
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/host/host.h"
#include "platform/reflect.h"

class TesselSDK : public sb::Component {
  SB_COMPONENT(TesselSDK, sb::Component)
 public:
  // The single bridge of the run (a later duplicate does not replace it).
  static TesselSDK* Instance;

  void Awake() override;
  void OnDestroy() override;

  // Finds the host activity, then asks it to start the game SDK ("InitSDK").
  void InitSDK();
  // Starts the ad SDK with the media ID ("AdSDKInit"); answered by "SDKInitSuceess" or
  // "SDKInitFailed".
  void AdSDKInit(const std::string& mediaId);
  // Lets the host run its exit confirmation; on confirmation it sends "ExitGameConfirm".
  void ExitGameNotify();

  // True once InitSDK found the host activity.
  bool hasActivity() const { return javaObject_; }

  // Calls on the host activity; refused (logged) before InitSDK found it.
  void call(const char* method, const std::vector<sb::HostArg>& args = {});
  bool callBool(const char* method);

  template <class T>
  static void reflect(T& t) {
    t.op("InitSDK", &TesselSDK::InitSDK).op("ExitGameNotify", &TesselSDK::ExitGameNotify);
  }

 private:
  bool javaObject_ = false;  // the host activity was found (the bridge holds the handle)
};

// Static wrappers of the host's ad methods; each goes through TesselSDK::Instance and does
// nothing (logged) without one.
class BannerAd {
 public:
  static void InitBannerAd(const std::string& posid, int type);
  static void LoadBannerAd();
  static void ShowBannerAd();
  // Local: the handler the banner-close callback runs (replaces an earlier one).
  static void OnClose(std::function<void()> handler);
};

class RewardAd {
 public:
  static void InitRewardAd(const std::string& posid);
  static void LoadRewardAd();
  static bool RewardAdIsReady();
  // Plays the video when the host has one ready, then runs `success`; otherwise runs `failed`
  // and shows nothing. The reward follows only from the later "onVideoClose".
  static void ShowRewardAd(const std::function<void()>& success, const std::function<void()>& failed);
  // Local: the handler the video-close callback runs with "watched to the end".
  static void OnClose(std::function<void(bool)> handler);
};

class FloatIconAd {
 public:
  static void InitFloatIconAd(const std::string& posid);
  static void LoadFloatIconAd();
};

class NativeExpressAd {
 public:
  static void InitNativeExpressAd(const std::string& posid);
  static void LoadNativeExpressAd();
  static void ShowNativeExpressAd();
  // Takes a shown native ad off the screen (nothing when none shows).
  static void HideNativeExpressAd();
};
