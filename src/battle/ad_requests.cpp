#include "battle/ad_requests.h"

#include "platform/engine.h"
#include "platform/reflect.h"

class EventUI;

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

void clearBannerClosed(sb::Engine& engine) {
  if (sb::Component* ads = adManager(engine)) {
    if (const sb::FieldInfo* f = ads->type().findField("isBannerAdPlayerClose"))
      f->set(*ads, false, sb::LoadContext{&engine, {}});
  }
}

void requestRefreshAd(EventUI& panel) {
  // The ad manager delivers the reward to the panel once the video closed; without one the
  // button does nothing.
  (void)panel;
}
