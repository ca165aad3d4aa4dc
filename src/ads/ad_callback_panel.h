#pragma once
// Receiver of the host activity's callbacks. The host addresses them to this component's object
// by its name (kReceiverName, shared with the host) with one text argument; they arrive on the
// main thread at the start of a frame (platform/host/host.h). Every callback writes its log line
// (its name followed directly by the text) and then acts:
//
//   ExitGameConfirm               quit (no log line)
//   SDKInitSuceess                "AdSDKInitSuceess"; banner and rewarded video requested,
//                                 floating icon configured and requested
//   SDKInitFailed, rewardVideoAdReady, rewardVideoAdLoadFailed, NativeExpressAdLoadFailed,
//   BannerAdLoadFailed, FloatIconAdFailed     log only
//   onVideoClose                  the rewarded-close handler with (text == "true")
//   NativeExpressAdOnAdLoadReady  show the native ad
//   BannerAdOnAdLoadReady         show the banner
//   BannerAdOnClose               the banner-close handler
#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/reflect.h"

class AdCallBackPanel : public sb::Component {
  SB_COMPONENT(AdCallBackPanel, sb::Component)
 public:
  // The name of the object the host sends its callbacks to.
  static constexpr const char* kReceiverName = "AdCallBackPanel";
  static AdCallBackPanel* Instance;

  // One handler each; registering again replaces the earlier one.
  std::function<void(bool)> onCloseRewardedVideoAction;
  std::function<void()> onCloseBannerAdAction;

  void Awake() override;
  void OnDestroy() override;

  void ExitGameConfirm(const std::string& msg);
  void SDKInitSuceess(const std::string& msg);
  void SDKInitFailed(const std::string& msg);
  void rewardVideoAdReady(const std::string& msg);
  void rewardVideoAdLoadFailed(const std::string& msg);
  void onVideoClose(const std::string& msg);
  void NativeExpressAdLoadFailed(const std::string& msg);
  void NativeExpressAdOnAdLoadReady(const std::string& msg);
  void BannerAdLoadFailed(const std::string& msg);
  void BannerAdOnAdLoadReady(const std::string& msg);
  void BannerAdOnClose(const std::string& msg);
  static void FloatIconAdFailed(const std::string& msg);

  template <class T>
  static void reflect(T& t) {
    t.op("ExitGameConfirm", &AdCallBackPanel::ExitGameConfirm)
        .op("SDKInitSuceess", &AdCallBackPanel::SDKInitSuceess)
        .op("SDKInitFailed", &AdCallBackPanel::SDKInitFailed)
        .op("rewardVideoAdReady", &AdCallBackPanel::rewardVideoAdReady)
        .op("rewardVideoAdLoadFailed", &AdCallBackPanel::rewardVideoAdLoadFailed)
        .op("onVideoClose", &AdCallBackPanel::onVideoClose)
        .op("NativeExpressAdLoadFailed", &AdCallBackPanel::NativeExpressAdLoadFailed)
        .op("NativeExpressAdOnAdLoadReady", &AdCallBackPanel::NativeExpressAdOnAdLoadReady)
        .op("BannerAdLoadFailed", &AdCallBackPanel::BannerAdLoadFailed)
        .op("BannerAdOnAdLoadReady", &AdCallBackPanel::BannerAdOnAdLoadReady)
        .op("BannerAdOnClose", &AdCallBackPanel::BannerAdOnClose)
        .op("FloatIconAdFailed", [](AdCallBackPanel&, const std::vector<std::string>& args) -> sb::json {
          if (args.size() != 1) throw sb::FieldError("expects 1 argument(s), got " + std::to_string(args.size()));
          FloatIconAdFailed(args[0]);
          return {};
        });
  }
};
