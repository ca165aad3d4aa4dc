#pragma once
// The media ID and the four ad position IDs, fixed at build time (CMake cache variables
// SKYBREAK_AD_MEDIA_ID, SKYBREAK_AD_BANNER_ID, SKYBREAK_AD_REWARD_ID, SKYBREAK_AD_CUSTOM_ID,
// SKYBREAK_AD_FLOAT_ICON_ID; Gradle properties of the same names for phones). An empty ID
// switches its ad off.
namespace adids {
const char* media();
const char* banner();
const char* reward();
const char* custom();
const char* floatIcon();
}  // namespace adids
