/*
 * Runs the consent screen, the loading bar and the ads from one object that outlives scene
 * changes. Start reads the stored consent and either starts the SDK or opens the panel, whose
 * confirm button does the same later; Update then moves to the next scene and requests banners on
 * a timer. A rewarded ad begins in SetRewardType, which remembers who asked and for what, and ends
 * in OnRewardedVideoClose, which calls that component back by operation name. An ad whose
 * build-time ID is empty is skipped, with one log line for its kind.
 */
#include "ads/ad_manager.h"

#include "ads/ad_callback_panel.h"
#include "ads/ad_ids.h"
#include "ads/ad_tips_ui.h"
#include "ads/tessel_sdk.h"
#include "messaging/messenger.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/panel_stack.h"
#include "platform/ui/widgets.h"
#include "shared_ui/tips_ui.h"
#include "state/game_manager.h"
#include "state/time_helper.h"

SB_DEFINE_COMPONENT(ADManager)

ADManager* ADManager::Instance = nullptr;

namespace {
// Consent is stored as the value 1; a missing key or another value means not given.
constexpr const char* kVersionKey = "version";
constexpr const char* kLastLoginKey = "LastLoginTime";

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls at the end. For 1970-01-01, y becomes
  // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0. The y - 399
  // makes the division round down for negative years.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The operation a requester must offer by name. SetRewardType checks for it and
// OnRewardedVideoClose calls it, so both must take the name from here.
const char* receiverOp(ADRewardType type) { return type == ADRewardType::refresh ? "DoRefresh" : "Message"; }
}  // namespace

const char* rewardTypeName(ADRewardType type) {
  switch (type) {
    case ADRewardType::gold: return "gold";
    case ADRewardType::boxDouble: return "boxDouble";
    case ADRewardType::boxTime: return "boxTime";
    case ADRewardType::refresh: return "refresh";
  }
  return "unknown";
}

ADManager::ADManager()
    : FloatIconID(adids::floatIcon()),
      BannerID(adids::banner()),
      RewardID(adids::reward()),
      CustomID(adids::custom()),
      meidiaID(adids::media()),
      adMessenger_(std::make_unique<Messenger>()) {}

// Defined here because deleting the Messenger held by the unique_ptr needs its full type.
ADManager::~ADManager() = default;

// Counts the local wall-clock time as if it were UTC, so the result is a plain number of local
// seconds: 1970-01-02 01:00 gives 86400 + 3600 = 90000. Compare it only with values counted the
// same way, not with real Unix time.
int64_t ADManager::localSecondsNow() {
  DateTime local = TimeHelper::GetTime(TimeHelper::ClientNowSeconds());
  return daysFromCivil(local.year, static_cast<unsigned>(local.month), static_cast<unsigned>(local.day)) * 86400 +
         local.hour * 3600 + local.minute * 60 + local.second;
}

void ADManager::Awake() {
  // A second manager leaves before setting registered_, the flag that Start and Update check
  // before doing anything.
  if (Instance && Instance != this) return;
  if (sb::GameObject* l = loading.get()) l->setActive(true);
  Instance = this;
  registered_ = true;
  gameObject().dontDestroyOnLoad();
}

void ADManager::OnDestroy() {
  // The fallback is registered under this object, so it must be taken back before the object goes
  // away.
  if (sb::PanelStack* stack = engine().system<sb::PanelStack>()) stack->clearFallback(this);
  // A duplicate being destroyed must not clear the pointer to the manager in use.
  if (Instance == this) Instance = nullptr;
}

bool ADManager::consented() const { return consented_; }

void ADManager::Start() {
  if (!registered_) return;
  // Read once: only the consent panel changes it while the game runs.
  consented_ = engine().hasPrefs() && engine().prefs().getInt(kVersionKey, 0) == 1;
  // The back key closes the topmost open panel first (the panel stack's rule); only a screen
  // with nothing open asks the host whether to quit.
  sb::PanelStack::of(engine()).setFallback(this, [] {
    if (TesselSDK::Instance) TesselSDK::Instance->ExitGameNotify();
  });
  if (sb::Button* b = confirmPerson.get()) b->addListener([this] { ConfirmPerson(); });
  if (sb::Button* b = rejectPerson.get()) b->addListener([this] { RejectPerson(); });
  if (sb::GameObject* p = person.get()) {
    // With consent already stored, only the SDK starts here; the change of scene waits for the
    // loading bar in Update.
    if (consented()) {
      startSdk();
      p->setActive(false);
    } else {
      p->setActive(true);
    }
  }
}

