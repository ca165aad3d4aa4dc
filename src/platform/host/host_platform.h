#pragma once
// The host of the platform the game runs on: the Android activity over JNI on phones, the
// simulated desktop host elsewhere (host_desktop.h, with its stand-in ad outcome).
#include <memory>

#include "platform/host/host.h"
#include "platform/host/host_desktop.h"

namespace sb {

std::unique_ptr<Host> makePlatformHost(AdOutcome desktopOutcome);

}  // namespace sb
