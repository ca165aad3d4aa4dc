// The hub's wall clocks as pure rules: energy earned from LastLoginTime, the countdown to full,
// the chest's remaining wait, their texts, and saved times in the future.
#include <gtest/gtest.h>

#include <string>

#include "state/hub_clock.h"

namespace {

constexpr int64_t kNow = 1'800'000'000;

struct EnergyCase {
  const char* name;
  int energy;
  int64_t sinceLast;  // now - LastLoginTime (negative: saved in the future)
  int granted;
  int64_t lastLoginAfter;  // relative to now
  bool changed;
};

class EnergyClock : public ::testing::TestWithParam<EnergyCase> {};

TEST_P(EnergyClock, GrantsWholePeriodsUpToTheCap) {
  const EnergyCase& c = GetParam();
  hub_clock::EnergyStep s = hub_clock::energyStep(c.energy, kNow - c.sinceLast, kNow);
  EXPECT_EQ(s.granted, c.granted);
  EXPECT_EQ(s.lastLogin - kNow, c.lastLoginAfter);
  EXPECT_EQ(s.changed, c.changed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyClock,
    ::testing::Values(
        EnergyCase{"part_of_a_period", 5, 100, 0, -100, false},
        EnergyCase{"exactly_one_period", 5, 180, 1, 0, true},
        // Two periods and 40 s: the 40 s count towards the next point.
        EnergyCase{"remainder_kept", 5, 400, 2, -40, true},
        EnergyCase{"an_hour_fills_to_the_cap", 5, 3600, 7, 0, true},
        EnergyCase{"one_short_of_the_cap", 11, 3600, 1, 0, true},
        EnergyCase{"full_runs_no_clock", 12, 3600, 0, -3600, false},
        EnergyCase{"above_the_cap_after_ads", 18, 3600, 0, -3600, false},
        // A clock set back a day: nothing granted, the next point one period from now.
        EnergyCase{"saved_in_the_future", 5, -86400, 0, 0, true},
        EnergyCase{"a_second_in_the_future", 5, -1, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnergyClock, ASavedFutureTimeNeverWaitsLongerThanOnePeriodForTheNextPoint) {
  for (int64_t ahead : {1LL, 179LL, 180LL, 3600LL, 86400LL * 365}) {
    hub_clock::EnergyStep s = hub_clock::energyStep(5, kNow + ahead, kNow);
    EXPECT_EQ(s.granted, 0) << ahead;
    // The next point is due at lastLogin + 180; one period later it is granted.
    EXPECT_EQ(hub_clock::energyStep(5, s.lastLogin, kNow + hub_clock::kEnergyPeriod).granted, 1) << ahead;
    EXPECT_EQ(hub_clock::energyStep(5, s.lastLogin, kNow + hub_clock::kEnergyPeriod - 1).granted, 0) << ahead;
  }
}

struct CountdownCase {
  int64_t seconds;
  const char* energyText;
  const char* chestText;
};

class Countdowns : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(Countdowns, WriteTwoDigitParts) {
  std::string text;
  hub_clock::energyCountdownText(GetParam().seconds, text);
  EXPECT_EQ(text, GetParam().energyText);
  hub_clock::chestCountdownText(GetParam().seconds, text);
  EXPECT_EQ(text, GetParam().chestText);
}

INSTANTIATE_TEST_SUITE_P(Cases, Countdowns,
                         ::testing::Values(CountdownCase{1160, "00:19:20后回满", "倒计时:19:20"},
                                           CountdownCase{540, "00:09:00后回满", "倒计时:09:00"},
                                           CountdownCase{1795, "00:29:55后回满", "倒计时:29:55"},
                                           CountdownCase{65, "00:01:05后回满", "倒计时:01:05"},
                                           CountdownCase{9, "00:00:09后回满", "倒计时:00:09"},
                                           CountdownCase{10, "00:00:10后回满", "倒计时:00:10"},
                                           CountdownCase{2160, "00:36:00后回满", "倒计时:36:00"},
                                           CountdownCase{3725, "01:02:05后回满", "倒计时:02:05"}));

TEST(EnergyClock, TimeToFullCountsFromTheLastPoint) {
  EXPECT_EQ(hub_clock::energyToFull(5, kNow - 100, kNow), 1160);
  EXPECT_EQ(hub_clock::energyToFull(9, kNow, kNow), 540);
  EXPECT_EQ(hub_clock::energyToFull(11, kNow - 180, kNow), 0);
}

struct ClockChestCase {
  const char* name;
  int64_t start;  // relative to now; kNever: never emptied
  int64_t remaining;
};
constexpr int64_t kNever = INT64_MIN;

class ChestClock : public ::testing::TestWithParam<ClockChestCase> {};

TEST_P(ChestClock, RemainingWait) {
  const ClockChestCase& c = GetParam();
  const int64_t start = c.start == kNever ? 0 : kNow + c.start;
  EXPECT_EQ(hub_clock::chestRemaining(start, kNow), c.remaining);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChestClock,
                         ::testing::Values(ClockChestCase{"never_emptied_is_ready", kNever, 0},
                                           ClockChestCase{"just_emptied", 0, 1800},
                                           ClockChestCase{"five_seconds_in", -5, 1795},
                                           ClockChestCase{"a_minute_left", -1735, 65},
                                           ClockChestCase{"ready_on_the_second", -1800, 0},
                                           ClockChestCase{"long_ready", -100000, -98200},
                                           // A start in the future waits one full period, no more.
                                           ClockChestCase{"started_in_the_future", 100000, 1800}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
