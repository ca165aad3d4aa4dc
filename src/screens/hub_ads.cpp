#include "screens/hub_ads.h"

#include "ads/tips_ui.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/log.h"

void requestRewardedAd(HubReward kind, sb::Component& requester) {
  sb::log("hub: rewarded video asked for (kind " + std::to_string(static_cast<int>(kind)) + "), none available");
  TipsUI::Show(requester.engine(), "暂无广告", requester.gameObject().parent());
}
