#pragma once
// The device's wall clock (Unix time, UTC). Everything that needs the date or the time of day
// reads it here, so tools and tests can hold or move it (the automation driver's `clock`
// command): the simulated frame clock never touches it.
#include <cstdint>
#include <optional>

namespace sb::wallclock {

// Unix milliseconds now: the held time when one is set, else the system clock.
int64_t nowMs();
// Holds the clock at a Unix-milliseconds time (nullopt: the system clock again).
void hold(std::optional<int64_t> unixMs);
// The held time, if any.
std::optional<int64_t> held();

}  // namespace sb::wallclock
