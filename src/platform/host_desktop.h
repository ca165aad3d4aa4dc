#pragma once
// The desktop's simulated host activity: it answers the ad calls as the phone maker's SDK would
// and shows stand-in ads on screen, each marked as a test ad. What a rewarded video does is set
// by the outcome (command line --ads OUTCOME, automation command `ads OUTCOME`):
//   watched  the video plays its countdown and closes as watched (a reward)
//   skipped  the video is closed before its end (no reward)
//   failed   no video ever loads ("rewardVideoAdLoadFailed"; the game shows its no-ad tip)
//   nosdk    the ad SDK does not start ("SDKInitFailed"); nothing loads
#include <optional>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace sb {

enum class AdOutcome { Watched, Skipped, Failed, NoSdk };
std::optional<AdOutcome> parseAdOutcome(std::string_view text);
const char* adOutcomeName(AdOutcome o);

class DesktopHost : public Host {
 public:
  explicit DesktopHost(AdOutcome outcome = AdOutcome::Watched) : outcome_(outcome) {}
  const char* kind() const override { return "desktop"; }
  bool attach() override { return true; }
  bool call(std::string_view method, const std::vector<HostArg>& args, bool wantsResult) override;

  void setOutcome(AdOutcome o) { outcome_ = o; }
  AdOutcome outcome() const { return outcome_; }

 private:
  AdOutcome outcome_;
};

}  // namespace sb
