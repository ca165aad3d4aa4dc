#pragma once
// Wall-clock functions. The game's persistent clocks are Unix seconds from the device's UTC clock
// (ClientNowSeconds), always 64-bit. Local date-times follow the process time zone (TZ). The game
// reads the wall clock only through here (and here only through platform/wall_clock.h), so the
// automation driver's `clock set` / `clock advance` reach every energy, chest and reset rule.
#include <cstdint>
#include <optional>

// A calendar date-time, either local wall-clock time or UTC.
struct DateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool utc = false;
  bool operator==(const DateTime&) const = default;
};

class TimeHelper {
 public:
  // 1970-01-01 00:00:00 UTC as a tick count (100-ns units since 0001-01-01).
  static constexpr int64_t epoch = 621355968000000000LL;
  // The local wall-clock reading of Unix time 0 at the zone's standard offset (daylight saving not
  // applied). Follows the current TZ on every call. GetTime does not use it: it applies the
  // zone's rules at the stamp itself, daylight saving included.
  static DateTime startTime();

  // Unix milliseconds now.
  static int64_t ClientNow();
  // Unix seconds now (ClientNow() / 1000 at the same instant).
  static int64_t ClientNowSeconds();
  static int64_t Now() { return ClientNow(); }
  // Local date-time of a Unix-seconds stamp.
  static DateTime GetTime(int64_t TimeStamp);
  // Unix seconds of a date-time (converted to UTC first when it is local).
  static int64_t ToTimeStamp(const DateTime& dt);
  // Unix seconds of the 1st / the 16th of the current local month at 05:00:00 local time.
  static int64_t nowMonthReset();
  static int64_t nowMonth16Reset();
  // The next half-monthly reset moment (the 1st or the 16th at 05:00 local time).
  static int64_t GetSeasonRefreshTime();

  // Tools and tests: a fixed "now" in Unix milliseconds (nullopt: the real clock again).
  static void SetClockOverride(std::optional<int64_t> unixMs);
};
