#pragma once
// The desktop's simulated host activity: it answers the ad calls as the phone maker's SDK would
// and shows stand-in ads on an overlay canvas, each marked as a test ad ("测试广告 TEST AD"):
// a full-screen video panel with a countdown and a close button, a banner strip at the bottom, a
// native ad panel, a floating icon, and the exit confirmation. Its answers arrive through the
// bridge as callbacks at the start of the next frame.
//
// What happens is set by the outcome (command line `--ads OUTCOME`, automation `ads OUTCOME`):
//   watched  videos play their countdown and close as watched ("onVideoClose" "true")
//   skipped  videos are closed before their end ("onVideoClose" "false")
//   failed   no ad ever loads (load-failed callbacks; no video is ever ready)
//   nosdk    the ad SDK does not start ("SDKInitFailed"); nothing loads
// The player may also close a video by its button: before the countdown ends that is a skip.
// Time on the stand-ins is real time (they also run while the game's clock is stopped).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/handle.h"
#include "platform/host/host.h"

namespace sb {

enum class AdOutcome { Watched, Skipped, Failed, NoSdk };
std::optional<AdOutcome> parseAdOutcome(std::string_view text);
const char* adOutcomeName(AdOutcome o);

class DesktopHost : public Host {
 public:
  static constexpr float kVideoSeconds = 3;        // countdown of a stand-in video
  static constexpr float kSkipAfterSeconds = 1.5f; // "skipped": the video closes here
  static constexpr float kAutoCloseSeconds = 1;    // "watched": closes this long after the end
  static constexpr float kFloatIconTop = 300;      // the floating icon's centre under the top edge

  explicit DesktopHost(AdOutcome outcome = AdOutcome::Watched);
  ~DesktopHost() override;
  const char* kind() const override { return "desktop"; }
  bool attach() override { return true; }
  bool call(std::string_view method, const std::vector<HostArg>& args, bool wantsResult) override;
  void frame(Engine& engine, HostBridge& bridge) override;

  void setOutcome(AdOutcome o) { outcome_ = o; }
  AdOutcome outcome() const { return outcome_; }

  // What is on screen (tests, automation).
  bool videoShowing() const;
  bool bannerShowing() const;
  bool nativeShowing() const;
  bool exitDialogShowing() const;
  // The stand-in video's close button (what a player presses).
  void pressVideoClose();

 private:
  struct Ui;
  bool loadsFail() const { return outcome_ == AdOutcome::Failed || outcome_ == AdOutcome::NoSdk || !sdkStarted_; }
  void send(const char* op, std::string msg = "");
  void showVideo();
  void closeVideo(bool watched);
  void showBanner();
  void showNative();
  void showFloatIcon();
  void showExitDialog();
  GameObject* overlay();

  AdOutcome outcome_;
  Engine* engine_ = nullptr;
  bool sdkStarted_ = false;
  bool rewardReady_ = false, bannerLoaded_ = false, nativeLoaded_ = false;
  bool videoPlaying_ = false;
  float videoTime_ = 0;
  std::shared_ptr<bool> alive_;
  std::unique_ptr<Ui> ui_;
};

}  // namespace sb
