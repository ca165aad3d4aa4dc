/*
 * Logs the text before anything else, so it is recorded even when no tip can be shown, then picks
 * a host, checks the template and fills a copy through its "Init" operation.
 */
#include "screens/screen_tips.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/reflect.h"

void showTip(sb::Engine& engine, sb::GameObject* near, const std::string& text) {
  static constexpr const char* kTemplate = "Tips/UIAlertTips";
  sb::log("tip: " + text);
  // `near` may be null. A hub found below replaces this host, so it counts only where there is
  // none.
  sb::GameObject* host = near ? near->root() : nullptr;
  if (const sb::TypeInfo* hub = engine.registry().find("Main")) {
    if (sb::Component* main = engine.findObjectOfType(*hub, true)) {
      sb::GameObject& o = main->gameObject();
      host = o.parent() ? o.parent() : &o;
    }
  }
  if (!engine.resources().exists(kTemplate, sb::ResourceKind::Template)) return;
  try {
    sb::GameObject* tip = engine.instantiateLocal(kTemplate, host);
    const sb::TypeInfo* tipsType = engine.registry().find("TipsUI");
    sb::Component* tips = tipsType ? tip->getComponent(*tipsType) : nullptr;
    std::string error;
    if (!tips || !engine.callOp(*tips, "Init", {text}, nullptr, &error))
      sb::log("tip: \"Tips/UIAlertTips\" could not show the text" + (error.empty() ? std::string() : ": " + error));
  } catch (const std::exception& e) {
    sb::log(std::string("tip: cannot show it: ") + e.what());
  }
}
