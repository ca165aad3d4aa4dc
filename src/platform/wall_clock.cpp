#include "platform/wall_clock.h"

#include <chrono>

namespace sb::wallclock {

namespace {
std::optional<int64_t> gHeld;  // the main thread sets and reads it
}  // namespace

int64_t nowMs() {
  if (gHeld) return *gHeld;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void hold(std::optional<int64_t> unixMs) { gHeld = unixMs; }

std::optional<int64_t> held() { return gHeld; }

}  // namespace sb::wallclock
