// The host's callbacks (log line and action of each), the host bridge's checks on what it
// receives, and the banner and native ad schedule on a fixed clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "state/time_helper.h"
#include "support/ad_fixture.h"

namespace {

using ad_testing::AdWorld;

// One row of the table. Only the first logged line is compared with logLine, but calls is compared
// as a whole, so an extra, lacking or reordered host call fails the row.
struct CallbackCase {
  const char* op;
  const char* msg;
  const char* logLine;               // expected log line ("" none)
  std::vector<std::string> calls;    // host calls it leads to, in order
};

class CallbackTable : public ::testing::TestWithParam<CallbackCase> {};

// Each row gets its own AdWorld. Nothing is cleared before the callback, so rows with an empty
// call list also rely on the setup leaving no recorded calls.
TEST_P(CallbackTable, EachCallbackLogsAndActs) {
  const CallbackCase& c = GetParam();
  AdWorld w;
  // Taken after the world is built, so that lines logged during setup are not counted as the
  // callback's.
  size_t before = sb::logging::lineCount();
  w.callback(c.op, c.msg);
  w.frame();
  std::vector<std::string> lines = sb::logging::linesSince(before, nullptr);
  // Tests the first character: an empty literal starts with its terminator, so "" takes the branch
  // that demands no logging at all.
  if (*c.logLine) {
    // An assertion, not an expectation, because front() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), c.logLine);
  } else {
    // The streamed part is evaluated only when the check fails, and then there is a line for
    // front() to return.
    EXPECT_TRUE(lines.empty()) << lines.front();
  }
  EXPECT_EQ(w.takeCalls(), c.calls);
  // Checked for every row, so that only the confirmed exit may ask the engine to quit. The
  // std::string makes this a comparison of text rather than of pointers.
  EXPECT_EQ(w.te->quitRequested(), std::string(c.op) == "ExitGameConfirm");
}

// For most rows the log line is a prefix with the message joined on without a space: "-1 no sdk"
// gives "AdSDKInitFailed-1 no sdk". The successful start leaves its "ok" out, and its calls show
// that each ad's parameters go to the host before that ad's load. The op also becomes the test's
// name, so ops must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    HostCallbacks, CallbackTable,
    ::testing::Values(
        CallbackCase{"ExitGameConfirm", "", "", {}},
        CallbackCase{"SDKInitSuceess", "ok", "AdSDKInitSuceess",
                     {"initBannerAdParams(b0, 0)", "loadBannerAd()", "initRewardAdParams(r0)", "loadRewardAd()",
                      "initFloatIconAdParams(f0)", "loadFloatIconAd()"}},
        CallbackCase{"SDKInitFailed", "-1 no sdk", "AdSDKInitFailed-1 no sdk", {}},
        CallbackCase{"rewardVideoAdReady", "r0", "rewardVideoAdReadyr0", {}},
        CallbackCase{"rewardVideoAdLoadFailed", "no fill", "rewardVideoAdLoadFailedno fill", {}},
        CallbackCase{"onVideoClose", "true", "onVideoClosetrue", {}},
        CallbackCase{"NativeExpressAdLoadFailed", "e", "NativeExpressAdLoadFailede", {}},
        // Shown only for a screen that asked for it (AdSchedule below).
        CallbackCase{"NativeExpressAdOnAdLoadReady", "", "NativeExpressAdOnAdLoadReady", {}},
        CallbackCase{"BannerAdLoadFailed", "x", "BannerAdLoadFailedx", {}},
        CallbackCase{"BannerAdOnAdLoadReady", "", "BannerAdOnAdLoadReady", {"showBannerAd()"}},
        CallbackCase{"BannerAdOnClose", "", "BannerAdOnClose", {}},
        CallbackCase{"FloatIconAdFailed", "f", "FloatIconAdFailedf", {}}),
    [](const auto& info) { return std::string(info.param.op); });

