#include "screens/hub_ads.h"

#include "ads/ad_manager.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "shared_ui/tips_ui.h"

void requestRewardedAd(HubReward kind, sb::Component& requester) {
  if (ADManager* ads = ADManager::Instance) {
    ads->SetRewardType(static_cast<ADRewardType>(kind), &requester);
    return;
  }
  // No ad manager (the game was started straight into a scene): there are no videos.
  TipsUI::Show(requester.engine(), kNoAdTip, requester.gameObject().parent());
}
