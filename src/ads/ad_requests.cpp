#include "ads/ad_requests.h"

#include "ads/ad_manager.h"
#include "platform/log.h"
#include "shared_ui/tips_ui.h"

#include "platform/engine.h"
#include "platform/reflect.h"

namespace {

sb::Component* adManager(sb::Engine& engine) {
  const sb::TypeInfo* type = engine.registry().find("ADManager");
  return type ? engine.findObjectOfType(*type, true) : nullptr;
}

}  // namespace

void requestNativeAd(sb::Engine& engine) {
  if (sb::Component* ads = adManager(engine)) {
    if (ads->type().findOp("CreateCustomAd")) engine.callOp(*ads, "CreateCustomAd", {});
  }
}

void closeNativeAd() {
  if (ADManager* ads = ADManager::Instance) ads->CloseCustomAd();
}

void clearBannerClosed(sb::Engine& engine) {
  if (sb::Component* ads = adManager(engine)) {
    if (const sb::FieldInfo* f = ads->type().findField("isBannerAdPlayerClose"))
      f->set(*ads, false, sb::LoadContext{&engine, {}});
  }
}

void requestRefreshAd(sb::Component& panel) {
  // The ad manager delivers the reward (DoRefresh) once the video closed as watched. Without
  // one (a battle started directly) the player is told so over the panel, never left guessing.
  if (ADManager* ads = ADManager::Instance) {
    ads->SetRewardType(ADRewardType::refresh, &panel);
    return;
  }
  sb::log(std::string("refresh: ") + kNoAdTip);
  TipsUI::Show(panel.engine(), kNoAdTip, &panel.gameObject());
}