TEST(Callbacks, ASecondSdkStartRegistersTheHandlersAgainAndRequestsNewAds) {
  AdWorld w;
  w.callback("SDKInitSuceess");
  w.frame();
  // Drops the calls of the first start. Kept, they would make each count below 2 instead of 1.
  w.takeCalls();
  w.callback("SDKInitSuceess");
  w.frame();
  std::vector<std::string> calls = w.takeCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "loadBannerAd()"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "loadRewardAd()"), 1);
  ASSERT_TRUE(w.panel->onCloseRewardedVideoAction);
  ASSERT_TRUE(w.panel->onCloseBannerAdAction);
  // Sent after the second start, to show that the handler registered again still does its work and
  // is not merely set.
  w.callback("BannerAdOnClose");
  w.frame();
  EXPECT_TRUE(w.ads->isBannerAdPlayerClose);
}

// Refusal happens at two levels. The bridge turns away a wrong receiver, an empty op, an overlong
// op and an overlong argument, and receive returns false. A well-formed message with an unknown op
// is queued and refused only on delivery.
TEST(Callbacks, BadMessagesAreLoggedAndIgnored) {
  AdWorld w;
  w.callback("SDKInitSuceess");
  w.frame();
  w.takeCalls();
  struct Bad {
    std::string object, op, arg;
    bool accepted;  // queued by the bridge (then refused by the receiver)
  };
  const std::vector<Bad> bad = {
      {AdCallBackPanel::kReceiverName, "NoSuchCallback", "x", true},
      {"SomeoneElse", "onVideoClose", "true", false},
      {AdCallBackPanel::kReceiverName, "", "x", false},
      {AdCallBackPanel::kReceiverName, std::string(300, 'a'), "", false},
      {AdCallBackPanel::kReceiverName, "BannerAdOnAdLoadReady", std::string(sb::kMaxHostArg + 1, 'x'), false},
  };
  for (const Bad& b : bad) {
    // Counted afresh for each message, so every refusal has to log a line of its own. The frame
    // below is needed for the unknown op, which is not refused before it is delivered.
    size_t before = sb::logging::lineCount();
    EXPECT_EQ(w.bridge->receive(b.object, b.op, b.arg), b.accepted) << b.op.substr(0, 20);
    w.frame();
    EXPECT_FALSE(sb::logging::linesSince(before, nullptr).empty()) << "logged: " << b.op.substr(0, 20);
  }
  // The overlong message carries a real op, which would have led to showBannerAd() if it had got
  // through.
  EXPECT_TRUE(w.takeCalls().empty());
  EXPECT_FALSE(w.te->quitRequested());
  // An argument exactly at the limit still counts.
  EXPECT_TRUE(w.bridge->receive(AdCallBackPanel::kReceiverName, "BannerAdOnAdLoadReady",
                                std::string(sb::kMaxHostArg, 'x')));
}

TEST(Callbacks, NothingReachesTheHostBeforeItWasFound) {
  AdWorld w;
  w.host.present = false;
  // Installed once more with a host marked absent, and before InitSDK, so that the start looks for
  // its activity on this host. The rewarded request that follows must then make no call and leave
  // no ad ready.
  sb::HostBridge::install(*w.te, std::make_unique<ad_testing::ScriptedHost>(w.host), AdCallBackPanel::kReceiverName);
  w.sdk->InitSDK();
  w.ads->CreateRewardedAd();
  EXPECT_FALSE(w.sdk->hasActivity());
  EXPECT_TRUE(w.host.calls.empty());
  EXPECT_FALSE(RewardAd::RewardAdIsReady());
}

// ---- Banner and native schedule -------------------------------------------------------------

