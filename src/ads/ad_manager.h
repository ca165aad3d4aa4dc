#pragma once
// The ad manager: start-up (loading screen, consent, starting the ad SDK), the banner schedule,
// native ads, rewarded videos and the hand-over of their rewards, and the back key.
//
// Asking for a rewarded video (the only entry point):
//
//   if (ADManager* ads = ADManager::Instance) ads->SetRewardType(ADRewardType::gold, this);
//
// `requester` is the screen that receives the reward and must offer the operation named below
// (registered in its reflect()):
//
//   ADRewardType::gold       AdGetUI   Message()     gold / energy of the ad popup
//   ADRewardType::boxDouble  BoxUI     Message()     doubled chest gold
//   ADRewardType::boxTime    Main      Message()     chest wait skipped
//   ADRewardType::refresh    EventUI   DoRefresh()   new level-up cards
//
// The reward is called on the main thread, only after the host reported the video closed as
// watched to the end, at most once per video, and only while the requester still exists. When
// no video is ready the ad tip ("暂无广告") shows and nothing is granted; a skipped video grants
// nothing. A newer request before the video closes takes over the reward. Without a manager
// (a battle started straight from the command line) there are no ads: show the same tip.
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace sb {
class Button;
class Slider;
}
class Messenger;

enum class ADRewardType : int { gold = 0, boxDouble = 1, boxTime = 2, refresh = 3 };
const char* rewardTypeName(ADRewardType type);

// The tip shown when no rewarded video can be shown.
inline constexpr const char* kNoAdTip = "暂无广告";
// The tip shown when a video was closed before its end.
inline constexpr const char* kNotWatchedTip = "视频未看完，未获得奖励";

class ADManager : public sb::Component {
  SB_COMPONENT(ADManager, sb::Component)
 public:
  static ADManager* Instance;

  // Set on the loading scene.
  sb::ObjRef person;                   // consent panel
  sb::Ref<sb::Button> confirmPerson;   // agree to the terms
  sb::Ref<sb::Button> rejectPerson;    // refuse (quits)
  sb::ObjRef tips;                     // the ad-unavailable tip (an ADTipsUI)
  sb::ObjRef loading;                  // loading screen
  sb::Ref<sb::Slider> loadingBar;      // optional: fills over the loading time

  ADRewardType rewardType = ADRewardType::gold;
  // Ad position IDs and the media ID: build settings (see ad_ids.h); empty disables that ad.
  std::string FloatIconID, BannerID, RewardID, CustomID, meidiaID;

  bool isloading = false;
  float loadingTime = 0;
  float time = 0;  // seconds since the last banner request
  bool isBannerAdPlayerClose = false;

  // The latest requester of each reward kind.
  sb::Ref<sb::Component> eventUI, adGetUI, main, boxUI;

  static constexpr float kLoadingSeconds = 2.5f;
  static constexpr float kBannerSeconds = 35;
  // Banner and native ads start at this local time (seconds from 1970-01-01 00:00 local).
  static constexpr int64_t kAdDateGate = 1761293485;

  ADManager();
  ~ADManager() override;

  Messenger& ADMessenger() { return *adMessenger_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetRewardType(ADRewardType type, sb::Component* requester);
  void ShowRewardedAd();
  void CreateRewardedAd();
  void CreateBannerAd();
  void CreateCustomAd();
  // The screen that asked for the native ad is gone (the pause panel resumed, the battle left):
  // the host hides it, and one still loading is not shown when it arrives.
  void CloseCustomAd();
  // A native ad was asked for and not closed since.
  bool nativeWanted() const { return nativeWanted_; }
  void CreateFloatIconAd();
  // The player's answer on the consent panel.
  void ConfirmPerson();
  void RejectPerson();

  // True while a shown video has not reported its close.
  bool videoPending() const { return videoPending_; }
  // The rewarded-close handler (registered with the callback receiver).
  void OnRewardedVideoClose(bool finished);

  // Local clock in seconds from 1970-01-01 00:00 local time (the date gate reads it).
  static int64_t localSecondsNow();

  template <class T>
  static void reflect(T& t) {
    t.field("person", &ADManager::person)
        .field("confirmPerson", &ADManager::confirmPerson)
        .field("rejectPerson", &ADManager::rejectPerson)
        .field("tips", &ADManager::tips)
        .field("loading", &ADManager::loading)
        .field("loadingBar", &ADManager::loadingBar)
        .field("rewardType", &ADManager::rewardType)
        .field("isloading", &ADManager::isloading)
        .field("loadingTime", &ADManager::loadingTime)
        .field("time", &ADManager::time)
        .field("isBannerAdPlayerClose", &ADManager::isBannerAdPlayerClose)
        .op("ShowRewardedAd", &ADManager::ShowRewardedAd)
        .op("CreateRewardedAd", &ADManager::CreateRewardedAd)
        .op("CreateBannerAd", &ADManager::CreateBannerAd)
        .op("CreateCustomAd", &ADManager::CreateCustomAd)
        .op("CloseCustomAd", &ADManager::CloseCustomAd)
        .op("CreateFloatIconAd", &ADManager::CreateFloatIconAd)
        .op("ConfirmPerson", &ADManager::ConfirmPerson)
        .op("RejectPerson", &ADManager::RejectPerson);
  }

 private:
  bool consented() const;
  void startSdk();
  void loadNextScene();
  void showNoAdTip();
  bool idSet(const std::string& id, const char* what, bool& warned);

  std::unique_ptr<Messenger> adMessenger_;
  bool registered_ = false;
  bool videoPending_ = false;
  bool consented_ = false;  // "version" is 1
  bool nativeWanted_ = false;
  bool warnedMedia_ = false, warnedBanner_ = false, warnedReward_ = false, warnedCustom_ = false,
       warnedFloat_ = false;
};
