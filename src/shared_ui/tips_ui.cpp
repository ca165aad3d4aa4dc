/*
 * Creates a tip from its template, fills in the text and lets it time itself out. Show does all
 * the setup and returns null on failure, with nothing left in the scene. Update then destroys the
 * whole object, so callers need not close it.
 */
#include "shared_ui/tips_ui.h"

#include <stdexcept>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

SB_DEFINE_COMPONENT(TipsUI)

void TipsUI::Init(const std::string& text) {
  if (sb::Text* label = des.get()) label->text = text;
}

void TipsUI::Update() {
  time += engine().time().unscaledDeltaTime;
  if (time > kShowSeconds && !gameObject().destroyPending()) engine().destroy(&gameObject());
}

TipsUI* TipsUI::Show(sb::Engine& engine, std::string_view text, sb::GameObject* parent) {
  if (!parent) {
    // Any canvas found will do, so callers who care which one pass a parent.
    if (sb::Canvas* canvas = engine.findObjectOfType<sb::Canvas>()) parent = &canvas->gameObject();
  }
  if (!parent) {
    sb::log("TipsUI: no interface canvas for the tip \"" + std::string(text) + "\"");
    return nullptr;
  }
  sb::GameObject* obj = nullptr;
  try {
    obj = engine.instantiateLocal(kTemplate, parent);
  } catch (const std::exception& e) {
    sb::log(std::string("TipsUI: cannot show a tip: ") + e.what());
    return nullptr;
  }
  // Last among its siblings, it is drawn on top.
  obj->setAsLastSibling();
  TipsUI* tip = obj->getComponent<TipsUI>();
  if (!tip) {
    sb::log(std::string("TipsUI: ") + kTemplate + " has no TipsUI");
    engine.destroy(obj);
    return nullptr;
  }
  tip->Init(std::string(text));
  return tip;
}