class AdSchedule : public ::testing::Test {
 protected:
  // The override is static and would outlast the test, so it is cleared to give later tests the
  // real clock again.
  void TearDown() override { TimeHelper::SetClockOverride(std::nullopt); }
  // A fixed wall clock at local time `local` (seconds from 1970-01-01 local).
  void clockAtLocal(int64_t local) {
    // The override counts milliseconds of universal time. At 0 the local clock reads just the
    // zone's offset, for example 7200 in a zone two hours ahead.
    TimeHelper::SetClockOverride(0);
    int64_t offset = ADManager::localSecondsNow();  // the zone's offset at the epoch
    TimeHelper::SetClockOverride((local - offset) * 1000);
    // Daylight saving may move the offset between the epoch and `local`: correct once.
    int64_t err = ADManager::localSecondsNow() - local;
    // Example: the offset is 7200 at the epoch but 10800 at `local`. The first try reads 3600 too
    // much, so err is 3600, and taking it off as well makes the clock read `local`.
    TimeHelper::SetClockOverride((local - offset - err) * 1000);
  }
  // Counts requests to load a banner, not banners shown.
  int banners(const std::vector<std::string>& calls) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), "loadBannerAd()"));
  }
  // Runs in steps of a tenth of a second. Adding 0.5 before the cast rounds to the nearest step,
  // so 34.9 gives 349 frames even if the float product falls just short.
  void run(float s) {
    for (int i = 0, n = static_cast<int>(s * 10 + 0.5f); i < n; ++i) w.frame(0.1f);
  }
  AdWorld w;
};

// The checks fall at 34.9 s (none), 35.1 s (one) and 70.2 s (one more), on either side of the 35
// second marks. The 120 s after the close would otherwise hold at least three requests.
TEST_F(AdSchedule, ABannerIsRequestedEveryThirtyFiveSecondsUntilThePlayerClosesOne) {
  clockAtLocal(ADManager::kAdDateGate + 3600);
  w.callback("SDKInitSuceess");
  // A frame of no length delivers the callback without moving the banner timer.
  w.frame(0);
  w.takeCalls();
  run(34.9f);
  EXPECT_EQ(banners(w.takeCalls()), 0);
  run(0.2f);
  EXPECT_EQ(banners(w.takeCalls()), 1);
  run(35.1f);
  EXPECT_EQ(banners(w.takeCalls()), 1);
  w.callback("BannerAdOnClose");
  w.frame(0);
  run(120);
  EXPECT_EQ(banners(w.takeCalls()), 0);
  EXPECT_TRUE(w.ads->isBannerAdPlayerClose);
}

TEST_F(AdSchedule, NoBannerWithoutConsent) {
  clockAtLocal(ADManager::kAdDateGate + 3600);
  w.te->prefs().setInt("version", 0);
  // Long enough to pass 35 and 70 seconds, when the test above would see requests.
  run(100);
  EXPECT_EQ(banners(w.takeCalls()), 0);
}

TEST_F(AdSchedule, BannerAndNativeAdsWaitForTheirStartDateRewardedAdsDoNot) {
  struct Case {
    int64_t local;
    bool open;
  };
  // The start date is inclusive: one second before it is closed, the very second is open.
  for (Case c : {Case{ADManager::kAdDateGate - 1, false}, Case{ADManager::kAdDateGate, true}}) {
    clockAtLocal(c.local);
    // The cases lie one second apart, so the clock has to be exact before the results mean
    // anything.
    ASSERT_EQ(ADManager::localSecondsNow(), c.local);
    w.takeCalls();
    w.ads->CreateBannerAd();
    w.ads->CreateCustomAd();
    w.ads->CreateRewardedAd();
    std::vector<std::string> calls = w.takeCalls();
    EXPECT_EQ(banners(calls), c.open ? 1 : 0) << c.local;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "LoadNativeExpressAd()"), c.open ? 1 : 0) << c.local;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "loadRewardAd()"), 1) << c.local;
  }
}

