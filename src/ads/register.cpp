#include "ads/ad_get_ui.h"
#include "ads/tips_ui.h"
#include "game.h"

void registerAds(sb::Registry& r) {
  r.add<TipsUI>().add<AdGetUI>();
}