void ADManager::startSdk() {
  TesselSDK* sdk = TesselSDK::Instance;
  if (!sdk) {
    sb::log("ADManager: no TesselSDK; ads are off");
    return;
  }
  sdk->InitSDK();
  // Without a media ID, InitSDK has still run but the ad part is not initialised.
  if (idSet(meidiaID, "media", warnedMedia_)) sdk->AdSDKInit(meidiaID);
}

void ADManager::loadNextScene() {
  // No stored login time, or no store at all, reads as 0 and leads straight to scene "1" instead
  // of "main".
  int64_t last = engine().hasPrefs() ? engine().prefs().getInt(kLastLoginKey, 0) : 0;
  engine().loadScene(last != 0 ? "main" : "1");
}

void ADManager::ConfirmPerson() {
  if (engine().hasPrefs()) {
    // Consent that cannot be saved (a full disk) is asked again at the next start; this run goes on.
    auto remember = [this] { engine().prefs().setInt(kVersionKey, 1); };
    if (GameManager* gm = GameManager::Instance) {
      gm->Saving("consent", remember);
    } else {
      // With no GameManager to do the saving, a PrefError is caught here, so the steps below still
      // run.
      try {
        remember();
      } catch (const sb::PrefError& e) { sb::log(std::string("ADManager: consent not saved: ") + e.what()); }
    }
  }
  consented_ = true;
  if (sb::GameObject* p = person.get()) p->setActive(false);
  startSdk();
  // Update does not change scene when the bar ends without consent, so confirming has to do it.
  loadNextScene();
}

void ADManager::RejectPerson() { engine().quit(); }

void ADManager::Update() {
  if (!registered_) return;
  const float dt = engine().time().deltaTime;
  // Despite its name, isloading turns true once loading is over, so this block stops running after
  // the limit is passed.
  if (!isloading) {
    loadingTime += dt;
    if (sb::Slider* bar = loadingBar.get()) bar->setValue(loadingTime / kLoadingSeconds);
    if (loadingTime > kLoadingSeconds) {
      isloading = true;
      if (sb::GameObject* l = loading.get()) l->setActive(false);
      if (consented()) loadNextScene();
    }
  }
  // A new banner is requested each time the interval passes, until the player closes one; after
  // that the timer stands still.
  if (consented() && !isBannerAdPlayerClose) {
    time += dt;
    if (time > kBannerSeconds) {
      time = 0;
      CreateBannerAd();
    }
  }
}

// The caller passes the flag of its own ad kind, so repeated requests, such as the banner timer's,
// log the missing ID once.
bool ADManager::idSet(const std::string& id, const char* what, bool& warned) {
  if (!id.empty()) return true;
  if (!warned) sb::log(std::string("ads: no ") + what + " ID was set at build time; " + what + " ads are off");
  warned = true;
  return false;
}

void ADManager::CreateBannerAd() {
  // Before the gate date the request ends silently, without even the missing-ID message.
  if (localSecondsNow() < kAdDateGate) return;
  if (!idSet(BannerID, "banner", warnedBanner_)) return;
  BannerAd::InitBannerAd(BannerID, 0);
  BannerAd::LoadBannerAd();
  // The callback can fire after this manager is gone, so it holds a Ref and checks it instead of
  // capturing this.
  sb::Ref<ADManager> self(this);
  BannerAd::OnClose([self] {
    if (ADManager* m = self.get()) m->isBannerAdPlayerClose = true;
  });
}

void ADManager::CreateCustomAd() {
  if (localSecondsNow() < kAdDateGate) return;
  if (!idSet(CustomID, "native", warnedCustom_)) return;
  // Set only after both checks pass, so CloseCustomAd hides an ad only if one was requested, and a
  // second close does nothing.
  nativeWanted_ = true;
  NativeExpressAd::InitNativeExpressAd(CustomID);
  NativeExpressAd::LoadNativeExpressAd();
}

void ADManager::CloseCustomAd() {
  if (!nativeWanted_) return;
  nativeWanted_ = false;
  NativeExpressAd::HideNativeExpressAd();
}

