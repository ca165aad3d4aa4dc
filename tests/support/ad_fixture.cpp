/*
 * Builds the small object tree the ad tests share, with a scripted host behind the bridge, then
 * starts the SDK and clears the recorded calls so a test sees only those it causes.
 */
#include "support/ad_fixture.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace ad_testing {

SB_DEFINE_COMPONENT(RewardProbe)

AdWorld::AdWorld(bool withIds) {
  // The receiver name given here must match the name of the object that holds AdCallBackPanel
  // below.
  bridge = &sb::HostBridge::install(*te, std::make_unique<ScriptedHost>(host), AdCallBackPanel::kReceiverName);
  te->prefs().setInt("version", 1);  // consent given (start-up tests clear it)
  sb::GameObject* root = te->createObject("ADManager");
  root->addComponent<sb::Canvas>();
  sdk = root->addComponent<TesselSDK>();
  sb::GameObject* layer = te->createObject("TipsLayer", root);
  tips = te->createObject("ADTips", layer);
  tips->addComponent<sb::Text>();
  tips->addComponent<ADTipsUI>()->des = tips->getComponent<sb::Text>();
  // Hidden only after the text is wired up, so tests start with no tip showing.
  layer->setActive(false);
  panel = te->createObject(AdCallBackPanel::kReceiverName)->addComponent<AdCallBackPanel>();
  ads = root->addComponent<ADManager>();
  ads->tips = tips;
  ads->isloading = true;  // start-up tests run the loading rule themselves
  if (withIds) {
    ads->meidiaID = "m0", ads->BannerID = "b0", ads->RewardID = "r0", ads->CustomID = "c0", ads->FloatIconID = "f0";
  } else {
    ads->meidiaID = ads->BannerID = ads->RewardID = ads->CustomID = ads->FloatIconID = "";
  }
  sdk->InitSDK();
  host.calls.clear();
}

RewardProbe* AdWorld::probe(const std::string& name) {
  return te->createObject(name)->addComponent<RewardProbe>();
}

}  // namespace ad_testing
