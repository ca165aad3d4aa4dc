#pragma once
// The ad layer on a test engine: a scripted host that records every call and answers
// "RewardAdIsReady" as told, the long-lived ad objects of the start-up scene, and requesters
// that count the rewards they receive.
#include <string>
#include <vector>

#include "ads/ad_callback_panel.h"
#include "ads/ad_manager.h"
#include "ads/ad_tips_ui.h"
#include "ads/tessel_sdk.h"
#include "platform/host/host.h"
#include "platform/reflect.h"
#include "support/test_engine.h"

namespace ad_testing {

class ScriptedHost : public sb::Host {
 public:
  struct State {
    std::vector<std::string> calls;
    bool ready = true;       // answer of RewardAdIsReady
    bool present = true;     // attach() finds the activity
  };
  explicit ScriptedHost(State& s) : s_(s) {}
  const char* kind() const override { return "scripted"; }
  bool attach() override { return s_.present; }
  bool call(std::string_view method, const std::vector<sb::HostArg>& args, bool) override {
    s_.calls.push_back(sb::describeHostCall(method, args));
    return method == "RewardAdIsReady" && s_.ready;
  }

 private:
  State& s_;
};

// A screen that takes every reward kind.
class RewardProbe : public sb::Component {
  SB_COMPONENT(RewardProbe, sb::Component)
 public:
  int messages = 0, refreshes = 0;
  void Message() { ++messages; }
  void DoRefresh() { ++refreshes; }
  template <class T>
  static void reflect(T& t) {
    t.op("Message", &RewardProbe::Message).op("DoRefresh", &RewardProbe::DoRefresh);
  }
};

struct AdWorld {
  explicit AdWorld(bool withIds = true);
  testing_support::TestEngine te;
  ScriptedHost::State host;
  sb::HostBridge* bridge = nullptr;
  ADManager* ads = nullptr;
  TesselSDK* sdk = nullptr;
  AdCallBackPanel* panel = nullptr;
  sb::GameObject* tips = nullptr;
  // A host callback, delivered at the start of the next frame.
  void callback(const std::string& op, const std::string& msg = "") {
    bridge->receive(AdCallBackPanel::kReceiverName, op, msg);
  }
  void frame(float dt = 1.0f / 60) { te->step(dt); }
  RewardProbe* probe(const std::string& name = "screen");
  // Calls recorded since the last clear; clears them.
  std::vector<std::string> takeCalls() {
    std::vector<std::string> out;
    out.swap(host.calls);
    return out;
  }
  bool tipShown() const { return tips && tips->activeInHierarchy(); }
};

}  // namespace ad_testing
