/*
 * Registers the ad layer's components, which lets ad_requests.cpp look up ADManager by name.
 */
#include "ads/ad_callback_panel.h"
#include "ads/ad_manager.h"
#include "ads/ad_tips_ui.h"
#include "ads/tessel_sdk.h"
#include "game.h"

void registerAds(sb::Registry& r) {
  r.add<ADManager>().add<TesselSDK>().add<AdCallBackPanel>().add<ADTipsUI>().add<TipsClose>();
}
