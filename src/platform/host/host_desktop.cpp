#include "platform/host/host_desktop.h"

#include <cmath>

#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"

namespace sb {

namespace {
constexpr const char* kTestMark = "测试广告 TEST AD";
constexpr int kOverlayOrder = 1000;  // above the game's own overlays

GameObject* panel(Engine& e, const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
                  Vec2 size, Color color) {
  GameObject* o = e.createObject(name, parent);
  auto* rt = o->addComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  // With alpha 0 the panel gets no Image, so a caller that goes on to use getComponent<Image>()
  // must pass a visible colour.
  if (color.a > 0) o->addComponent<Image>()->color = color;
  return o;
}

Text* label(Engine& e, GameObject* parent, const std::string& text, int size, Color color, Vec2 pos = {0, 0},
            Vec2 box = {0, 0}) {
  GameObject* o = e.createObject("Label", parent);
  auto* rt = o->addComponent<RectTransform>();
  // A box of width 0, the default, selects stretch(); its height is then ignored.
  if (box.x == 0) rt->stretch();
  else rt->sizeDelta = box;
  rt->anchoredPosition = pos;
  auto* t = o->addComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  return t;
}

// The caption is a child object, which is why showVideo can find it again with
// getComponentInChildren<Text>.
Button* button(Engine& e, GameObject* parent, const char* name, const std::string& text, Vec2 anchor, Vec2 pos,
               Vec2 size, Color color) {
  GameObject* o = panel(e, name, parent, anchor, anchor, pos, size, color);
  label(e, o, text, 44, Color::white());
  return o->addComponent<Button>();
}

const Color kMarkColor{1.0f, 0.85f, 0.2f, 1};
}  // namespace

// The match is exact and case-sensitive; other text, the empty string included, gives nullopt. The
// words are those adOutcomeName returns, so the two functions must change together.
std::optional<AdOutcome> parseAdOutcome(std::string_view t) {
  if (t == "watched") return AdOutcome::Watched;
  if (t == "skipped") return AdOutcome::Skipped;
  if (t == "failed") return AdOutcome::Failed;
  if (t == "nosdk") return AdOutcome::NoSdk;
  return std::nullopt;
}

const char* adOutcomeName(AdOutcome o) {
  switch (o) {
    case AdOutcome::Watched: return "watched";
    case AdOutcome::Skipped: return "skipped";
    case AdOutcome::Failed: return "failed";
    case AdOutcome::NoSdk: return "nosdk";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "?";
}

// All but native and nativeLayer hang under root; the native ad has a layer of its own that
// belongs to the scene.
struct DesktopHost::Ui {
  ObjRef root, video, banner, native, nativeLayer, floatIcon, exitDialog;
  Ref<Text> countdown, closeLabel;
};

// Button listeners hold alive_ as a weak_ptr. The destructor sets the flag to false, and once the
// flag itself is gone lock() fails, so in both cases a late press returns before it uses this.
DesktopHost::DesktopHost(AdOutcome outcome) : outcome_(outcome), alive_(std::make_shared<bool>(true)), ui_(new Ui) {}

DesktopHost::~DesktopHost() {
  *alive_ = false;
  // The stand-ins go with the host (a replaced host leaves nothing on screen).
  if (engine_ && ui_->root) engine_->destroy(ui_->root.get());
  // The native layer is not a child of root, so destroying root does not remove it.
  if (engine_ && ui_->nativeLayer) engine_->destroy(ui_->nativeLayer.get());
}

void DesktopHost::send(const char* op, std::string msg) {
  if (bridge_) bridge_->receive(bridge_->receiver(), op, msg);
}

// Closing a banner, native ad or exit dialog only deactivates it, so these tests ask both whether
// the object exists and whether it is active.
bool DesktopHost::videoShowing() const { return ui_->video && ui_->video->activeSelf(); }
bool DesktopHost::bannerShowing() const { return ui_->banner && ui_->banner->activeSelf(); }
bool DesktopHost::nativeShowing() const { return ui_->native && ui_->native->activeSelf(); }
bool DesktopHost::exitDialogShowing() const { return ui_->exitDialog && ui_->exitDialog->activeSelf(); }

// RewardAdIsReady is the one method with a real boolean answer. For the others false only means
// "no result"; whether a load worked is told by the message sent.
bool DesktopHost::call(std::string_view method, const std::vector<HostArg>& args, bool wantsResult) {
  log("desktop host: " + describeHostCall(method, args));
  if (method == "InitSDK") return false;
  if (method == "AdSDKInit") {
    // Decided when AdSDKInit is called: after a start under NoSdk, setting the outcome to Watched
    // does not make loads succeed until AdSDKInit is called again, because loadsFail also tests
    // sdkStarted_.
    sdkStarted_ = outcome_ != AdOutcome::NoSdk;
    if (sdkStarted_) send("SDKInitSuceess");
    else send("SDKInitFailed", "desktop: no ad SDK");
    return false;
  }
  if (method == "ExitGameNotify") {
    showExitDialog();
    return false;
  }
  if (method == "initBannerAdParams" || method == "initRewardAdParams" || method == "initFloatIconAdParams" ||
      method == "initNativeExpressAdParams")
    return false;
  if (method == "loadBannerAd") {
    bannerLoaded_ = !loadsFail();
    if (bannerLoaded_) send("BannerAdOnAdLoadReady");
    else send("BannerAdLoadFailed", "desktop: no fill");
    return false;
  }
  if (method == "showBannerAd") {
    // Showing does not clear bannerLoaded_, so one load serves several shows; each show rebuilds
    // the strip.
    if (bannerLoaded_) showBanner();
    return false;
  }
  if (method == "loadRewardAd") {
    rewardReady_ = !loadsFail();
    if (rewardReady_) send("rewardVideoAdReady");
    else send("rewardVideoAdLoadFailed", "desktop: no fill");
    return false;
  }
  // The outcome is tested again here, so an ad loaded under Watched stops being ready once the
  // outcome is set to Failed. While a video plays the answer is false, even after another load.
  if (method == "RewardAdIsReady") return rewardReady_ && !videoPlaying_ && !loadsFail();
  if (method == "showRewardAd") {
    if (rewardReady_ && !videoPlaying_) showVideo();
    return false;
  }
  if (method == "loadFloatIconAd") {
    if (loadsFail()) send("FloatIconAdFailed", "desktop: no fill");
    else showFloatIcon();
    return false;
  }
  if (method == "LoadNativeExpressAd") {
    nativeLoaded_ = !loadsFail();
    if (nativeLoaded_) send("NativeExpressAdOnAdLoadReady");
    else send("NativeExpressAdLoadFailed", "desktop: no fill");
    return false;
  }
  if (method == "ShowNativeExpressAd") {
    if (nativeLoaded_) showNative();
    // A loaded native ad is good for one show; the next one needs another LoadNativeExpressAd.
    nativeLoaded_ = false;
    return false;
  }
  if (method == "HideNativeExpressAd") {
    if (GameObject* nv = ui_->native.get()) nv->setActive(false);
    return false;
  }
  log("desktop host: no method " + std::string(method));
  (void)wantsResult;
  return false;
}

// Creates the overlay canvas at first use, and again if it was destroyed. A call may come before
// the first frame has set engine_, so the engine is then taken from the bridge. With neither at
// hand the result is null and the show methods do nothing.
GameObject* DesktopHost::overlay() {
  if (!engine_ && bridge_) engine_ = &bridge_->engine();
  if (!engine_) return nullptr;
  if (GameObject* r = ui_->root.get()) return r;
  GameObject* r = engine_->createObject("HostStandIns");
  r->addComponent<Canvas>()->sortingOrder = kOverlayOrder;
  r->dontDestroyOnLoad();
  ui_->root = r;
  return r;
}

void DesktopHost::showVideo() {
  GameObject* root = overlay();
  if (!root) return;
  // One load pays for one video. The flags change only after overlay() has succeeded, so without
  // an engine the loaded ad is kept.
  rewardReady_ = false;
  videoPlaying_ = true;
  videoTime_ = 0;
  if (GameObject* old = ui_->video.get()) engine_->destroy(old);
  Engine& e = *engine_;
  GameObject* v = panel(e, "Video", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.05f, 0.05f, 0.1f, 0.96f});
  label(e, v, kTestMark, 72, kMarkColor, {0, 560}, {1000, 120});
  label(e, v, "激励视频（模拟）\nrewarded video stand-in", 48, Color::white(), {0, 200}, {1000, 200});
  ui_->countdown = label(e, v, "", 160, Color::white(), {0, -120}, {800, 260});
  Button* close = button(e, v, "Close", "跳过", {1, 1}, {-150, -110}, {220, 110}, {0.3f, 0.3f, 0.35f, 1});
  ui_->closeLabel = close->gameObject().getComponentInChildren<Text>();
  std::weak_ptr<bool> alive = alive_;
  close->addListener([this, alive] {
    if (auto a = alive.lock(); a && *a) pressVideoClose();
  });
  ui_->video = v;
}

void DesktopHost::pressVideoClose() {
  if (!videoPlaying_) return;
  // With a 3 s video, a press at 2.9 s counts as a skip and one at 3 s or later as watched.
  closeVideo(videoTime_ >= kVideoSeconds);
}

// The close button, the timer and the loss of the overlay all end here. Clearing videoPlaying_
// makes later presses and frames return early, so a video reports onVideoClose once.
void DesktopHost::closeVideo(bool watched) {
  videoPlaying_ = false;
  if (GameObject* v = ui_->video.get()) engine_->destroy(v);
  ui_->video = nullptr;
  send("onVideoClose", watched ? "true" : "false");
}

void DesktopHost::showBanner() {
  GameObject* root = overlay();
  if (!root) return;
  if (GameObject* old = ui_->banner.get()) engine_->destroy(old);
  Engine& e = *engine_;
  // A strip along the bottom edge; presses pass through it except on its close button, so the
  // screen under it stays usable.
  GameObject* b = panel(e, "Banner", root, {0, 0}, {1, 0}, {0, 55}, {0, 110}, {0.15f, 0.15f, 0.2f, 0.85f});
  b->getComponent<Image>()->raycastTarget = false;
  label(e, b, std::string(kTestMark) + "  横幅 banner", 40, kMarkColor, {-60, 0}, {900, 100});
  Button* close = button(e, b, "Close", "×", {1, 0.5f}, {-60, 0}, {90, 90}, {0.35f, 0.35f, 0.4f, 1});
  std::weak_ptr<bool> alive = alive_;
  close->addListener([this, alive] {
    if (auto a = alive.lock(); !a || !*a) return;
    if (GameObject* bn = ui_->banner.get()) bn->setActive(false);
    send("BannerAdOnClose");
  });
  ui_->banner = b;
}

void DesktopHost::showNative() {
  // Called to make sure engine_ is set; the ad itself does not go on the overlay.
  if (!overlay()) return;
  if (GameObject* old = ui_->nativeLayer.get()) engine_->destroy(old);
  Engine& e = *engine_;
  // A native ad belongs to the screen that asked for it (a result or pause panel): its layer is
  // an object of the current scene, so it goes when the scene does. It takes the slot low on the
  // screen that the game's panels leave free (they end 510 px below the centre, on a screen at
  // least 1920 reference pixels high), above the banner strip; presses pass through it except on
  // its close button.
  GameObject* layer = e.createObject("HostNativeAd");
  // Under the other stand-ins (the video, the exit question), above the game.
  layer->addComponent<Canvas>()->sortingOrder = kOverlayOrder - 1;
  // With a centred pivot the panel covers 660 ± 130, that is 530 to 790 px below the centre. That
  // is 20 px under the game's panels (510) and, on a 1920 px screen whose bottom edge lies at 960,
  // 60 px above the 110 px banner strip.
  GameObject* n = panel(e, "Native", layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -660}, {860, 260},
                        {0.12f, 0.18f, 0.25f, 0.95f});
  n->getComponent<Image>()->raycastTarget = false;
  label(e, n, std::string(kTestMark) + "\n原生广告 native", 44, kMarkColor, {-40, 0}, {740, 220});
  Button* close = button(e, n, "Close", "×", {1, 1}, {-50, -50}, {90, 90}, {0.35f, 0.35f, 0.4f, 1});
  std::weak_ptr<bool> alive = alive_;
  close->addListener([this, alive] {
    if (auto a = alive.lock(); !a || !*a) return;
    if (GameObject* nv = ui_->native.get()) nv->setActive(false);
  });
  ui_->native = n;
  ui_->nativeLayer = layer;
}

