/*
 * Converts between Unix seconds and calendar date-times, and works out the half-monthly reset
 * moments. The current time enters through ClientNow in milliseconds, ClientNowSeconds divides it
 * down, and localNow turns it into local calendar fields for the reset functions. Because they
 * share that one source, an override set through SetClockOverride shifts them all together.
 * Functions that depend on the zone call tzset first, since localtime_r need not reread TZ by
 * itself.
 */
#include "state/time_helper.h"

#include <chrono>
#include <ctime>

#include "platform/wall_clock.h"

namespace {

DateTime fromTm(const std::tm& t, bool utc) {
  return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, utc};
}

std::tm toTm(const DateTime& dt) {
  std::tm t{};
  t.tm_year = dt.year - 1900;
  t.tm_mon = dt.month - 1;
  t.tm_mday = dt.day;
  t.tm_hour = dt.hour;
  t.tm_min = dt.minute;
  t.tm_sec = dt.second;
  t.tm_isdst = -1;  // let the zone's rules decide
  return t;
}

std::tm localNow() {
  tzset();
  std::time_t now = static_cast<std::time_t>(TimeHelper::ClientNowSeconds());
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

// Unix seconds of day `day` of the local month (month may run past 12: mktime normalises) at 05:00.
int64_t localResetMoment(int year, int monthIndex, int day) {
  std::tm t{};
  t.tm_year = year;
  t.tm_mon = monthIndex;
  t.tm_mday = day;
  t.tm_hour = 5;
  t.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&t));
}

}  // namespace

DateTime TimeHelper::startTime() {
  tzset();
  // The sign is flipped because timezone counts westward: at UTC+8 it is -28800, so the offset is
  // 28800 and gmtime_r yields 1970-01-01 08:00.
  std::time_t offset = static_cast<std::time_t>(-timezone);  // timezone: seconds west of UTC, standard time
  std::tm t{};
  gmtime_r(&offset, &t);
  return fromTm(t, false);
}

int64_t TimeHelper::ClientNow() { return sb::wallclock::nowMs(); }

int64_t TimeHelper::ClientNowSeconds() { return ClientNow() / 1000; }

DateTime TimeHelper::GetTime(int64_t TimeStamp) {
  tzset();
  std::time_t t = static_cast<std::time_t>(TimeStamp);
  std::tm local{};
  localtime_r(&t, &local);
  return fromTm(local, false);
}

int64_t TimeHelper::ToTimeStamp(const DateTime& dt) {
  std::tm t = toTm(dt);
  // timegm reads the fields as UTC, while mktime below reads them as local time, so the utc flag
  // decides the result.
  if (dt.utc) return static_cast<int64_t>(timegm(&t));
  tzset();
  return static_cast<int64_t>(mktime(&t));
}

int64_t TimeHelper::nowMonthReset() {
  std::tm now = localNow();
  return localResetMoment(now.tm_year, now.tm_mon, 1);
}

int64_t TimeHelper::nowMonth16Reset() {
  std::tm now = localNow();
  return localResetMoment(now.tm_year, now.tm_mon, 16);
}

int64_t TimeHelper::GetSeasonRefreshTime() {
  int64_t now = ClientNowSeconds();
  int64_t a = nowMonthReset();
  int64_t b = nowMonth16Reset();
  if (now < a) return a;
  if (a < now && now < b) return b;
  std::tm local = localNow();
  return localResetMoment(local.tm_year, local.tm_mon + 1, 1);
}

void TimeHelper::SetClockOverride(std::optional<int64_t> unixMs) { sb::wallclock::hold(unixMs); }
