/*
 * Converts ad outcomes to and from their command words and logs the calls made to the desktop
 * host.
 */
#include "platform/host_desktop.h"

#include "platform/log.h"

namespace sb {

// Only an exact lower-case word matches: "Watched" or an empty text gives nullopt, which the
// caller must handle. The words are those adOutcomeName returns.
std::optional<AdOutcome> parseAdOutcome(std::string_view t) {
  if (t == "watched") return AdOutcome::Watched;
  if (t == "skipped") return AdOutcome::Skipped;
  if (t == "failed") return AdOutcome::Failed;
  if (t == "nosdk") return AdOutcome::NoSdk;
  return std::nullopt;
}

const char* adOutcomeName(AdOutcome o) {
  switch (o) {
    case AdOutcome::Watched: return "watched";
    case AdOutcome::Skipped: return "skipped";
    case AdOutcome::Failed: return "failed";
    case AdOutcome::NoSdk: return "nosdk";
  }
  return "?";
}

bool DesktopHost::call(std::string_view method, const std::vector<HostArg>& args, bool wantsResult) {
  log("desktop host: " + describeHostCall(method, args));
  return false;  // no stand-in ads yet: nothing is ever ready
}

}  // namespace sb