void DesktopHost::showFloatIcon() {
  GameObject* root = overlay();
  // A hidden icon still counts as existing, so a later load neither adds a second icon nor brings
  // a closed one back.
  if (!root || ui_->floatIcon) return;
  Engine& e = *engine_;
  // On the right edge, a fixed distance under the top edge (as a phone's floating icon keeps to
  // the screen's corner, not its middle): under the top bar and the battle's pause button, above
  // the panels, at least 48 reference pixels from every button of the game's screens on every
  // phone shape. On a taller phone the centred panels move away from it instead of under it.
  GameObject* f =
      panel(e, "FloatIcon", root, {1, 1}, {1, 1}, {-60, -kFloatIconTop}, {110, 110}, {0.8f, 0.3f, 0.2f, 0.9f});
  label(e, f, "测试\nAD", 34, Color::white());
  Button* b = f->addComponent<Button>();
  std::weak_ptr<bool> alive = alive_;
  b->addListener([this, alive] {
    if (auto a = alive.lock(); !a || !*a) return;
    if (GameObject* fi = ui_->floatIcon.get()) fi->setActive(false);
  });
  ui_->floatIcon = f;
}

void DesktopHost::showExitDialog() {
  GameObject* root = overlay();
  if (!root) return;
  // An existing dialog is shown again rather than rebuilt, so its buttons do not collect a second
  // set of listeners.
  if (GameObject* d = ui_->exitDialog.get()) {
    d->setActive(true);
    return;
  }
  Engine& e = *engine_;
  GameObject* d = panel(e, "ExitDialog", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 0, 0.6f});
  GameObject* box = panel(e, "Box", d, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 480}, {0.15f, 0.15f, 0.2f, 1});
  label(e, box, "退出游戏？", 60, Color::white(), {0, 110}, {760, 120});
  label(e, box, "(host exit dialog stand-in)", 32, kMarkColor, {0, 30}, {760, 60});
  Button* yes = button(e, box, "Confirm", "退出", {0.5f, 0.5f}, {-190, -130}, {300, 120}, {0.7f, 0.25f, 0.2f, 1});
  Button* no = button(e, box, "Cancel", "取消", {0.5f, 0.5f}, {190, -130}, {300, 120}, {0.3f, 0.3f, 0.35f, 1});
  std::weak_ptr<bool> alive = alive_;
  yes->addListener([this, alive] {
    if (auto a = alive.lock(); !a || !*a) return;
    if (GameObject* dd = ui_->exitDialog.get()) dd->setActive(false);
    send("ExitGameConfirm");
  });
  // Cancelling sends no message; the game is told only of a confirmed exit.
  no->addListener([this, alive] {
    if (auto a = alive.lock(); !a || !*a) return;
    if (GameObject* dd = ui_->exitDialog.get()) dd->setActive(false);
  });
  ui_->exitDialog = d;
}

