// The time helper: Unix clocks, local date-times and the half-monthly reset under several zones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/state_support.h"

using state_testing::FixedClock;

namespace {

// Sets TZ for the lifetime of the object.
class Zone {
 public:
  // The old value is copied into a string because setenv may invalidate the pointer getenv
  // returned. tzset makes the C library take up the new zone.
  explicit Zone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~Zone() {
    // Unsetting returns to the system's default zone, whereas an empty TZ would select UTC.
    if (old_.empty()) unsetenv("TZ");
    else setenv("TZ", old_.c_str(), 1);
    tzset();
  }

 private:
  std::string old_;
};

// The final false marks a local reading; true, as in the epoch test, marks UTC.
DateTime local(int y, int mo, int d, int h, int mi = 0, int s = 0) { return DateTime{y, mo, d, h, mi, s, false}; }

}  // namespace

TEST(TimeHelper, SecondsAreMillisecondsDividedAtTheSameInstant) {
  FixedClock clock(1700000123);
  // The 999 extra milliseconds show that the division truncates: 1700000123999 / 1000 gives
  // 1700000123, not the next second.
  TimeHelper::SetClockOverride(1700000123999);
  EXPECT_EQ(1700000123999, TimeHelper::ClientNow());
  EXPECT_EQ(TimeHelper::ClientNow() / 1000, TimeHelper::ClientNowSeconds());
  EXPECT_EQ(TimeHelper::ClientNow(), TimeHelper::Now());
}

TEST(TimeHelper, RealClockIsUnixTime) {
  int64_t before = static_cast<int64_t>(std::time(nullptr));
  int64_t now = TimeHelper::ClientNowSeconds();
  EXPECT_GE(now, before);
  // Two seconds of slack allow for the clock ticking over between the two reads.
  EXPECT_LE(now, before + 2);
}

TEST(TimeHelper, EpochIsZero) {
  Zone z("Asia/Shanghai");
  EXPECT_EQ(0, TimeHelper::ToTimeStamp(DateTime{1970, 1, 1, 0, 0, 0, true}));
  // Shanghai is UTC+8, so eight in the morning there is the same instant as midnight UTC.
  EXPECT_EQ(0, TimeHelper::ToTimeStamp(local(1970, 1, 1, 8)));
  EXPECT_EQ(local(1970, 1, 1, 8), TimeHelper::GetTime(0));
}

TEST(TimeHelper, LocalTimesRoundTripThroughDaylightSaving) {
  Zone z("America/New_York");
  // One stamp in winter time, one in summer time, and one in 2100, beyond the range of a signed
  // 32-bit count of seconds.
  for (int64_t stamp : {int64_t{1700000000}, int64_t{1720000000}, int64_t{4102444800}}) {
    EXPECT_EQ(stamp, TimeHelper::ToTimeStamp(TimeHelper::GetTime(stamp))) << stamp;
  }
  EXPECT_EQ(local(2024, 7, 3, 5, 46, 40), TimeHelper::GetTime(1720000000));  // EDT, UTC-4
}

struct ResetCase {
  const char* zone;
  DateTime now;
  DateTime expected;
};

class SeasonRefresh : public ::testing::TestWithParam<ResetCase> {};

TEST_P(SeasonRefresh, NextResetIsTheFirstOrSixteenthAtFive) {
  const ResetCase& c = GetParam();
  Zone z(c.zone);
  // The zone must be set before this line, since ToTimeStamp reads the local time in whatever zone
  // is current.
  FixedClock clock(TimeHelper::ToTimeStamp(c.now));
  int64_t got = TimeHelper::GetSeasonRefreshTime();
  EXPECT_EQ(TimeHelper::ToTimeStamp(c.expected), got);
  EXPECT_EQ(c.expected, TimeHelper::GetTime(got));
}

// The rows cover both halves of a month, the minutes before a reset, the exact reset times and the
// step from December into January of the next year.
INSTANTIATE_TEST_SUITE_P(
    Zones, SeasonRefresh,
    ::testing::Values(
        ResetCase{"Asia/Shanghai", local(2024, 5, 10, 12), local(2024, 5, 16, 5)},
        ResetCase{"Asia/Shanghai", local(2024, 5, 20, 12), local(2024, 6, 1, 5)},
        ResetCase{"Asia/Shanghai", local(2024, 5, 1, 4), local(2024, 5, 1, 5)},
        ResetCase{"Asia/Shanghai", local(2024, 5, 16, 5), local(2024, 6, 1, 5)},  // exactly b: next month
        ResetCase{"Asia/Shanghai", local(2024, 5, 1, 5), local(2024, 6, 1, 5)},   // exactly a: next month
        ResetCase{"Asia/Shanghai", local(2024, 12, 20, 23, 59), local(2025, 1, 1, 5)},
        ResetCase{"America/New_York", local(2024, 3, 10, 12), local(2024, 3, 16, 5)},  // across the DST change
        ResetCase{"America/New_York", local(2024, 10, 20, 12), local(2024, 11, 1, 5)},
        ResetCase{"America/New_York", local(2024, 11, 1, 4, 59, 59), local(2024, 11, 1, 5)},
        ResetCase{"UTC", local(2038, 2, 10, 0), local(2038, 2, 16, 5)}));  // past 2038

TEST(TimeHelper, MonthResetsAreInTheCurrentLocalMonth) {
  Zone z("Europe/Berlin");
  // Both resets of August have already passed at this moment, yet the helpers still return them
  // and do not move on to September.
  FixedClock clock(TimeHelper::ToTimeStamp(local(2024, 8, 31, 23, 30)));
  EXPECT_EQ(local(2024, 8, 1, 5), TimeHelper::GetTime(TimeHelper::nowMonthReset()));
  EXPECT_EQ(local(2024, 8, 16, 5), TimeHelper::GetTime(TimeHelper::nowMonth16Reset()));
}

TEST(TimeHelper, EpochTicksAndTheLocalReadingOfUnixZero) {
  // A tick is 100 nanoseconds, so a second holds 10000000 and the product is 621355968000000000.
  EXPECT_EQ(int64_t{719162} * 86400 * 10000000, TimeHelper::epoch);  // days from 0001-01-01 to 1970-01-01
  {
    // The braces end this zone, restoring TZ before the next one is set.
    Zone z("Asia/Shanghai");
    EXPECT_EQ(local(1970, 1, 1, 8), TimeHelper::startTime());
  }
  {
    Zone z("America/New_York");  // the standard offset, UTC-5, never the summer one
    EXPECT_EQ(local(1969, 12, 31, 19), TimeHelper::startTime());
  }
}
