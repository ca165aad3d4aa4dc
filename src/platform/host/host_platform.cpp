/*
 * Chooses the host at compile time: Android gets its own and ignores the ad outcome, other builds
 * get DesktopHost.
 */
#include "platform/host/host_platform.h"

namespace sb {

#ifdef __ANDROID__
std::unique_ptr<Host> makeAndroidHost();  // host_android.cpp
#endif

std::unique_ptr<Host> makePlatformHost(AdOutcome desktopOutcome) {
#ifdef __ANDROID__
  (void)desktopOutcome;
  return makeAndroidHost();
#else
  return std::make_unique<DesktopHost>(desktopOutcome);
#endif
}

}  // namespace sb