// A native ad belongs to the screen that asked for it: shown when it loads while that screen is
// up, hidden when the screen goes, and not shown at all when it loads after the screen went.
TEST_F(AdSchedule, ANativeAdShowsOnlyWhileTheScreenThatAskedForItIsUp) {
  clockAtLocal(ADManager::kAdDateGate + 3600);
  w.takeCalls();
  w.ads->CreateCustomAd();
  // The wish is noted at the request, before anything has loaded. It is what separates this case
  // from the table's row, where the same callback shows nothing.
  EXPECT_TRUE(w.ads->nativeWanted());
  w.callback("NativeExpressAdOnAdLoadReady");
  w.frame(0);
  EXPECT_EQ(w.takeCalls(), (std::vector<std::string>{"initNativeExpressAdParams(c0)", "LoadNativeExpressAd()",
                                                     "ShowNativeExpressAd()"}));
  w.ads->CloseCustomAd();
  EXPECT_FALSE(w.ads->nativeWanted());
  EXPECT_EQ(w.takeCalls(), std::vector<std::string>{"HideNativeExpressAd()"});
  w.ads->CloseCustomAd();  // nothing left to hide
  EXPECT_TRUE(w.takeCalls().empty());
  // Closed before it loaded: the late answer shows nothing.
  w.ads->CreateCustomAd();
  w.ads->CloseCustomAd();
  // Drops this request's own calls, leaving only what the late answer causes.
  w.takeCalls();
  w.callback("NativeExpressAdOnAdLoadReady");
  w.frame(0);
  EXPECT_TRUE(w.takeCalls().empty());
}

TEST(AdIds, EmptyIdsSwitchEachAdOffWithOneLogLineEach) {
  AdWorld w(false);
  size_t before = sb::logging::lineCount();
  for (int i = 0; i < 3; ++i) {
    w.ads->CreateBannerAd();
    w.ads->CreateCustomAd();
    w.ads->CreateFloatIconAd();
    w.ads->CreateRewardedAd();
  }
  EXPECT_TRUE(w.takeCalls().empty());
  // Twelve requests but four lines: one for each kind of ad, not one for each attempt.
  EXPECT_EQ(sb::logging::linesSince(before, nullptr).size(), 4u);
}

}  // namespace

namespace {

// Records the host messages it gets, with the thread they ran on.
class OrderProbe : public sb::Component {
  SB_COMPONENT(OrderProbe, sb::Component)
 public:
  std::vector<std::string> got;
  std::vector<std::thread::id> threads;
  void Note(const std::string& v) {
    got.push_back(v);
    threads.push_back(std::this_thread::get_id());
  }
  template <class T>
  static void reflect(T& t) {
    // Registers the method under the name that messages use as their op, which is how the bridge's
    // text reaches it.
    t.op("Note", &OrderProbe::Note);
  }
};
SB_DEFINE_COMPONENT(OrderProbe)

TEST(HostBridge, MessagesFromManyThreadsArriveOnTheMainThreadEachThreadInOrder) {
  testing_support::TestEngine te;
  ad_testing::ScriptedHost::State state;
  // The receiver's name given here, the object created below and the first argument of receive
  // must all be "Probe".
  sb::HostBridge& bridge =
      sb::HostBridge::install(*te, std::make_unique<ad_testing::ScriptedHost>(state), "Probe");
  auto* probe = te->createObject("Probe")->addComponent<OrderProbe>();
  constexpr int kThreads = 4, kEach = 2500;
  // Holds the senders back until all are started, so that they compete for the bridge instead of
  // running one after another.
  std::atomic<bool> go{false};
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t)
    senders.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      // t is captured by value because the loop goes on changing it. A message reads "2:17" for
      // the eighteenth from thread 2.
      for (int i = 0; i < kEach; ++i) bridge.receive("Probe", "Note", std::to_string(t) + ":" + std::to_string(i));
    });
  go = true;
  // Frames run while the senders are still at work.
  for (int f = 0; f < 20; ++f) te->step(1.0f / 60);
  // Joined before the last frame, so nothing can be queued after it and that one frame must
  // deliver all that is left of the 10000 messages.
  for (auto& s : senders) s.join();
  te->step(1.0f / 60);
  ASSERT_EQ(probe->got.size(), static_cast<size_t>(kThreads * kEach));
  // The index due next from each thread. Messages of different threads may mix freely, but a lost,
  // doubled or swapped one breaks its own thread's count.
  std::vector<int> next(kThreads, 0);
  for (const std::string& v : probe->got) {
    int t = std::stoi(v.substr(0, v.find(':')));
    int i = std::stoi(v.substr(v.find(':') + 1));
    ASSERT_EQ(i, next[t]) << "thread " << t;
    ++next[t];
  }
  for (const auto& id : probe->threads) ASSERT_EQ(id, std::this_thread::get_id());
}

}  // namespace
