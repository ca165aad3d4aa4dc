// Rewarded videos: what each kind of request gets for each way the video can end, and the
// callbacks that must never grant anything.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/ad_fixture.h"

namespace {

using ad_testing::AdWorld;
using ad_testing::RewardProbe;

// LoadFailed and NotReady both leave the host without a video; LoadFailed also reports a failed
// load to the manager before the request is made.
enum class RewardEnd { Watched, Skipped, LoadFailed, NotReady };
const char* endName(RewardEnd e) {
  switch (e) {
    case RewardEnd::Watched: return "watched";
    case RewardEnd::Skipped: return "skipped";
    case RewardEnd::LoadFailed: return "loadFailed";
    case RewardEnd::NotReady: return "notReady";
  }
  return "?";
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// One kind of request paired with one ending; allCases builds all 16 pairs.
struct DispatchCase {
  ADRewardType type;
  RewardEnd end;
};

class RewardDispatch : public ::testing::TestWithParam<DispatchCase> {};

// Follows one request from SetRewardType through the readiness query to either a shown video or
// the no-ad tip, then closes the video and counts what the probe received. The probe stands in for
// the requesting screen.
TEST_P(RewardDispatch, RequesterGetsItsRewardOnlyForAWatchedVideo) {
  const DispatchCase c = GetParam();
  AdWorld w;
  w.ads->CreateRewardedAd();
  if (c.end == RewardEnd::LoadFailed) {
    w.callback("rewardVideoAdLoadFailed", "no fill");
    w.frame();
  }
  w.host.ready = c.end == RewardEnd::Watched || c.end == RewardEnd::Skipped;
  RewardProbe* screen = w.probe();
  // Drops the calls made while creating the ad, so the first call seen below is the readiness
  // query.
  w.takeCalls();

  w.ads->SetRewardType(c.type, screen);
  EXPECT_EQ(w.ads->rewardType, c.type);
  std::vector<std::string> calls = w.takeCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "RewardAdIsReady()");
  EXPECT_EQ(contains(calls, "showRewardAd()"), w.host.ready);
  EXPECT_EQ(w.tipShown(), !w.host.ready) << "the no-ad tip shows exactly when nothing could be shown";

  // Without a shown video there is no close to deliver, and the counts below must still be zero.
  if (w.host.ready) {
    w.callback("onVideoClose", c.end == RewardEnd::Watched ? "true" : "false");
    w.frame();
    EXPECT_TRUE(contains(w.takeCalls(), "loadRewardAd()")) << "the next video is prepared after every close";
  }
  const int expected = c.end == RewardEnd::Watched ? 1 : 0;
  // A refresh request is answered through its own counter and the other three kinds through
  // messages. Checking that the opposite counter stays at zero catches a reward sent down the
  // wrong path.
  if (c.type == ADRewardType::refresh) {
    EXPECT_EQ(screen->refreshes, expected);
    EXPECT_EQ(screen->messages, 0);
  } else {
    EXPECT_EQ(screen->messages, expected);
    EXPECT_EQ(screen->refreshes, 0);
  }
}

std::vector<DispatchCase> allCases() {
  std::vector<DispatchCase> v;
  for (ADRewardType t : {ADRewardType::gold, ADRewardType::boxDouble, ADRewardType::boxTime, ADRewardType::refresh})
    for (RewardEnd e : {RewardEnd::Watched, RewardEnd::Skipped, RewardEnd::LoadFailed, RewardEnd::NotReady}) v.push_back({t, e});
  return v;
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndEnd, RewardDispatch, ::testing::ValuesIn(allCases()),
                         [](const auto& info) {
                           return std::string(rewardTypeName(info.param.type)) + "_" + endName(info.param.end);
                         });

// The manager has an ad created and the recorded calls are emptied, so each test starts with a
// request that could pay. Every test then bends one condition and checks that no extra reward
// comes out.
class RewardGuards : public ::testing::Test {
 protected:
  void SetUp() override {
    w.ads->CreateRewardedAd();
    screen = w.probe();
    w.takeCalls();
  }
  void close(const std::string& msg) {
    w.callback("onVideoClose", msg);
    w.frame();
  }
  AdWorld w;
  RewardProbe* screen = nullptr;
};

TEST_F(RewardGuards, OnlyTheExactTextTrueCountsAsWatched) {
  // Near misses in case, spacing and wording. Each round makes a new request, because a close ends
  // the pending one and a later text would otherwise be refused for that reason alone.
  for (const char* text : {"True", "1", "", "true ", "TRUE", "yes"}) {
    w.ads->SetRewardType(ADRewardType::gold, screen);
    close(text);
    EXPECT_EQ(screen->messages, 0) << "'" << text << "'";
  }
  // The same sequence with the exact text pays, which shows that the zeros above come from the
  // text.
  w.ads->SetRewardType(ADRewardType::gold, screen);
  close("true");
  EXPECT_EQ(screen->messages, 1);
}

TEST_F(RewardGuards, ASecondCloseOfTheSameVideoGrantsNothingMore) {
  w.ads->SetRewardType(ADRewardType::boxTime, screen);
  // Two closes arrive before a frame runs and a third after it, so a repeat is covered both within
  // one frame and across frames.
  w.callback("onVideoClose", "true");
  w.callback("onVideoClose", "true");
  w.frame();
  close("true");
  EXPECT_EQ(screen->messages, 1);
}

TEST_F(RewardGuards, ACloseWithNoVideoShownGrantsNothing) {
  close("true");  // no request at all
  w.host.ready = false;
  w.ads->SetRewardType(ADRewardType::gold, screen);  // not ready: nothing shown
  close("true");
  EXPECT_EQ(screen->messages, 0);
}

TEST_F(RewardGuards, ACloseAfterTheRequesterWasDestroyedGrantsNothing) {
  w.ads->SetRewardType(ADRewardType::gold, screen);
  // The frame after destroy lets the requester really disappear before the close arrives.
  w.te->destroy(&screen->gameObject());
  w.frame();
  RewardProbe* other = w.probe("other");
  close("true");
  EXPECT_EQ(other->messages, 0);
  // Even with nobody to pay, the close must end the pending video and load the next one; otherwise
  // later requests would be stuck.
  EXPECT_FALSE(w.ads->videoPending());
  EXPECT_TRUE(contains(w.takeCalls(), "loadRewardAd()"));
}

// Only one video is pending at a time, so the single close pays the latest requester, chest, and
// nothing is left over for the first.
TEST_F(RewardGuards, ANewerRequestTakesOverTheReward) {
  RewardProbe* chest = w.probe("chest");
  w.ads->SetRewardType(ADRewardType::gold, screen);
  w.ads->SetRewardType(ADRewardType::boxDouble, chest);
  close("true");
  EXPECT_EQ(screen->messages, 0);
  EXPECT_EQ(chest->messages, 1);
  EXPECT_EQ(w.ads->adGetUI.get(), screen) << "the other kinds keep their requester";
}

TEST_F(RewardGuards, ARequesterThatCannotTakeTheRewardIsRefused) {
  // A live component of the wrong type, followed by null: both are turned away before the
  // readiness query.
  sb::Component* notAScreen = w.tips->getComponent<ADTipsUI>();
  w.ads->SetRewardType(ADRewardType::gold, notAScreen);
  w.ads->SetRewardType(ADRewardType::gold, nullptr);
  EXPECT_TRUE(w.takeCalls().empty()) << "nothing is asked of the host";
}

TEST(RewardIds, AnEmptyRewardedIdSwitchesRewardedAdsOffWithOneLogLine) {
  // Passing false builds the world with an empty rewarded id.
  AdWorld w(false);
  RewardProbe* screen = w.probe();
  // Marks the log position, so only lines written from here on are counted. Creating the ad and
  // two requests give three chances to log, yet one line is expected.
  size_t before = sb::logging::lineCount();
  w.ads->CreateRewardedAd();
  w.ads->SetRewardType(ADRewardType::gold, screen);
  w.ads->SetRewardType(ADRewardType::gold, screen);
  EXPECT_TRUE(w.takeCalls().empty());
  EXPECT_TRUE(w.tipShown());
  int offLines = 0;
  for (const std::string& l : sb::logging::linesSince(before, nullptr))
    if (l.find("rewarded ads are off") != std::string::npos) ++offLines;
  EXPECT_EQ(offLines, 1);
}

}  // namespace