void DesktopHost::frame(Engine& engine, HostBridge&) {
  engine_ = &engine;
  if (!videoPlaying_) return;
  if (!ui_->video) {  // the overlay went (engine teardown): the video ends unwatched
    closeVideo(false);
    return;
  }
  videoTime_ += engine.time().unscaledDeltaTime;
  if (Text* c = ui_->countdown.get()) {
    // Rounding up makes the count read 3 at 0.2 s (2.8 left) and 1 at 2.5 s. It reaches 0 at 3 s,
    // the same moment from which a press counts as watched.
    int left = static_cast<int>(std::ceil(kVideoSeconds - videoTime_));
    c->setText(left > 0 ? std::to_string(left) + " 秒" : "已看完 ✓");
  }
  if (Text* l = ui_->closeLabel.get(); l && videoTime_ >= kVideoSeconds) l->setText("关闭");
  // Under Skipped the video closes at 1.5 s; otherwise it closes by itself at 3 + 1 = 4 s, as
  // watched. The outcome is read every frame, so switching to Skipped at 2 s ends the video on the
  // next frame.
  if (outcome_ == AdOutcome::Skipped && videoTime_ >= kSkipAfterSeconds) closeVideo(false);
  else if (videoTime_ >= kVideoSeconds + kAutoCloseSeconds) closeVideo(outcome_ != AdOutcome::Skipped);
}

}  // namespace sb
