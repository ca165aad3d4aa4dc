#include "ads/ad_ids.h"

// The values come from the build (see CMakeLists.txt); they are never written here.
#ifndef SKYBREAK_AD_MEDIA_ID
#define SKYBREAK_AD_MEDIA_ID ""
#endif
#ifndef SKYBREAK_AD_BANNER_ID
#define SKYBREAK_AD_BANNER_ID ""
#endif
#ifndef SKYBREAK_AD_REWARD_ID
#define SKYBREAK_AD_REWARD_ID ""
#endif
#ifndef SKYBREAK_AD_CUSTOM_ID
#define SKYBREAK_AD_CUSTOM_ID ""
#endif
#ifndef SKYBREAK_AD_FLOAT_ICON_ID
#define SKYBREAK_AD_FLOAT_ICON_ID ""
#endif

namespace adids {
const char* media() { return SKYBREAK_AD_MEDIA_ID; }
const char* banner() { return SKYBREAK_AD_BANNER_ID; }
const char* reward() { return SKYBREAK_AD_REWARD_ID; }
const char* custom() { return SKYBREAK_AD_CUSTOM_ID; }
const char* floatIcon() { return SKYBREAK_AD_FLOAT_ICON_ID; }
}  // namespace adids