void ADManager::CreateFloatIconAd() {
  if (!idSet(FloatIconID, "floating-icon", warnedFloat_)) return;
  FloatIconAd::InitFloatIconAd(FloatIconID);
  FloatIconAd::LoadFloatIconAd();
}

void ADManager::CreateRewardedAd() {
  if (!idSet(RewardID, "rewarded", warnedReward_)) return;
  RewardAd::InitRewardAd(RewardID);
  RewardAd::LoadRewardAd();
  sb::Ref<ADManager> self(this);
  RewardAd::OnClose([self](bool finished) {
    if (ADManager* m = self.get()) m->OnRewardedVideoClose(finished);
  });
}

void ADManager::SetRewardType(ADRewardType type, sb::Component* requester) {
  // Checked before any state changes: a refused request leaves the earlier reward type and
  // receivers in place and shows no video.
  if (!requester || !requester->type().findOp(receiverOp(type))) {
    sb::log(std::string("sSetRewardType  ") + rewardTypeName(type) + ": the requester cannot take this reward; ignored");
    return;
  }
  // Each reward type has its own receiver slot; rewardType later tells which one to read.
  switch (type) {
    case ADRewardType::gold: adGetUI = requester; break;
    case ADRewardType::boxDouble: boxUI = requester; break;
    case ADRewardType::boxTime: main = requester; break;
    case ADRewardType::refresh: eventUI = requester; break;
  }
  rewardType = type;
  sb::log(std::string("sSetRewardType  ") + rewardTypeName(type));
  ShowRewardedAd();
}

void ADManager::ShowRewardedAd() {
  if (RewardID.empty()) {
    // Called only for its one-time log line; the player gets the tip on every attempt.
    idSet(RewardID, "rewarded", warnedReward_);
    showNoAdTip();
    return;
  }
  RewardAd::ShowRewardAd(
      [this] {
        // Marks that a video was shown; OnRewardedVideoClose grants nothing unless this is set.
        videoPending_ = true;
        sb::log("Rewarded广告展示完成");
      },
      [this] {
        showNoAdTip();
        sb::log("Rewarded广告展示失败");
      });
}

void ADManager::showNoAdTip() {
  sb::GameObject* t = tips.get();
  if (!t) {
    sb::log(std::string("ads: ") + kNoAdTip);
    return;
  }
  // An active child under an inactive parent stays hidden, so the parent is switched on too.
  if (sb::GameObject* p = t->parent()) p->setActive(true);
  t->setActive(true);
  if (ADTipsUI* ui = t->getComponent<ADTipsUI>()) ui->Init(kNoAdTip);
}

void ADManager::OnRewardedVideoClose(bool finished) {
  if (!videoPending_) {
    // A close without a video shown (or a second close of the same one) grants nothing.
    sb::log("onVideoClose without a rewarded video playing; ignored");
    return;
  }
  // Cleared before anything is granted, so a repeated close of the same video cannot pay twice.
  videoPending_ = false;
  if (finished) {
    sb::log("激励广告看完了，发奖励");
    sb::Ref<sb::Component>* slot = nullptr;
    switch (rewardType) {
      case ADRewardType::gold: slot = &adGetUI; break;
      case ADRewardType::boxDouble: slot = &boxUI; break;
      case ADRewardType::boxTime: slot = &main; break;
      case ADRewardType::refresh: slot = &eventUI; break;
    }
    // The receiver may have been destroyed while the video ran; then the reward is dropped, not
    // kept for later.
    sb::Component* receiver = slot ? slot->get() : nullptr;
    if (!receiver) {
      sb::log(std::string("reward ") + rewardTypeName(rewardType) + ": the screen that asked is gone; nothing granted");
    } else {
      std::string err;
      // A failed call is logged and goes no further, so the next video is still requested.
      if (!engine().callOp(*receiver, receiverOp(rewardType), {}, nullptr, &err)) sb::log(err);
    }
  } else {
    sb::log("激励广告没看完");
    // The player skipped: say why nothing came.
    TipsUI::Show(engine(), kNotWatchedTip);
  }
  // Reached after both a finished and a skipped video, so that another is requested for the next
  // time; an ignored close returns earlier.
  RewardAd::LoadRewardAd();
}
